// The cost of the settings reads the feed hook makes on every layout of a feed cell: three
// boolForKey: reads on the standard defaults, each through standardUserDefaults as the hook
// writes it. Goal: at most 100 ns for the three.

#include <benchmark/benchmark.h>

#include "BenchDevice.h"
#include "foundation/NSUserDefaults.h"

namespace {

// The feed's three settings, as a user with auto like and auto follow on has them.
void storeFeedSettings() {
  bench::benchDevice();
  const Ref<NSUserDefaults> defaults = NSUserDefaults::standardUserDefaults();
  defaults->setBool(true, "autoLikeValue");
  defaults->setBool(false, "autoDislikeValue");
  defaults->setBool(true, "autoFollowValue");
}

void BM_DefaultsThreeBoolReads(benchmark::State& state) {
  static const bool stored = (storeFeedSettings(), true);
  (void)stored;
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
