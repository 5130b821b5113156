// Feeds arbitrary bytes to the sound-effect player as "bomb.wav": the header check decides what
// the mixer may decode, and nothing it lets through may crash the decoder.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/sound.h"

namespace {

char g_folder[] = "/dev/shm/wave_fuzz-XXXXXX";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // No sound card needed: the mixer still converts every effect for its (silent) device.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (!mkdtemp(g_folder) || chdir(g_folder) != 0) std::abort();
  std::atexit([] {
    std::remove("bomb.wav");
    rmdir(g_folder);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (FILE* file = std::fopen("bomb.wav", "wb")) {
    std::fwrite(data, 1, size, file);
    std::fclose(file);
  }
  plat::PlaySound("bomb.wav");
  return 0;
}
