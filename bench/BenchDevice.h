#pragma once
// A simulated device in a temporary folder for benchmarks, opened once per program and removed
// when the program ends.

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "device/Device.h"

namespace bench {

struct BenchDevice {
  BenchDevice() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vextor-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    folder = pattern;
    device::Device::open(folder);
  }
  ~BenchDevice() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  std::filesystem::path folder;
};

// The program's device, opened on first use.
inline BenchDevice& benchDevice() {
  static BenchDevice device;
  return device;
}

}  // namespace bench
