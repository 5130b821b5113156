// The test programs' main in the browser. The program ends through exit() rather than main's
// return: main has long handed its call stack back to the page (Asyncify) when the tests end, and
// only exit() ends the program there and tells the page so (as app/main.cpp does for the game).
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  std::exit(RUN_ALL_TESTS());
}
