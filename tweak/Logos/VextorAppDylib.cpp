// Hooks on the host's video player view: with "saveVideos" on, every window move adds a long-press
// recognizer, and a long press on a view with a video URL offers "Save Media", which hands the URL
// the view holds then to a JMediaHelper. Also pass-through hooks on the post details screen.
// Main thread only.

#include "Extensions/TopVC.h"
#include "Extensions/UIViewController+Present.h"
#include "Logos/Helpers/JMediaHelper.h"
#include "Logos/Hooks.h"
#include "Logos/Settings/Model/Tweaks.h"
#include "foundation/NSURL.h"
#include "foundation/NSUserDefaults.h"
#include "uikit/UIAlertController.h"
#include "uikit/UILongPressGestureRecognizer.h"
#include "uikit/UIView.h"
#include "uikit/UIViewController.h"

namespace {

constexpr double kMinimumPressSeconds = 0.25;

RefPtr<NSURL> videoURLOf(NSObject* view) {
  return msgSend<RefPtr<NSURL>>(view, sel<"videoURL">());
}

}  // namespace

static void _logos_method$_ungrouped$_TtC4byte15VideoPlayerView$addHandleLongPress(id self, SEL) {
  Ref<UILongPressGestureRecognizer> recognizer =
      make<UILongPressGestureRecognizer>(self, sel_registerName("handleLongPress:"));
  recognizer->setMinimumPressDuration(kMinimumPressSeconds);
  msgSend(self, sel<"addGestureRecognizer:">(), recognizer.get());
}

static void _logos_method$_ungrouped$_TtC4byte15VideoPlayerView$handleLongPress$(id self, SEL,
                                                                                 id sender) {
  auto* recognizer = dynamic_cast<UIGestureRecognizer*>(sender);
  if (!recognizer || recognizer->state() != UIGestureRecognizerStateBegan) return;
  if (!videoURLOf(self)) return;

  Ref<UIAlertController> sheet = UIAlertController::alertControllerWithTitle(
      std::nullopt, vextor::emoji(vextor::Tweaks::byte) + " Vextor",
      UIAlertControllerStyleActionSheet);
  // The action holds the view until it has run or the sheet is gone.
  sheet->addAction(UIAlertAction::actionWithTitle("Save Media", UIAlertActionStyleDefault,
                                                  [view = Ref<NSObject>(*self)](UIAlertAction*) {
                                                    // The URL the view holds now, not at the press.
                                                    RefPtr<NSURL> url = videoURLOf(view);
                                                    if (!url) return;
                                                    Ref<vextor::JMediaHelper> helper =
                                                        vextor::JMediaHelper::createWithURL(url);
                                                    msgSend(helper, sel<"handleStoryItem">());
                                                  })
                       .get());
  sheet->addAction(
      UIAlertAction::actionWithTitle("Cancel", UIAlertActionStyleCancel, nullptr).get());
  // A phone shows the sheet from the bottom of the screen; no popover anchor is needed.
  if (RefPtr<UIViewController> top = vextor::findTopViewController())
    vextor::presentAnimated(top, sheet);
}

static void (*_logos_orig$_ungrouped$_TtC4byte15VideoPlayerView$didMoveToWindow)(id, SEL);
static void _logos_method$_ungrouped$_TtC4byte15VideoPlayerView$didMoveToWindow(id self, SEL _cmd) {
  _logos_orig$_ungrouped$_TtC4byte15VideoPlayerView$didMoveToWindow(self, _cmd);
  if (NSUserDefaults::standardUserDefaults()->boolForKey("saveVideos"))
    msgSend(self, sel<"addHandleLongPress">());
}

VEXTOR_PASS_THROUGH_1(_TtC4byte15VideoPlayerView, setVideoURL$, void)
VEXTOR_PASS_THROUGH_0(_TtC4byte15VideoPlayerView, videoURL, RefPtr<NSObject>)
VEXTOR_PASS_THROUGH_0(_TtC4byte15VideoPlayerView, videoPath, RefPtr<NSObject>)
VEXTOR_PASS_THROUGH_1(_TtC4byte25PostDetailsViewController, didPressShareButton$, void)
VEXTOR_PASS_THROUGH_1(_TtC4byte25PostDetailsViewController, didPressMoreButton$, void)

// The video initialiser, third of the tweak's four.
static __attribute__((constructor)) void _logosLocalInit() {
  Class videoPlayer = objc_getClass("_TtC4byte15VideoPlayerView");
  VEXTOR_HOOK(videoPlayer, _TtC4byte15VideoPlayerView, didMoveToWindow, "didMoveToWindow");
  objc::addMethod(videoPlayer, sel_registerName("addHandleLongPress"),
                  &_logos_method$_ungrouped$_TtC4byte15VideoPlayerView$addHandleLongPress);
  objc::addMethod(videoPlayer, sel_registerName("handleLongPress:"),
                  &_logos_method$_ungrouped$_TtC4byte15VideoPlayerView$handleLongPress$);
  VEXTOR_HOOK(videoPlayer, _TtC4byte15VideoPlayerView, setVideoURL$, "setVideoURL:");
  VEXTOR_HOOK(videoPlayer, _TtC4byte15VideoPlayerView, videoURL, "videoURL");
  VEXTOR_HOOK(videoPlayer, _TtC4byte15VideoPlayerView, videoPath, "videoPath");

  Class postDetails = objc_getClass("_TtC4byte25PostDetailsViewController");
  VEXTOR_HOOK(postDetails, _TtC4byte25PostDetailsViewController, didPressShareButton$,
              "didPressShareButton:");
  VEXTOR_HOOK(postDetails, _TtC4byte25PostDetailsViewController, didPressMoreButton$,
              "didPressMoreButton:");
}
