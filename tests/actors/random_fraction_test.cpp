#include <gtest/gtest.h>

#include <cstdlib>

#include "actors/random_fraction.h"

namespace {

TEST(GameRand, IsTheUnseededCLibrarySequenceAndIgnoresOtherUsersOfRand) {
  std::srand(1);  // rand() as in a fresh process
  ResetGameRand();
  for (int i = 0; i < 1000; ++i) {
    ASSERT_EQ(GameRand(), std::rand()) << i;
  }
  ResetGameRand();
  int first = GameRand();
  std::srand(99);
  for (int i = 0; i < 10; ++i) std::rand();  // a library drawing in between
  ResetGameRand();
  EXPECT_EQ(GameRand(), first);
}

}  // namespace
