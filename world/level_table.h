// The eight built-in maze layouts.
#pragma once

constexpr int kLayoutCount = 8;
constexpr int kBoardSide = 15;
constexpr int kBoardCells = kBoardSide * kBoardSide;

// Layout after layout, row after row, one digit character a cell: layout k, row r, column c is
// character kBoardCells * k + kBoardSide * r + c. '0' is a wall, '1' and '2' are open floor.
extern const char LevelTable[];
