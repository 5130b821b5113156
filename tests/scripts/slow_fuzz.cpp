// A fuzz target with one slow input: "slow" keeps it busy far longer than the test lets an input
// run; every other input returns at once.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 4 && std::memcmp(data, "slow", 4) == 0) sleep(60);
  return 0;
}
