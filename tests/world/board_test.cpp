/*
 * Tests the fifteen-by-fifteen layouts that CBoard::LoadLevel writes into m_cells, and FindWall's
 * box-against-wall lookup. Loaded builds a board for one level, and Cell reads row r, column c
 * from the row-major grid. As these tests use it, code 0 is a wall and codes 1 and 2 are floor.
 * The layouts are checked against each other, against their border, and against a fixed wall count
 * and hash for each. FindWall is then checked with world-space boxes near the start cell.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "world/board.h"

namespace {

// m_nLevel must be set before LoadLevel, which chooses the layout from it.
CBoard Loaded(int level) {
  CBoard board;
  board.m_nLevel = level;
  board.LoadLevel();
  return board;
}

// Row-major with 15 cells a row, so cell (1, 3) is index 18.
int Cell(const CBoard& board, int r, int c) { return board.m_cells[15 * r + c]; }

TEST(Board, LevelsPastEightRepeatTheFirstLayouts) {
  const struct {
    int level, sameAs;
  } cases[] = {{8, 0}, {9, 1}, {10, 2}};
  for (const auto& c : cases) {
    // 225 is 15 * 15 one-byte cells, so memcmp covers the whole grid.
    EXPECT_EQ(0, std::memcmp(Loaded(c.level).m_cells, Loaded(c.sameAs).m_cells, 225)) << c.level;
  }
}

TEST(Board, LoadLevelChangesOnlyTheCells) {
  CBoard board;
  board.m_nLevel = 3;
  // A marker value, so a LoadLevel that reset other members would show up here.
  board.m_texWall = 7;
  board.LoadLevel();
  EXPECT_EQ(board.m_nLevel, 3);
  EXPECT_EQ(board.m_texWall, 7u);
}

TEST(Board, EveryLayoutIsRingedWithCornersOpenAndDistinct) {
  for (int k = 0; k < 8; ++k) {
    const CBoard board = Loaded(k);
    for (int i = 0; i < 15; ++i) {
      EXPECT_EQ(Cell(board, 0, i), 0) << k;
      EXPECT_EQ(Cell(board, 14, i), 0) << k;
      EXPECT_EQ(Cell(board, i, 0), 0) << k;
      EXPECT_EQ(Cell(board, i, 14), 0) << k;
    }
    // These indices are (1, 1), (1, 13), (13, 1) and (13, 13), the inner corners just inside the
    // border. For example, 196 = 15 * 13 + 1.
    for (int corner : {16, 28, 196, 208}) EXPECT_EQ(board.m_cells[corner], 1) << k;
    for (int i = 0; i < 225; ++i) EXPECT_TRUE(board.m_cells[i] >= 0 && board.m_cells[i] <= 2);
    // Each layout is compared with every earlier one, so all eight differ pairwise.
    for (int other = 0; other < k; ++other)
      EXPECT_NE(0, std::memcmp(board.m_cells, Loaded(other).m_cells, 225)) << k << " " << other;
  }
}

// Every cell of every layout, inner ones included: per layout, its count of walls and the 32-bit
// FNV-1a hash of its 225 codes as the digits of the maze table, row after row.
TEST(Board, EveryLayoutMatchesTheMazeTableCellForCell) {
  const struct {
    int walls;
    uint32_t hash;
  } expected[8] = {{102, 0xdf616d15}, {93, 0x1ef1fedf}, {107, 0x575c5fbf}, {93, 0x5c01efff},
                   {84, 0x652722ed},  {90, 0x06b87275}, {86, 0x239facad},  {83, 0x329b77cf}};
  for (int k = 0; k < 8; ++k) {
    const CBoard board = Loaded(k);
    // 2166136261 and 16777619 are the 32-bit FNV offset basis and prime. Each code is hashed as
    // its ASCII digit, so code 2 feeds in '2'.
    uint32_t hash = 2166136261u;
    int walls = 0;
    for (int i = 0; i < 225; ++i) {
      hash = (hash ^ static_cast<uint32_t>('0' + board.m_cells[i])) * 16777619u;
      walls += board.m_cells[i] == 0;
    }
    EXPECT_EQ(walls, expected[k].walls) << "layout " << k;
    EXPECT_EQ(hash, expected[k].hash) << "layout " << k;
  }
}

// Rows run along x and columns along y: layout 2 has a wall at (1, 3) and floor at (3, 1).
TEST(Board, CellsAreStoredRowAfterRow) {
  const CBoard board = Loaded(2);
  EXPECT_EQ(Cell(board, 1, 3), 0);
  EXPECT_EQ(Cell(board, 3, 1), 2);
  // Box holds min x, y, z, then max x, y, z. Cell (r, c) spans x from r - 7 to r - 6 and y from c
  // - 7 to c - 6, so (1, 3) centres on (-5.5, -3.5).
  Box atWall = {-5.75f, -3.75f, 0.25f, -5.25f, -3.25f, 0.75f};  // centred on cell (1, 3)
  // FindWall returns the hit cell's index, 15 * 1 + 3 = 18.
  EXPECT_EQ(board.FindWall(&atWall), 15 * 1 + 3);
  Box atFloor = {-3.75f, -5.75f, 0.25f, -3.25f, -5.25f, 0.75f};  // centred on cell (3, 1)
  EXPECT_EQ(board.FindWall(&atFloor), -1);
}

// wall is the expected index 15 * r + c, or -1 for no hit.
struct FindWallCase {
  const char* what;
  Box box;
  int wall;
};

// Boxes around the start point (-5.5, -5.5), the centre of cell (1, 1), the same in every layout.
const FindWallCase kFindWallCases[] = {
    {"centred on the start point", {-5.75f, -5.75f, 0.25f, -5.25f, -5.25f, 0.75f}, -1},
    {"into wall (0, 1) alone", {-6.75f, -5.75f, 0.25f, -6.25f, -5.25f, 0.75f}, 1},
    {"into walls (0, 0) and (0, 1): first in scan order", {-6.75f, -6.25f, 0.25f, -6.25f, -5.75f, 0.75f}, 0},
    {"into wall (1, 0) alone", {-5.75f, -6.75f, 0.25f, -5.25f, -6.25f, 0.75f}, 15},
    {"touching row 0 along x = -6", {-6.0f, -5.75f, 0.25f, -5.5f, -5.25f, 0.75f}, -1},
    {"touching column 0 along y = -6", {-5.75f, -6.0f, 0.25f, -5.25f, -5.5f, 0.75f}, -1},
    {"inside wall (0, 1), lowest point at z = 1", {-6.75f, -5.75f, 1.0f, -6.25f, -5.25f, 1.5f}, -1},
    {"inside wall (0, 1), top at z = 0", {-6.75f, -5.75f, -0.5f, -6.25f, -5.25f, 0.0f}, -1},
    {"reaching just into wall (0, 1) from above", {-6.75f, -5.75f, 0.999f, -6.25f, -5.25f, 1.5f}, 1},
};

// The cases show that overlap must be strict: faces touching at x = -6, z = 0 or z = 1 do not
// count. When two walls are hit, the lower index wins.
TEST(Board, FindWallInEveryLayout) {
  for (int k = 0; k < 8; ++k) {
    const CBoard board = Loaded(k);
    for (const FindWallCase& c : kFindWallCases) {
      EXPECT_EQ(board.FindWall(&c.box), c.wall) << "layout " << k << ": " << c.what;
    }
  }
}

TEST(Board, FindWallSkipsFloorCodesOneAndTwo) {
  CBoard board = Loaded(0);
  // Spans the whole board and the wall height, so the first wall in scan order is returned, cell 0
  // of the border.
  Box wholeBoard = {-7.0f, -7.0f, 0.0f, 8.0f, 8.0f, 1.0f};
  EXPECT_EQ(board.FindWall(&wholeBoard), 0);
  // Every cell is made code 2 and one cell code 1; no hit proves FindWall passes over both floor
  // codes.
  for (signed char& cell : board.m_cells) cell = 2;
  board.m_cells[16] = 1;
  EXPECT_EQ(board.FindWall(&wholeBoard), -1);
  // Cell 224, the last in scan order, is the only wall left and is still found.
  board.m_cells[15 * 14 + 14] = 0;
  EXPECT_EQ(board.FindWall(&wholeBoard), 15 * 14 + 14);
}

}  // namespace
