// Feeds arbitrary bytes to the sound-effect player as "bomb.wav": the header check decides what
// the mixer may decode, and nothing it lets through may crash the decoder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz/fuzz_files.h"
#include "platform/sound.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // No sound card needed: the mixer still converts every effect for its (silent) device.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  EnterScratchFolder("bomb.wav");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WriteInputFile("bomb.wav", data, size);
  plat::PlaySound("bomb.wav");
  return 0;
}
