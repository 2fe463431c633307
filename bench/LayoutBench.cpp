// The layout engine on the tweak's feature overview page (made by class name, with its setting
// rows built), in a window of the default screen.
//   BM_Layout_FeaturePage     the page's views join the window and are solved and laid out the
//                             first time (building the page is not timed)
//   BM_Layout_NothingChanged  the laid-out page's root view asks for layout again with nothing
//                             changed: the pass finds the engine clean and writes no frame
// Goals: the first solve under 50 µs, a pass with nothing changed under 1 µs.

#include <benchmark/benchmark.h>

#include "BenchDevice.h"
#include "TweakLoader.h"
#include "objc/message.h"
#include "objc/runtime.h"
#include "uikit/UIViewController.h"
#include "uikit/UIWindow.h"

namespace {

// A new feature page with its view loaded and its setting rows built.
Ref<UIViewController> featurePage() {
  bench::benchDevice();
  testing_support::loadTweak();
  RefPtr<NSObject> made = class_createInstance(objc_getClass("FeaturesViewController"));
  RefPtr<NSObject> page = msgSend<RefPtr<NSObject>>(made, sel<"init">());
  auto* controller = dynamic_cast<UIViewController*>(page.get());
  if (!controller) std::abort();
  controller->view();
  msgSend(controller, sel<"setupSwitchesAndTopLabels">());
  return Ref<UIViewController>(*controller);
}

void BM_Layout_FeaturePage(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    {
      Ref<UIViewController> page = featurePage();
      Ref<UIWindow> window = make<UIWindow>();
      state.ResumeTiming();
      window->setRootViewController(page);
      window->layoutIfNeeded();
      benchmark::DoNotOptimize(page->view()->subviews().back()->frame());
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Layout_FeaturePage);

void BM_Layout_NothingChanged(benchmark::State& state) {
  Ref<UIViewController> page = featurePage();
  Ref<UIWindow> window = make<UIWindow>();
  window->setRootViewController(page);
  window->layoutIfNeeded();
  UIView* root = page->view();
  for (auto _ : state) {
    root->setNeedsLayout();
    UIView::layoutPass();
  }
}
BENCHMARK(BM_Layout_NothingChanged);

}  // namespace
