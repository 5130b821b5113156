// The benchmarks' reading of the process's memory.
#pragma once

#include <cstdio>

// The process's high-water mark of resident memory, in megabytes; 0 where the system says none.
inline double PeakMegabytes() {
  FILE* status = std::fopen("/proc/self/status", "r");
  if (!status) return 0;
  char line[256];
  double kilobytes = 0;
  while (std::fgets(line, sizeof line, status)) {
    if (std::sscanf(line, "VmHWM: %lf", &kilobytes) == 1) break;
  }
  std::fclose(status);
  return kilobytes / 1024;
}
