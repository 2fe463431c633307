// The tweak inserted into an app that has only some of the classes it hooks, and a feed cell that
// lacks some of the hooked selectors: what is missing loses only its own hooks.

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "dispatch/MainLoop.h"
#include "foundation/NSUserDefaults.h"
#include "objc/message.h"
#include "uikit/UIControl.h"
#include "uikit/UIView.h"

namespace {

// A feed cell with layoutSubviews (inherited from UIView) and didMoveToWindow but none of the
// app's own actions, and a video player view; no feed, posts or details controller at all.
class BareFeedCell : public UIView {
  OBJC_CLASS_DECL
  void didMoveToWindow() {}
};
OBJC_DEFINE_CLASS(BareFeedCell, "_TtC4byte8FeedCell", UIView,
                  objc::method<&BareFeedCell::didMoveToWindow>("didMoveToWindow"))

class BareVideoPlayerView : public UIView {
  OBJC_CLASS_DECL
};
OBJC_DEFINE_CLASS(BareVideoPlayerView, "_TtC4byte15VideoPlayerView", UIView)

IMP implementation(Class cls, const char* selector) {
  return class_getMethodImplementation(cls, sel_registerName(selector));
}

using PartialHost = testing_support::DeviceTest;

TEST_F(PartialHost, MissingClassesAndSelectorsLoseOnlyTheirOwnHooks) {
  const IMP viewLayout = implementation(UIView::class_(), "layoutSubviews");
  const IMP cellWindow = implementation(BareFeedCell::class_(), "didMoveToWindow");
  const IMP playerWindow = implementation(BareVideoPlayerView::class_(), "didMoveToWindow");

  testing_support::loadTweak();

  // The feed cell: its inherited layout and its own window move are hooked, on it alone.
  EXPECT_NE(implementation(BareFeedCell::class_(), "layoutSubviews"), viewLayout);
  EXPECT_EQ(implementation(UIView::class_(), "layoutSubviews"), viewLayout);
  EXPECT_NE(implementation(BareFeedCell::class_(), "didMoveToWindow"), cellWindow);
  EXPECT_TRUE(
      class_respondsToSelector(BareFeedCell::class_(), sel_registerName("listSubviewsOfView:")));
  // Selectors the cell does not answer are not hooked and do not appear.
  for (const char* missing :
       {"pause", "didPressLikeButton:", "didPressInlineFollow:", "assetLoaderDidFinishDownload:"})
    EXPECT_FALSE(class_respondsToSelector(BareFeedCell::class_(), sel_registerName(missing)))
        << missing;

  // The video player view, in a later initialiser, is hooked as usual.
  EXPECT_NE(implementation(BareVideoPlayerView::class_(), "didMoveToWindow"), playerWindow);
  EXPECT_TRUE(class_respondsToSelector(BareVideoPlayerView::class_(),
                                       sel_registerName("handleLongPress:")));
  EXPECT_FALSE(
      class_respondsToSelector(BareVideoPlayerView::class_(), sel_registerName("videoURL")));

  // The hooked methods still run the app's own implementation.
  Ref<BareFeedCell> cell = make<BareFeedCell>();
  msgSend(cell, sel<"layoutSubviews">());
  msgSend(cell, sel<"didMoveToWindow">());
  dispatch::MainLoop::shared().drain();
}

// Counts the taps its controls get.
class TapCounter : public NSObject {
  OBJC_CLASS_DECL
  void tapped(NSObject*) { ++taps; }
  int taps = 0;
};
OBJC_DEFINE_CLASS(TapCounter, "TapCounter", NSObject, objc::method<&TapCounter::tapped>("tapped:"))

TEST_F(PartialHost, WithoutTheAppsButtonClassNothingIsTapped) {
  testing_support::loadTweak();
  Ref<NSUserDefaults> defaults = NSUserDefaults::standardUserDefaults();
  defaults->setBool(true, "autoLikeValue");
  defaults->setBool(true, "autoFollowValue");

  // The feed cell's tree with plain controls where the app's buttons would be.
  Ref<TapCounter> counter = make<TapCounter>();
  Ref<BareFeedCell> cell = make<BareFeedCell>();
  Ref<UIView> content = make<UIView>();
  cell->addSubview(content);
  for (int i = 0; i < 3; ++i) content->addSubview(make<UIView>().get());
  Ref<UIView> overlay = make<UIView>();
  content->addSubview(overlay);
  for (int i = 0; i < 14; ++i) {
    Ref<UIControl> control = make<UIControl>();
    control->addTarget(counter, sel<"tapped:">(), UIControlEventTouchUpInside);
    overlay->addSubview(control);
  }
  msgSend(cell, sel<"layoutSubviews">());
  dispatch::MainLoop::shared().drain();
  EXPECT_EQ(counter->taps, 0);
  EXPECT_EQ(objc_getClass("_TtC4byte6Button"), nullptr);
}

}  // namespace
