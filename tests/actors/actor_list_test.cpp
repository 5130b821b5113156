/*
 * Tests CActorList with Tracked elements, whose static live counter shows every element the list
 * creates and destroys. Tests that check destruction reset the counter before building their list.
 * ListOf builds a list whose ids equal their positions, and Ids reads them back in list order, so
 * the expected vectors spell out which positions remain.
 */
#include <gtest/gtest.h>

#include <vector>

#include "actors/actor_list.h"

namespace {

// Counts live instances, so a test sees what the list destroyed.
struct Tracked {
  // Shared by every list in every test, so a test that counts must zero it first.
  static int live;
  int id = 0;
  Tracked() { ++live; }
  virtual ~Tracked() { --live; }
};
int Tracked::live = 0;

std::vector<int> Ids(const CActorList<Tracked>& list) {
  std::vector<int> ids;
  for (int i = 0; i < list.Count(); ++i) ids.push_back(list.Get(i)->id);
  return ids;
}

CActorList<Tracked> ListOf(int count) {
  CActorList<Tracked> list;
  for (int i = 0; i < count; ++i) list.Add()->id = i;
  return list;
}

TEST(ActorList, AddAppendsInOrder) {
  Tracked::live = 0;
  CActorList<Tracked> list = ListOf(3);
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(Ids(list), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(Tracked::live, 3);
}

TEST(ActorList, IndexOutsideTheListIsNull) {
  CActorList<Tracked> list = ListOf(2);
  EXPECT_EQ(list.Get(-1), nullptr);
  EXPECT_EQ(list.Get(2), nullptr);
  EXPECT_NE(list.Get(1), nullptr);
  EXPECT_EQ(CActorList<Tracked>().Get(0), nullptr);
}

TEST(ActorList, RemovalDestroysOneAndKeepsTheOrderOfTheRest) {
  struct Case {
    int index;
    std::vector<int> left;
  } cases[] = {{0, {1, 2, 3}}, {2, {0, 1, 3}}, {3, {0, 1, 2}}};
  for (const Case& c : cases) {
    Tracked::live = 0;
    CActorList<Tracked> list = ListOf(4);
    list.RemoveAt(c.index);
    EXPECT_EQ(Ids(list), c.left) << c.index;
    EXPECT_EQ(Tracked::live, 3) << c.index;
  }
}

TEST(ActorList, RemovalFromAListOfFewerThanTwoClearsIt) {
  struct Case {
    int size, index;
  } cases[] = {{1, 0}, {1, 5}, {1, -1}, {0, 0}};
  for (const Case& c : cases) {
    Tracked::live = 0;
    CActorList<Tracked> list = ListOf(c.size);
    list.RemoveAt(c.index);
    EXPECT_EQ(list.Count(), 0) << c.size << " " << c.index;
    EXPECT_EQ(Tracked::live, 0) << c.size << " " << c.index;
  }
}

TEST(ActorList, RemovalOutOfRangeFromALongerListRemovesNothing) {
  Tracked::live = 0;
  CActorList<Tracked> list = ListOf(2);
  // Unlike the single-element case, with two elements the indexes 2 and -1 keep both.
  list.RemoveAt(2);
  list.RemoveAt(-1);
  EXPECT_EQ(Ids(list), (std::vector<int>{0, 1}));
  EXPECT_EQ(Tracked::live, 2);
}

TEST(ActorList, ClearAndDestructionDestroyEveryElement) {
  Tracked::live = 0;
  {
    CActorList<Tracked> list = ListOf(3);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(Tracked::live, 0);
    // These two elements, added after Clear, are destroyed with the list when the block ends,
    // which brings live back to 0.
    list.Add();
    list.Add();
  }
  EXPECT_EQ(Tracked::live, 0);
}

}  // namespace
