#pragma once
// A simulated device in a temporary folder for benchmarks, opened once per program and removed
// when the program ends.

#include "TemporaryFolder.h"
#include "device/Device.h"

namespace bench {

struct BenchDevice {
  BenchDevice() { device::Device::open(folder.path()); }
  testing_support::TemporaryFolder folder{"vextor-bench"};
};

// The program's device, opened on first use.
inline BenchDevice& benchDevice() {
  static BenchDevice device;
  return device;
}

}  // namespace bench
