// How the fuzz targets hand their bytes to readers that only open files by name.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

// A path that reads back `data`, from an anonymous in-memory file made once per process; empty
// when the bytes could not be written.
inline std::string InMemoryFile(const uint8_t* data, size_t size) {
  static const int fd = memfd_create("fuzz_input", 0);
  if (fd < 0 || ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) {
    return std::string();
  }
  return "/proc/self/fd/" + std::to_string(fd);
}

// For readers that take a fixed name in the working folder: a fresh folder in memory becomes the
// working folder, and `fileName` and the folder go at exit. Aborts when there is no such folder.
inline void EnterScratchFolder(const char* fileName) {
  static char folder[] = "/dev/shm/boomvale_fuzz-XXXXXX";
  static const char* file = fileName;
  if (!mkdtemp(folder) || chdir(folder) != 0) std::abort();
  std::atexit([] {
    std::remove(file);
    rmdir(folder);
  });
}

// Writes `data` as the whole of `fileName`.
inline void WriteInputFile(const char* fileName, const uint8_t* data, size_t size) {
  if (FILE* file = std::fopen(fileName, "wb")) {
    std::fwrite(data, 1, size, file);
    std::fclose(file);
  }
}
