#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "actors/random_fraction.h"

namespace {

// Values of glibc's rand() in a fresh process, by position: the sequence the game plays on every
// system, whatever the system's own rand() gives.
const std::map<int, int> kUnseededCLibrary = {
    {0, 1804289383}, {1, 846930886},  {2, 1681692777},  {3, 1714636915},  {4, 1957747793},
    {5, 424238335},  {6, 719885386},  {7, 1649760492},  {999, 1143565421}, {99999, 660658275},
};

TEST(GameRand, IsTheUnseededCLibrarySequence) {
  ResetGameRand();
  for (int i = 0; i <= kUnseededCLibrary.rbegin()->first; ++i) {
    int value = GameRand();
    auto known = kUnseededCLibrary.find(i);
    if (known != kUnseededCLibrary.end()) {
      ASSERT_EQ(value, known->second) << i;
    }
  }
}

TEST(GameRand, ResetStartsAgainAndOtherUsersOfRandDoNotMatter) {
  ResetGameRand();
  int first = GameRand();
  std::srand(99);
  for (int i = 0; i < 10; ++i) std::rand();  // a library drawing in between
  ResetGameRand();
  EXPECT_EQ(GameRand(), first);
  EXPECT_EQ(GameRand(), kUnseededCLibrary.at(1));
}

}  // namespace
