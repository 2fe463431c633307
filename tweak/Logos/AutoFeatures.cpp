// Hooks on the host's feed: each laid-out feed cell gets its like and follow controls tapped
// according to the "autoLikeValue", "autoDislikeValue" and "autoFollowValue" settings, read anew at
// every use. The walk is queued on the main queue after the host's layout and holds the cell until
// it has run. All of it runs on the main thread.

#include "Logos/Hooks.h"
#include "dispatch/dispatch.h"
#include "foundation/NSUserDefaults.h"
#include "uikit/UIView.h"

namespace {

constexpr unsigned long long kTouchUpInside = 64;
constexpr size_t kLikePosition = 9;
constexpr size_t kFollowPosition = 12;

bool setting(const char* key) {
  return NSUserDefaults::standardUserDefaults()->boolForKey(key);
}

// The host's button class, looked up until found and then kept.
Class _logos_static_class_lookup$_TtC4byte6Button() {
  static Class found = nullptr;
  if (!found) found = objc_getClass("_TtC4byte6Button");
  return found;
}

// Only the host's own button class counts, not a subclass of it.
bool isHostButton(UIView* view) {
  Class button = _logos_static_class_lookup$_TtC4byte6Button();
  return button && object_getClass(view) == button;
}

bool isSelected(UIView* control) {
  return msgSend<bool>(control, sel<"isSelected">());
}
void tap(UIView* control) {
  msgSend(control, sel<"sendActionsForControlEvents:">(), kTouchUpInside);
}

}  // namespace

// The walk: element 0 of the cell, its element 3, and there the like control at 9 and the follow
// control at 12. Only the argument is used, not the receiver.
static void _logos_method$_ungrouped$FeedCell$listSubviewsOfView$(id, SEL, id argument) {
  auto* view = dynamic_cast<UIView*>(argument);
  if (!view || view->subviews().empty()) return;
  const std::vector<Ref<UIView>> first = view->subviews()[0]->subviews();
  if (first.size() < 4) return;
  const std::vector<Ref<UIView>> controls = first[3]->subviews();
  for (size_t position = 0; position < controls.size(); ++position) {
    UIView* control = controls[position];
    if (position == kLikePosition) {
      const bool like = setting("autoLikeValue");
      const bool dislike = setting("autoDislikeValue");
      if (like && dislike) return;
      if (isHostButton(control)) {
        const bool selected = isSelected(control);
        if (like && !selected)
          tap(control);
        else if (dislike && selected)
          tap(control);
      }
    } else if (position == kFollowPosition) {
      if (!setting("autoFollowValue")) return;
      if (isHostButton(control) && !isSelected(control)) tap(control);
    }
  }
}

static void (*_logos_orig$_ungrouped$FeedCell$layoutSubviews)(id, SEL);
static void _logos_method$_ungrouped$FeedCell$layoutSubviews(id self, SEL _cmd) {
  _logos_orig$_ungrouped$FeedCell$layoutSubviews(self, _cmd);
  const bool like = setting("autoLikeValue");
  const bool dislike = setting("autoDislikeValue");
  const bool follow = setting("autoFollowValue");
  if (!like && !dislike && !follow) return;
  dispatch_async(dispatch_get_main_queue(), [cell = Ref<NSObject>(*self)] {
    msgSend(cell, sel<"listSubviewsOfView:">(), cell.get());
  });
}

VEXTOR_PASS_THROUGH_0(FeedCell, didMoveToWindow, void)
VEXTOR_PASS_THROUGH_1(FeedCell, didPressLikeButton$, void)
VEXTOR_PASS_THROUGH_1(FeedCell, didPressInlineFollow$, void)
VEXTOR_PASS_THROUGH_1(FeedCell, didPressShareButton$, void)
VEXTOR_PASS_THROUGH_1(FeedCell, didPressCommentsButton$, void)
VEXTOR_PASS_THROUGH_1(FeedCell, assetLoaderDidFinishDownload$, void)
VEXTOR_PASS_THROUGH_1(FeedCell, handleNotificationWithNotification$, void)
VEXTOR_PASS_THROUGH_0(FeedCell, pause, void)
VEXTOR_PASS_THROUGH_3(_TtC4byte19PostsViewController,
                      tableView$didEndDisplayingCell$forRowAtIndexPath$, void)
VEXTOR_PASS_THROUGH_3(_TtC4byte19PostsViewController, tableView$willDisplayCell$forRowAtIndexPath$,
                      void)

// The feed initialiser, first of the tweak's four: runs while the library loads.
static __attribute__((constructor)) void _logosLocalCtor_3e1f2675() {
  Class feedCell = objc_getClass("byte.FeedCell");
  objc::addMethod(feedCell, sel_registerName("listSubviewsOfView:"),
                  &_logos_method$_ungrouped$FeedCell$listSubviewsOfView$);
  VEXTOR_HOOK(feedCell, FeedCell, layoutSubviews, "layoutSubviews");
  VEXTOR_HOOK(feedCell, FeedCell, didMoveToWindow, "didMoveToWindow");
  VEXTOR_HOOK(feedCell, FeedCell, didPressLikeButton$, "didPressLikeButton:");
  VEXTOR_HOOK(feedCell, FeedCell, didPressInlineFollow$, "didPressInlineFollow:");
  VEXTOR_HOOK(feedCell, FeedCell, didPressShareButton$, "didPressShareButton:");
  VEXTOR_HOOK(feedCell, FeedCell, didPressCommentsButton$, "didPressCommentsButton:");
  VEXTOR_HOOK(feedCell, FeedCell, assetLoaderDidFinishDownload$, "assetLoaderDidFinishDownload:");
  VEXTOR_HOOK(feedCell, FeedCell, handleNotificationWithNotification$,
              "handleNotificationWithNotification:");
  VEXTOR_HOOK(feedCell, FeedCell, pause, "pause");

  Class posts = objc_getClass("_TtC4byte19PostsViewController");
  VEXTOR_HOOK(posts, _TtC4byte19PostsViewController,
              tableView$didEndDisplayingCell$forRowAtIndexPath$,
              "tableView:didEndDisplayingCell:forRowAtIndexPath:");
  VEXTOR_HOOK(posts, _TtC4byte19PostsViewController, tableView$willDisplayCell$forRowAtIndexPath$,
              "tableView:willDisplayCell:forRowAtIndexPath:");
}
