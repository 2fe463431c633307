// The cost the tweak adds to a layout pass of one of the app's feed cells. Each iteration asks
// the cell for layout and runs two turns of the main loop: the layout pass, then the work it
// queued (the tweak's walk, when a switch is on).
//   BM_FeedLayout_NoTweak    the app alone (runs first: once inserted, the tweak stays)
//   BM_FeedLayout_TweakOff   the tweak inserted, every switch off
//   BM_FeedLayout_TweakWalk  auto like and auto follow on: the walk runs in every iteration
// Goals: TweakOff at most 100 ns above NoTweak, TweakWalk at most 1 µs above it.

#include <benchmark/benchmark.h>

#include "BenchDevice.h"
#include "TweakLoader.h"
#include "dispatch/MainLoop.h"
#include "foundation/NSUserDefaults.h"
#include "host/FeedCell.h"
#include "host/FeedModel.h"
#include "uikit/UIWindow.h"

namespace {

struct FeedScene {
  FeedScene() : window(make<UIWindow>(phoneScreenBounds())), cell(make<host::FeedCell>()) {
    bench::benchDevice();
    cell->configure(host::FeedModel::shared().post(0));
    cell->setFrame(CGRectMake(0, 0, 390, 800));
    window->addSubview(cell);
    dispatch::MainLoop::shared().drain();
  }
  Ref<UIWindow> window;
  Ref<host::FeedCell> cell;
};

FeedScene& scene() {
  static FeedScene feed;
  return feed;
}

void setSwitches(bool like, bool dislike, bool follow) {
  const Ref<NSUserDefaults> defaults = NSUserDefaults::standardUserDefaults();
  defaults->setBool(like, "autoLikeValue");
  defaults->setBool(dislike, "autoDislikeValue");
  defaults->setBool(follow, "autoFollowValue");
}

void layoutLoop(benchmark::State& state) {
  FeedScene& feed = scene();
  dispatch::MainLoop& loop = dispatch::MainLoop::shared();
  for (auto _ : state) {
    feed.cell->setNeedsLayout();
    loop.runOnce();
    loop.runOnce();
  }
}

void BM_FeedLayout_NoTweak(benchmark::State& state) {
  bench::benchDevice();
  if (objc_getClass("_TtC14VextorAppDylib5TopVC")) {
    state.SkipWithError("the tweak is already inserted; run this one first or alone");
    return;
  }
  setSwitches(true, false, true);  // the settings are there, but nothing reads them
  layoutLoop(state);
}
BENCHMARK(BM_FeedLayout_NoTweak);

void BM_FeedLayout_TweakOff(benchmark::State& state) {
  bench::benchDevice();
  testing_support::loadTweak();
  setSwitches(false, false, false);
  layoutLoop(state);
}
BENCHMARK(BM_FeedLayout_TweakOff);

void BM_FeedLayout_TweakWalk(benchmark::State& state) {
  bench::benchDevice();
  testing_support::loadTweak();
  setSwitches(true, false, true);
  layoutLoop(state);  // the first walk likes and follows; later walks find both selected
}
BENCHMARK(BM_FeedLayout_TweakWalk);

}  // namespace
