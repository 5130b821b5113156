#include "actors/random_fraction.h"

#include <cstdint>

namespace {

// The generator of glibc's rand(): an additive lagged Fibonacci generator, r[i] = r[i-31] + r[i-3]
// modulo 2^32, its 31 words of state filled from the seed by the Park-Miller generator and the first
// 310 values discarded; each value is the word shifted right by one. Written out here so that every
// system plays the same sequence.
class Generator {
 public:
  Generator() { Seed(1); }

  void Seed(uint32_t seed) {
    int32_t word = static_cast<int32_t>(seed);
    state_[0] = seed;
    for (int i = 1; i < kDegree; ++i) {
      // 16807 * word % (2^31 - 1) without overflow (Schrage's method), as glibc computes it.
      const int32_t hi = word / 127773, lo = word % 127773;
      word = 16807 * lo - 2836 * hi;
      if (word < 0) word += 2147483647;
      state_[i] = static_cast<uint32_t>(word);
    }
    front_ = kSeparation;
    rear_ = 0;
    for (int i = 0; i < kDegree * 10; ++i) Next();
  }

  int Next() {
    const uint32_t value = state_[front_] += state_[rear_];
    front_ = (front_ + 1) % kDegree;
    rear_ = (rear_ + 1) % kDegree;
    return static_cast<int>(value >> 1);
  }

 private:
  static constexpr int kDegree = 31, kSeparation = 3;
  uint32_t state_[kDegree];
  int front_ = 0, rear_ = 0;
};

Generator& TheGenerator() {
  static Generator generator;
  return generator;
}

}  // namespace

int GameRand() { return TheGenerator().Next(); }

void ResetGameRand() { TheGenerator().Seed(1); }
