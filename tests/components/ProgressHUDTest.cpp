/*
 * Checks a progress overlay on a real window: when it appears and leaves, who keeps it alive, what
 * its button and bezel show, and how it describes itself. Time is stepped by hand, with drain()
 * letting queued turns finish and advance() moving the clock for delayed hides. Most checks
 * therefore come in pairs, one before the step and one after it. The button tests use a small
 * logging object as target, which must stay referenced for as long as the button is expected to
 * show.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "TestSupport.h"
#include "components/ProgressHUD.h"
#include "dispatch/MainLoop.h"
#include "objc/message.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UIWindow.h"

namespace {

using namespace std::chrono_literals;
using testing_support::advance;
using testing_support::DeviceTest;

void drain() {
  dispatch::MainLoop::shared().drain();
}

// Writes down the actions it receives.
class ActionLog : public NSObject {
  OBJC_CLASS_DECL
  void cancelWork(NSObject* sender) { senders.push_back(sender); }
  std::vector<NSObject*> senders;  // identities only
};
// The name registered here has to match the selector the tests pass to addTarget, since the button
// reaches the method by message.
OBJC_DEFINE_CLASS(ActionLog, "ProgressHUDTestActionLog", NSObject,
                  objc::method<&ActionLog::cancelWork>("cancelWork:"))

// A visible key window to show overlays on.
class ProgressHUDTest : public testing_support::WindowTest {
 protected:
  // The base set-up runs before showEmpty(). Later checks count on a window with no other subviews
  // once an overlay has left.
  void SetUp() override {
    WindowTest::SetUp();
    showEmpty();
  }
  bool onWindow(const ProgressHUD* hud) const { return hud->superview() == window.get(); }
};

// --- Showing and hiding ------------------------------------------------------------------------

TEST_F(ProgressHUDTest, ShowingCoversTheViewAndHidingTakesItAwayAndLetsGoOfIt) {
  for (bool animated : {false, true}) {
    SCOPED_TRACE(animated ? "animated" : "at once");
    // Declared outside the inner block, so it outlives the test's own strong reference and can
    // tell whether anything else still holds the overlay.
    WeakRef<ProgressHUD> weak;
    {
      Ref<ProgressHUD> hud = ProgressHUD::showHUDAddedTo(window, animated);
      weak = hud;
      ASSERT_TRUE(onWindow(hud));
      // The last subview is drawn on top, so the overlay covers whatever the window already has.
      EXPECT_EQ(window->subviews().back().get(), hud.get());
      EXPECT_EQ(hud->frame(), window->bounds());
      EXPECT_EQ(hud->alpha(), animated ? 0 : 1);  // an animated show completes a turn later
      drain();
      EXPECT_EQ(hud->alpha(), 1);
      EXPECT_TRUE(hud->isVisibleOnScreen());

      hud->hideAnimated(animated);
      // Without animation the overlay is gone when the call returns; with it, the overlay stays on
      // the window until the drain.
      EXPECT_EQ(onWindow(hud), animated);  // an animated hide completes a turn later
      drain();
      EXPECT_FALSE(onWindow(hud));
      EXPECT_EQ(hud->superview(), nullptr);
    }
    EXPECT_FALSE(weak.lock()) << "the window held the overlay only while it showed";
  }
}

TEST_F(ProgressHUDTest, AnOverlayThatHasLeftIgnoresLaterHidesAndIsNotKeptByThem) {
  WeakRef<ProgressHUD> weak;
  {
    Ref<ProgressHUD> hud = ProgressHUD::showHUDAddedTo(window, false);
    weak = hud;
    // This hide takes the overlay off at once, so the next two calls, one of them delayed, reach
    // an overlay that has no superview.
    hud->hideAnimated(false);
    hud->hideAnimated(true);
    hud->hideAnimated(true, 0.35);
    EXPECT_EQ(hud->superview(), nullptr);
  }
  // Asked before the clock moves. After the delay a block that held the overlay would have run and
  // released it, and the check could no longer notice.
  EXPECT_FALSE(weak.lock()) << "a pending delayed hide kept the overlay alive";
  advance(1s);  // the pending hide finds nothing to hide
  EXPECT_TRUE(window->subviews().empty());
}

TEST_F(ProgressHUDTest, ADelayedHideRunsAfterExactlyTheDelay) {
  for (bool animated : {false, true}) {
    SCOPED_TRACE(animated ? "animated" : "at once");
    Ref<ProgressHUD> hud = ProgressHUD::showHUDAddedTo(window, true);
    hud->hideAnimated(animated, 0.35);
    // 349 ms and then 1 ms make up the 0.35 s, which pins the hide to the millisecond. The
    // animated hide has to be complete within that same last step, as no drain follows.
    advance(349ms);
    EXPECT_TRUE(onWindow(hud));
    EXPECT_TRUE(hud->isVisibleOnScreen());
    advance(1ms);
    EXPECT_FALSE(onWindow(hud));
  }
}

// Regression: every delayed hide used to run, so a hide asked for earlier took the overlay down
// before the time the later request set ("Saving..." replaced by "Saved" with its own delay).
TEST_F(ProgressHUDTest, ANewDelayedHideReplacesThePendingOne) {
  // Both delays are in seconds and count from their own request, while goneAt counts from the
  // first one.
  struct Case {
    const char* name;
    double firstDelay;
    std::chrono::milliseconds secondAskedAt;
    double secondDelay;
    std::chrono::milliseconds goneAt;  // from the first request
  };
  // In "later" the first hide would fall at 350 ms, but the second, asked at 200 ms with a 1 s
  // delay, moves it to 1200 ms. In "sooner" the second falls at 100 + 100 = 200 ms, well before
  // the first one's 1000 ms.
  const std::vector<Case> cases = {
      {"later", 0.35, 200ms, 1.0, 1200ms},
      {"sooner", 1.0, 100ms, 0.1, 200ms},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ref<ProgressHUD> hud = ProgressHUD::showHUDAddedTo(window, false);
    hud->hideAnimated(true, c.firstDelay);
    advance(c.secondAskedAt);
    hud->hideAnimated(true, c.secondDelay);
    // Stops 1 ms short of the expected time. For "later" that is a step of 999 ms, which passes
    // the replaced hide's 350 ms mark with the overlay still up.
    advance(c.goneAt - c.secondAskedAt - 1ms);
    EXPECT_TRUE(onWindow(hud)) << "hidden before the replacing request's time";
    advance(1ms);
    EXPECT_FALSE(onWindow(hud));
  }
}

// Regression: a delayed hide asked for one display (a result shown for 0.35 s) used to take down
// the overlay when it was shown again before the delay ran out.
TEST_F(ProgressHUDTest, ShowingAgainCancelsAPendingDelayedHide) {
  Ref<ProgressHUD> hud = ProgressHUD::showHUDAddedTo(window, false);
  hud->hideAnimated(true, 0.35);
  advance(100ms);
  hud->showAnimated(true);
  // Runs well past the 350 ms at which the cancelled hide was due.
  advance(1s);
  EXPECT_TRUE(onWindow(hud));
  EXPECT_EQ(hud->alpha(), 1);
}

TEST_F(ProgressHUDTest, ShowingAgainBeforeAnAnimatedHideCompletesKeepsItShown) {
  Ref<ProgressHUD> hud = ProgressHUD::showHUDAddedTo(window, false);
  hud->hideAnimated(true);
  hud->showAnimated(false);
  // Gives the animated hide's pending completion its turn; it must notice the newer show and leave
  // the overlay on the window.
  drain();
  EXPECT_TRUE(onWindow(hud));
  EXPECT_EQ(hud->alpha(), 1);
}

TEST_F(ProgressHUDTest, HidingBeforeAnAnimatedShowCompletesLeavesItHidden) {
  Ref<ProgressHUD> hud = ProgressHUD::showHUDAddedTo(window, true);
  hud->hideAnimated(false);
  drain();  // the show's pending step must not make it opaque again
  EXPECT_FALSE(onWindow(hud));
  EXPECT_EQ(hud->alpha(), 0);
}

TEST_F(ProgressHUDTest, EveryEntryPointIsForTheMainThreadOnly) {
  Ref<ProgressHUD> hud = ProgressHUD::showHUDAddedTo(window, false);
  // A death test runs its statement in a child process, so the abort on the second thread leaves
  // this process and its overlay as they were. The second argument is a regular expression, hence
  // the escaped bracket.
  EXPECT_DEATH(std::thread([&] { hud->setProgress(0.5f); }).join(),
               "ProgressHUD setProgress:\\] must be used from the main thread only");
  EXPECT_DEATH(std::thread([&] { hud->hideAnimated(true); }).join(),
               "ProgressHUD hideAnimated:\\] must be used from the main thread only");
}

// --- The button --------------------------------------------------------------------------------

TEST_F(ProgressHUDTest, TheButtonShowsOnlyWithATitleAndATargetAndSendsItsActionToIt) {
  Ref<ProgressHUD> hud = ProgressHUD::showHUDAddedTo(window, false);
  drain();
  ProgressHUDButton* button = hud->button();
  EXPECT_TRUE(button->isHidden());
  button->setTitle("", UIControlStateNormal);
  EXPECT_TRUE(button->isHidden()) << "an empty title says nothing";
  button->setTitle("Selected", UIControlStateSelected);
  EXPECT_TRUE(button->isHidden()) << "only the normal state's title counts";

  button->setTitle("Cancel", UIControlStateNormal);
  EXPECT_TRUE(button->isHidden()) << "a title without a target does nothing, so it does not show";
  // A hidden button is left out of the description even though it already has a title.
  EXPECT_EQ(hud->describe(), "progress overlay, indeterminate");
  Ref<ActionLog> log = make<ActionLog>();
  button->addTarget(log, sel<"cancelWork:">(), UIControlEventTouchUpInside);
  EXPECT_FALSE(button->isHidden());
  drain();
  EXPECT_TRUE(button->isVisibleOnScreen());
  msgSend(button, sel<"sendActionsForControlEvents:">(), UIControlEventTouchUpInside);
  ASSERT_EQ(log->senders.size(), 1u);
  // The action's sender is the button itself, not the overlay around it.
  EXPECT_EQ(log->senders[0], button);

  button->setTitle(std::nullopt, UIControlStateNormal);
  EXPECT_TRUE(button->isHidden()) << "a target without a title has nothing to say";
}

TEST_F(ProgressHUDTest, ATargetFirstShowsTheButtonOnceTheTitleComes) {
  Ref<ProgressHUD> hud = ProgressHUD::showHUDAddedTo(window, false);
  Ref<ActionLog> log = make<ActionLog>();
  hud->button()->addTarget(log, sel<"cancelWork:">(), UIControlEventTouchUpInside);
  EXPECT_TRUE(hud->button()->isHidden());
  hud->button()->setTitle("Cancel", UIControlStateNormal);
  EXPECT_FALSE(hud->button()->isHidden());
}

TEST_F(ProgressHUDTest, TitleAndTargetSetThroughAPlainButtonPointerShowAtTheNextLayout) {
  Ref<ProgressHUD> hud = ProgressHUD::showHUDAddedTo(window, false);
  // Through the base type the title and target are set without the overlay being expected to react
  // at once. Each step therefore asks for a layout and drains before it reads whether the button
  // is hidden.
  UIButton* plain = hud->button();
  plain->setTitle("Cancel", UIControlStateNormal);
  hud->setNeedsLayout();
  drain();
  EXPECT_TRUE(hud->button()->isHidden()) << "no target yet";
  {
    // The block's end drops the last strong reference to the target. The button does not keep it
    // alive, so the layout that follows finds no target and hides the button again.
    Ref<ActionLog> log = make<ActionLog>();
    plain->addTarget(log, sel<"cancelWork:">(), UIControlEventTouchUpInside);
    hud->setNeedsLayout();
    drain();
    EXPECT_FALSE(hud->button()->isHidden());
  }
  hud->setNeedsLayout();
  drain();
  EXPECT_TRUE(hud->button()->isHidden()) << "its target has gone";
}

// --- Mode, custom view, size and colour --------------------------------------------------------

TEST_F(ProgressHUDTest, TheModeDecidesWhatTheBezelShowsAboveTheLabel) {
  Ref<ProgressHUD> hud = ProgressHUD::showHUDAddedTo(window, false);
  UIView* bezel = hud->bezelView();
  EXPECT_EQ(hud->mode(), ProgressHUDModeIndeterminate);
  Ref<UIView> spinner = bezel->subviews().front();  // held: the overlay lets go of it
  EXPECT_NE(spinner.get(), hud->label());

  // Given a size of its own, so that the check after the layout can tell whether the bezel
  // stretched it.
  Ref<UIView> custom = make<UIView>(CGRectMake(0, 0, 28, 28));
  hud->setCustomView(custom);
  EXPECT_EQ(custom->superview(), nullptr) << "shown only in custom view mode";

  hud->setMode(ProgressHUDModeDeterminate);
  Ref<UIView> ring = bezel->subviews().front();
  EXPECT_NE(ring.get(), spinner.get());
  EXPECT_EQ(spinner->superview(), nullptr);

  hud->setMode(ProgressHUDModeCustomView);
  EXPECT_EQ(bezel->subviews().front().get(), custom.get());
  EXPECT_EQ(ring->superview(), nullptr);
  drain();
  EXPECT_EQ(custom->frame().size, (CGSize{28, 28})) << "the custom view keeps its own size";

  // Replacing the view while it is on display swaps it at once, with no drain in between.
  Ref<UIView> replacement = make<UIView>();
  hud->setCustomView(replacement);
  EXPECT_EQ(custom->superview(), nullptr);
  EXPECT_EQ(bezel->subviews().front().get(), replacement.get());

  hud->setMode(ProgressHUDModeIndeterminate);
  EXPECT_EQ(replacement->superview(), nullptr);
  // Leaving custom view mode takes the view off the bezel but does not forget it, so a return to
  // that mode could show it again.
  EXPECT_EQ(hud->customView(), replacement.get());
  EXPECT_EQ(bezel->subviews().size(), 3u);  // indicator, label, button
}

TEST_F(ProgressHUDTest, TheBezelIsAtLeastTheMinimumSizeAndCentred) {
  Ref<ProgressHUD> hud = ProgressHUD::showHUDAddedTo(window, false);
  EXPECT_EQ(hud->minSize(), (CGSize{0, 0}));
  hud->label()->setText("Saving...");
  drain();
  const CGSize fitted = hud->bezelView()->frame().size;
  EXPECT_GT(fitted.width, 0);
  // Makes sure the text alone is narrower than 135, or the minimum set next would prove nothing.
  EXPECT_LT(fitted.width, 135) << "without a minimum the content alone decides";

  hud->setMinSize({135, 110});
  EXPECT_EQ(hud->minSize(), (CGSize{135, 110}));
  drain();
  const CGRect bezel = hud->bezelView()->frame();
  EXPECT_EQ(bezel.size, (CGSize{135, 110}));
  // Both centres are compared because a bezel that only grew to its minimum from the old origin
  // would sit off centre.
  EXPECT_EQ(bezel.minX() + bezel.width() / 2, window->bounds().width() / 2);
  EXPECT_EQ(bezel.minY() + bezel.height() / 2, window->bounds().height() / 2);

  // The minimum of 135 by 110 is still set, so this shows it to be a lower bound and not a fixed
  // size.
  hud->label()->setText(std::string(40, 'x'));
  hud->setNeedsLayout();
  drain();
  EXPECT_GT(hud->bezelView()->frame().width(), 135) << "the bezel grows to fit its content";
}

TEST_F(ProgressHUDTest, ContentColourColoursTheLabelAndTheButtonTitle) {
  Ref<ProgressHUD> hud = ProgressHUD::showHUDAddedTo(window, false);
  Ref<UIColor> darkGrey = UIColor::colorWithWhite(0, 0.7);
  EXPECT_TRUE(hud->contentColor()->isEqual(darkGrey));
  EXPECT_TRUE(hud->label()->textColor()->isEqual(darkGrey));

  hud->bezelView()->setBackgroundColor(UIColor::blackColor().get());
  hud->setContentColor(UIColor::whiteColor().get());
  EXPECT_TRUE(hud->label()->textColor()->isEqual(UIColor::whiteColor().get()));
  EXPECT_TRUE(hud->button()
                  ->titleColorForState(UIControlStateNormal)
                  ->isEqual(UIColor::whiteColor().get()));
  // The content colour reaches the label and the button title but leaves the bezel's own
  // background as it was set.
  EXPECT_TRUE(hud->bezelView()->backgroundColor()->isEqual(UIColor::blackColor().get()));

  // Null brings back the default colour instead of leaving the label without one.
  hud->setContentColor(nullptr);
  EXPECT_TRUE(hud->label()->textColor()->isEqual(darkGrey));
}

// --- The description ---------------------------------------------------------------------------

TEST_F(ProgressHUDTest, TheDescriptionDrawsTheProgressAsABar) {
  struct Case {
    float progress;
    const char* bar;
  };
  // The bar has ten cells, one for each full tenth: 0.6 fills six, and 0.04 fills none though the
  // number reads 4%. Values outside 0 to 1 are drawn at the nearer end, and NaN is drawn as 0%.
  const std::vector<Case> cases = {
      {0.0f, "[----------] 0%"},   {0.6f, "[######----] 60%"},  {0.04f, "[----------] 4%"},
      {1.0f, "[##########] 100%"}, {1.5f, "[##########] 100%"}, {-0.2f, "[----------] 0%"},
      {NAN, "[----------] 0%"},
  };
  Ref<ProgressHUD> hud = ProgressHUD::showHUDAddedTo(window, false);
  hud->setMode(ProgressHUDModeDeterminate);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bar);
    hud->setProgress(c.progress);
    EXPECT_EQ(hud->describe(), std::string("progress overlay, round determinate ") + c.bar);
    // NaN is unequal even to itself, so comparing the stored value would fail however it was kept.
    if (!std::isnan(c.progress)) {
      EXPECT_EQ(hud->progress(), c.progress) << "stored as given";
    }
  }
}

TEST_F(ProgressHUDTest, TheDescriptionNamesTheModeLabelShownButtonAndImage) {
  Ref<ProgressHUD> hud = ProgressHUD::showHUDAddedTo(window, false);
  EXPECT_EQ(hud->describe(), "progress overlay, indeterminate");

  hud->label()->setText("Saving \"clip\"");
  // Has to live to the end of the test: the button does not keep its target, and without one it
  // would drop out of the descriptions below.
  Ref<ActionLog> log = make<ActionLog>();
  hud->button()->addTarget(log, sel<"cancelWork:">(), UIControlEventTouchUpInside);
  hud->button()->setTitle("Cancel", UIControlStateNormal);
  EXPECT_EQ(hud->describe(),
            "progress overlay, indeterminate, label \"Saving \\\"clip\\\"\", button \"Cancel\"");

  hud->setMode(ProgressHUDModeDeterminate);
  hud->setProgress(0.6f);
  hud->label()->setText("Saving...");
  EXPECT_EQ(hud->describe(),
            "progress overlay, round determinate [######----] 60%, label \"Saving...\", button "
            "\"Cancel\"");

  Ref<UIImage> checkmark = make<UIImage>("KCheckmark.png", "KCheckmark.png", CGSize{74, 74}, 2.0,
                                         UIImageRenderingModeAlwaysOriginal);
  // The temporary reference ends with this statement, so the overlay must hold the view itself for
  // the description to read its image.
  hud->setCustomView(make<UIImageView>(checkmark.get()).get());
  hud->setMode(ProgressHUDModeCustomView);
  hud->label()->setText("Saved");
  hud->button()->setTitle("Success!", UIControlStateNormal);
  EXPECT_EQ(hud->describe(),
            "progress overlay, custom view image \"KCheckmark.png\", label \"Saved\", button "
            "\"Success!\"");

  // An image view without an image is still described, and the swap shows in the description with
  // no layout in between.
  hud->setCustomView(make<UIImageView>().get());
  EXPECT_EQ(hud->describe(),
            "progress overlay, custom view empty image view, label \"Saved\", button \"Success!\"");
}

}  // namespace
