// a * b / c without intermediate overflow, saturating at the top of uint64_t: times in a hostile
// file can be absurd, and a saturated time only means "never".
#pragma once

#include <cstdint>
#include <limits>

namespace tunedeck {

inline uint64_t MulDiv(uint64_t a, uint64_t b, uint64_t c) {
  const unsigned __int128 q = static_cast<unsigned __int128>(a) * b / c;
  return q > std::numeric_limits<uint64_t>::max() ? std::numeric_limits<uint64_t>::max()
                                                  : static_cast<uint64_t>(q);
}

inline uint64_t AddSaturate(uint64_t a, uint64_t b) {
  return a > std::numeric_limits<uint64_t>::max() - b ? std::numeric_limits<uint64_t>::max()
                                                      : a + b;
}

}  // namespace tunedeck
