#include "actors/random_fraction.h"

#include <cstdlib>

namespace {

// glibc's random_r with the 128-byte state that rand() uses, seeded with 1 as an unseeded rand().
struct Generator {
  random_data data = {};
  char state[128] = {};
  Generator() { initstate_r(1, state, sizeof state, &data); }
};

Generator& TheGenerator() {
  static Generator generator;
  return generator;
}

}  // namespace

int GameRand() {
  int32_t value = 0;
  random_r(&TheGenerator().data, &value);
  return value;
}

void ResetGameRand() { srandom_r(1, &TheGenerator().data); }
