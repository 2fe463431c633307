// The cost of the settings reads the feed hook makes on every layout of a feed cell: three
// boolForKey: reads on the standard defaults, each through standardUserDefaults as the hook
// writes it. Goal: at most 100 ns for the three.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "device/Device.h"
#include "foundation/NSUserDefaults.h"

namespace {

// A simulated device in a temporary folder, removed when the program ends.
struct BenchDevice {
  BenchDevice() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vextor-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    folder = pattern;
    device::Device::open(folder);
    const Ref<NSUserDefaults> defaults = NSUserDefaults::standardUserDefaults();
    defaults->setBool(true, "autoLikeValue");
    defaults->setBool(false, "autoDislikeValue");
    defaults->setBool(true, "autoFollowValue");
  }
  ~BenchDevice() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  std::filesystem::path folder;
};

void BM_DefaultsThreeBoolReads(benchmark::State& state) {
  static BenchDevice device;
  for (auto _ : state) {
    benchmark::DoNotOptimize(NSUserDefaults::standardUserDefaults()->boolForKey("autoLikeValue"));
    benchmark::DoNotOptimize(
        NSUserDefaults::standardUserDefaults()->boolForKey("autoDislikeValue"));
    benchmark::DoNotOptimize(NSUserDefaults::standardUserDefaults()->boolForKey("autoFollowValue"));
  }
}
BENCHMARK(BM_DefaultsThreeBoolReads);
// The same on four threads at once: the reads take no lock, but every standardUserDefaults call
// retains and releases the one shared object.
BENCHMARK(BM_DefaultsThreeBoolReads)->Threads(4);

}  // namespace
