#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "objc/message.h"
#include "uikit/CALayer.h"
#include "uikit/CATransition.h"
#include "uikit/UIView.h"

namespace {

using namespace std::chrono_literals;
using testing_support::advance;
using testing_support::DeviceTest;

std::chrono::nanoseconds seconds(double s) {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(s));
}

// A fade as the feature page makes one.
Ref<CATransition> fade(double duration) {
  Ref<CATransition> transition = make<CATransition>();
  transition->setType(kCATransitionFade);
  transition->setTimingFunction(
      CAMediaTimingFunction::functionWithName(kCAMediaTimingFunctionEaseInEaseOut).get());
  transition->setDuration(duration);
  return transition;
}

constexpr const char* kFadeKey = "kCATransitionFade";

using Layers = DeviceTest;

TEST_F(Layers, AViewMakesItsLayerOnceAndKeepsIt) {
  Ref<UIView> view = make<UIView>();
  CALayer* layer = view->layer();
  EXPECT_EQ(view->layer(), layer);
  EXPECT_EQ(msgSend<RefPtr<CALayer>>(view, sel<"layer">()).get(), layer);
  EXPECT_NE(make<UIView>()->layer(), layer);
}

TEST_F(Layers, ATransitionIsAFadeWithNoTimingUntilSet) {
  Ref<CATransition> transition = make<CATransition>();
  EXPECT_EQ(transition->type(), "fade");
  EXPECT_EQ(std::string(kCATransitionFade), "fade");
  EXPECT_EQ(transition->duration(), 0);
  EXPECT_EQ(transition->timingFunction(), nullptr);
  EXPECT_EQ(fade(0.75)->timingFunction()->name(), "easeInEaseOut");
  EXPECT_TRUE(transition->isKindOfClass(CAAnimation::class_()));
}

TEST_F(Layers, AnAnimationRunsForItsDurationAndThenLeaves) {
  struct Case {
    double duration;
    double runsFor;  // a duration of 0 runs for the device's default
  };
  for (const Case& c : {Case{0.75, 0.75}, Case{1.0, 1.0}, Case{0, 0.25}}) {
    SCOPED_TRACE(c.duration);
    Ref<UIView> view = make<UIView>();
    Ref<CATransition> transition = fade(c.duration);
    view->layer()->addAnimation(transition, kFadeKey);
    EXPECT_EQ(view->layer()->animationForKey(kFadeKey), transition.get());
    advance(seconds(c.runsFor) - 1ms);
    EXPECT_EQ(view->layer()->animationForKey(kFadeKey), transition.get()) << "still fading";
    advance(1ms);
    EXPECT_EQ(view->layer()->animationForKey(kFadeKey), nullptr);
    EXPECT_TRUE(view->layer()->animationKeys().empty());
  }
}

TEST_F(Layers, ASecondFadeUnderTheSameKeyReplacesTheRunningOne) {
  Ref<UIView> label = make<UIView>();
  CALayer* layer = label->layer();
  Ref<CATransition> first = fade(0.75);
  Ref<CATransition> second = fade(0.75);
  layer->addAnimation(first, kFadeKey);
  advance(500ms);
  layer->addAnimation(second, kFadeKey);
  EXPECT_EQ(layer->animationForKey(kFadeKey), second.get());
  EXPECT_EQ(layer->animationKeys(), std::vector<std::string>{kFadeKey});

  advance(300ms);  // past the end of the first: its end must not take the second with it
  EXPECT_EQ(layer->animationForKey(kFadeKey), second.get());
  advance(450ms);  // 0.75 s after the second was added
  EXPECT_EQ(layer->animationForKey(kFadeKey), nullptr);
}

TEST_F(Layers, AnimationsUnderOtherKeysRunSideBySide) {
  Ref<UIView> view = make<UIView>();
  CALayer* layer = view->layer();
  Ref<CATransition> a = fade(1);
  Ref<CATransition> b = fade(1);
  Ref<CATransition> c = fade(1);
  layer->addAnimation(a, "a");
  layer->addAnimation(b, "b");
  layer->addAnimation(c, "c");
  layer->addAnimation(nullptr, "d");
  EXPECT_EQ(layer->animationKeys(), (std::vector<std::string>{"a", "b", "c"}));
  layer->removeAnimationForKey("b");
  EXPECT_EQ(layer->animationKeys(), (std::vector<std::string>{"a", "c"}));
  layer->addAnimation(b, "a");  // replacing goes to the end
  EXPECT_EQ(layer->animationKeys(), (std::vector<std::string>{"c", "a"}));
  EXPECT_EQ(layer->animationForKey("a"), b.get());
  layer->removeAllAnimations();
  EXPECT_TRUE(layer->animationKeys().empty());
}

TEST_F(Layers, OneTransitionAddedToSeveralLayersEndsOnEachByItsOwnStart) {
  Ref<UIView> early = make<UIView>();
  Ref<UIView> late = make<UIView>();
  Ref<CATransition> transition = fade(0.75);
  early->layer()->addAnimation(transition, kFadeKey);
  advance(250ms);
  late->layer()->addAnimation(transition, kFadeKey);
  advance(500ms);
  EXPECT_EQ(early->layer()->animationForKey(kFadeKey), nullptr);
  EXPECT_EQ(late->layer()->animationForKey(kFadeKey), transition.get());
  advance(250ms);
  EXPECT_EQ(late->layer()->animationForKey(kFadeKey), nullptr);
}

TEST_F(Layers, ALayerMayGoWhileItsAnimationRuns) {
  RefPtr<UIView> view = make<UIView>();
  WeakRef<CALayer> layer = view->layer();
  view->layer()->addAnimation(fade(0.75).get(), kFadeKey);
  view.reset();
  EXPECT_EQ(layer.lock(), nullptr) << "a running animation does not keep its layer";
  advance(1s);
}

using ViewAnimations = DeviceTest;

TEST_F(ViewAnimations, TheChangesApplyAtOnceAndTheCompletionFollowsAfterDelayAndDuration) {
  struct Case {
    double duration, delay;
    UIViewAnimationOptions options;
  };
  const size_t before = UIView::animationCountForTesting();
  for (const Case& c : {Case{1.0, 0, UIViewAnimationOptionCurveLinear},
                        Case{0.3, 0.2, UIViewAnimationOptionCurveEaseIn},
                        Case{0, 0, UIViewAnimationOptionCurveEaseInOut}}) {
    SCOPED_TRACE(testing::Message() << c.duration << " after " << c.delay);
    Ref<UIView> button = make<UIView>();
    button->setAlpha(0);
    std::vector<bool> completions;
    UIView::animateWithDuration(
        c.duration, c.delay, c.options, [&] { button->setAlpha(1); },
        [&](bool finished) { completions.push_back(finished); });
    EXPECT_EQ(button->alpha(), 1) << "no interpolation: the final value at once";
    EXPECT_TRUE(completions.empty()) << "the completion never runs within the call";
    if (c.duration + c.delay > 0) {
      advance(seconds(c.duration + c.delay) - 1ms);
      EXPECT_TRUE(completions.empty());
    }
    advance(1ms);
    EXPECT_EQ(completions, std::vector<bool>{true});

    ASSERT_TRUE(UIView::lastAnimationForTesting());
    EXPECT_EQ(UIView::lastAnimationForTesting()->duration, c.duration);
    EXPECT_EQ(UIView::lastAnimationForTesting()->delay, c.delay);
    EXPECT_EQ(UIView::lastAnimationForTesting()->options, c.options);
  }
  EXPECT_EQ(UIView::animationCountForTesting(), before + 3);
}

TEST_F(ViewAnimations, TheShorterFormsHaveNoDelayAndTheDefaultCurve) {
  int completed = 0;
  bool ran = false;
  UIView::animateWithDuration(
      0.5, [&] { ran = true; }, [&](bool) { ++completed; });
  EXPECT_TRUE(ran);
  EXPECT_EQ(UIView::lastAnimationForTesting()->delay, 0);
  EXPECT_EQ(UIView::lastAnimationForTesting()->options, UIViewAnimationOptionCurveEaseInOut);
  advance(500ms);
  EXPECT_EQ(completed, 1);

  ran = false;
  UIView::animateWithDuration(0.25, [&] { ran = true; });
  EXPECT_TRUE(ran);
  EXPECT_EQ(UIView::lastAnimationForTesting()->duration, 0.25);
  advance(1s);
}

TEST_F(ViewAnimations, HoldWhatTheirClosuresHoldUntilTheCompletion) {
  RefPtr<UIView> page = make<UIView>();
  WeakRef<UIView> weak = page;
  bool completed = false;
  UIView::animateWithDuration(
      1.0, 0, UIViewAnimationOptionCurveLinear, [page] { page->setAlpha(0.5); },
      [&completed](bool) { completed = true; });
  page.reset();
  advance(999ms);
  EXPECT_NE(weak.lock(), nullptr) << "the animation holds the page";
  advance(1ms);
  EXPECT_TRUE(completed);
  EXPECT_EQ(weak.lock(), nullptr);
}

}  // namespace
