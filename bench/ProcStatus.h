// The process's memory as the benchmarks report it: lines of
// /proc/self/status, and the peak reset before a measurement.
#pragma once

#include <cstdlib>
#include <fstream>
#include <string>

// A line of /proc/self/status in KiB ("VmRSS", "VmHWM").
inline long StatusKiB(const char* field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  const std::string prefix = std::string(field) + ":";
  while (std::getline(in, line))
    if (line.compare(0, prefix.size(), prefix) == 0) return std::atol(line.c_str() + prefix.size());
  return 0;
}

// The peak resident memory (VmHWM) set back to what is resident now.
inline void ResetPeakMemory() {
  std::ofstream reset("/proc/self/clear_refs");
  reset << "5";
}
