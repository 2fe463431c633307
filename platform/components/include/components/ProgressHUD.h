#pragma once
// A progress overlay (HUD): a view laid over another view, with a rounded box (the bezel) in its
// middle that holds an indicator, a label and a button.
//
//   Ref<ProgressHUD> hud = ProgressHUD::showHUDAddedTo(window, true);
//   hud->label()->setText("Saving...");
//   hud->setMode(ProgressHUDModeDeterminate);
//   hud->setProgress(0.6f);
//   hud->hideAnimated(true, 0.35);  // leaves `window` 0.35 s later
//
// Rules:
// - Showing it on a view adds it there, covering the view's bounds. Once hidden it removes itself
//   from that view; an overlay that has left its view ignores further hides.
// - An animated change completes on the next turn of the main run loop: an animated show starts
//   transparent and becomes opaque then; an animated hide takes the overlay away then. (Nothing
//   is drawn, so the fade is only that step.)
// - A delayed hide runs on the main queue's clock (manual in tests). A new delayed hide replaces
//   a pending one, and showing again or a hide without delay cancels it, so a hide asked for one
//   display never takes down the next.
// - The button is hidden until it has both a title for the normal state and a target (see
//   ProgressHUDButton).
//
// Threading: main thread only (asserted in debug builds).

#include <optional>
#include <string>

#include "objc/Ref.h"
#include "uikit/Geometry.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UILabel.h"
#include "uikit/UIView.h"

class ProgressHUD;
class ProgressIndicator;

// What the overlay shows in place of its indicator. The values are those of the well-known
// overlay this one follows; the modes it has and this one does not (a horizontal bar, an annular
// ring, text only) are left out.
enum ProgressHUDMode : long long {
  // A spinning activity indicator. The mode a new overlay has.
  ProgressHUDModeIndeterminate = 0,
  // Round determinate: a circle filled, like a pie, to the progress fraction.
  ProgressHUDModeDeterminate = 1,
  // The custom view, in place of the indicator.
  ProgressHUDModeCustomView = 4,
};

// The overlay's button. It shows only once it has both a non-empty title for the normal state and
// a target that is still there: an overlay's button stays out of sight until the caller gives it
// something to say and something to do. Titles and targets set through this type keep that rule
// at once (setTitle and addTarget hide UIButton's, which are not dispatched by message); through a
// plain UIButton pointer they are seen at the overlay's next layout, as is a target that has gone.
class ProgressHUDButton : public UIButton {
  OBJC_CLASS_DECL

  // UIButton's setTitle, then hides or shows the button and has the overlay fit its bezel to it.
  void setTitle(std::optional<std::string> title, UIControlState state);
  // UIControl's addTarget, then the same.
  void addTarget(NSObject* target, SEL action, UIControlEvents events);
  // Whether it has a non-empty title for the normal state.
  bool hasTitle() const;
  // Whether it has that title and a target, and so shows.
  bool shows() const;

 private:
  friend class ProgressHUD;
  // Hides or shows the button by the rule above and has the overlay lay out again.
  void update();
  WeakRef<ProgressHUD> hud_;  // weak: the overlay holds the button
};

class ProgressHUD : public UIView {
  OBJC_CLASS_DECL

  // --- Showing and hiding -----------------------------------------------------------------------

  // A new overlay covering `view`'s bounds, added on top of `view`'s subviews and shown. `view`
  // holds it from then on, until it is hidden.
  static Ref<ProgressHUD> showHUDAddedTo(UIView* view, bool animated);

  // initWithView: an overlay sized to `view`'s bounds (zero for null), not added to it and not
  // shown. showHUDAddedTo does both.
  explicit ProgressHUD(UIView* view);

  // Shows the overlay in the view it has been added to. Cancels a pending delayed hide and a hide
  // that has not completed.
  void showAnimated(bool animated);
  // Hides the overlay, then removes it from its superview: at once, or on the next turn when
  // animated. Cancels a pending delayed hide. Ignored once the overlay has left its view.
  void hideAnimated(bool animated);
  // hideAnimated: after `delay` seconds on the main queue. Replaces a pending delayed hide. The
  // pending hide does not keep the overlay alive.
  void hideAnimated(bool animated, double delay);
  // Whether the last show, and the last hide that took the overlay off its view (a delayed one
  // when it came due), were asked for animated; NO before any. Recorded for tests.
  bool lastShowAnimated() const { return lastShowAnimated_; }
  bool lastHideAnimated() const { return lastHideAnimated_; }

  // --- Mode and progress ------------------------------------------------------------------------

  // Defaults to ProgressHUDModeIndeterminate.
  ProgressHUDMode mode() const;
  void setMode(ProgressHUDMode mode);
  // The fraction done, 0 for nothing and 1 for all, shown by ProgressHUDModeDeterminate. Stored
  // as given (the ring is drawn clamped to 0..1). Defaults to 0.
  float progress() const;
  void setProgress(float progress);
  // The view ProgressHUDModeCustomView shows in place of the indicator, held by the overlay, at its
  // own size. Defaults to null (nothing shows there).
  UIView* customView() const;
  void setCustomView(UIView* view);

  // --- Appearance -------------------------------------------------------------------------------

  // The smallest size of the bezel, in points; it grows beyond it to fit its content. Defaults to
  // zero (the content alone decides).
  CGSize minSize() const;
  void setMinSize(CGSize size);
  // Colours the label's text, the indicator and the button's title for the normal state. Defaults
  // to black at 70% opacity, the platform's dark grey; null restores that.
  UIColor* contentColor() const;
  void setContentColor(UIColor* color);
  // The bezel: the box in the middle holding the indicator, label and button. Set its background
  // colour to colour the box; it defaults to 80% white at 60% opacity.
  UIView* bezelView() const;

  // --- Content ----------------------------------------------------------------------------------

  // Below the indicator; bold system font of 16 points, centred. Its text is empty by default.
  UILabel* label() const;
  // Below the label; hidden until it has a title and a target (see ProgressHUDButton). Its
  // target-action is the caller's.
  ProgressHUDButton* button() const;

  // --- Reading ----------------------------------------------------------------------------------

  // One line for screen prints: the mode, the progress as a bar in determinate mode, the custom
  // view's image name when it is an image view, the label's text and the button's title when it
  // shows. For example:
  //   progress overlay, round determinate [######----] 60%, label "Saving...", button "Cancel"
  std::string describe() const;

  // Overridable, sent by the layout pass: centres the bezel, at least minSize, and stacks the
  // indicator, the label and the shown button in it.
  void layoutSubviews();

 private:
  // Puts the view the mode shows (the indicator or the custom view) at the top of the bezel.
  void updateIndicator();
  // Removes the overlay from its superview and drops what it was waiting for.
  void finishHiding();

  Ref<UIView> bezel_;
  Ref<UILabel> label_;
  Ref<ProgressHUDButton> button_;
  RefPtr<ProgressIndicator> indicator_;  // the spinner or the ring; null in custom view mode
  RefPtr<UIView> customView_;
  Ref<UIColor> contentColor_;
  ProgressHUDMode mode_ = ProgressHUDModeIndeterminate;
  float progress_ = 0;
  CGSize minSize_;
  // Queued steps carry a token: a step whose token is no longer the current one was overtaken
  // and does nothing. Every show and hide takes a new transition token, every delayed hide a new
  // delayed-hide token; 0 means none is current.
  unsigned long long lastToken_ = 0;
  unsigned long long transition_ = 0;   // of the animation step waiting to complete a show or hide
  unsigned long long delayedHide_ = 0;  // of the pending delayed hide
  bool lastShowAnimated_ = false;
  bool lastHideAnimated_ = false;
};
