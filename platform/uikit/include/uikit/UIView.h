#pragma once
// Views: the tree of subviews, window membership and layout.
//
// Overridable methods that UIKit calls by message, so that subclasses and hooks see them:
// `layoutSubviews` (from the layout pass and layoutIfNeeded) and `didMoveToWindow` (whenever the
// view's window changes, joining or leaving; sent to the view and then its subviews, in order).
//
// The layout pass runs after each turn of the main run loop: every view in a window that needs
// layout gets `layoutSubviews`, parents before children. A new view, a view whose size changes and
// a view given a new subview need layout; views outside any window wait until they join one.
// Before a view's `layoutSubviews`, and in `layoutIfNeeded`, the window's active constraints are
// solved where anything changed, which sets the frames of the views laid out by constraints (see
// uikit/NSLayoutConstraint.h).
//
// Threading: main thread only (asserted in debug builds).

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "objc/Closure.h"
#include "objc/NSObject.h"
#include "objc/Ref.h"
#include "uikit/CALayer.h"
#include "uikit/Geometry.h"
#include "uikit/NSLayoutConstraint.h"

class UIColor;
class UIGestureRecognizer;
class UITraitCollection;
class UIViewController;
class UIWindow;
namespace uikit_layout {
class LayoutEngine;
struct LayoutNode;
void subtreeMoved(UIView*, UIWindow*, UIWindow*);
}  // namespace uikit_layout

// How a view's content fills it (the platform's values).
enum UIViewContentMode : long long {
  UIViewContentModeScaleToFill = 0,
  UIViewContentModeScaleAspectFit = 1,
  UIViewContentModeScaleAspectFill = 2,
};

// Options of view animations (the platform's values); the timing curve is bits 16 to 19.
using UIViewAnimationOptions = unsigned long long;
inline constexpr UIViewAnimationOptions UIViewAnimationOptionCurveEaseInOut = 0ull << 16;
inline constexpr UIViewAnimationOptions UIViewAnimationOptionCurveEaseIn = 1ull << 16;
inline constexpr UIViewAnimationOptions UIViewAnimationOptionCurveEaseOut = 2ull << 16;
inline constexpr UIViewAnimationOptions UIViewAnimationOptionCurveLinear = 3ull << 16;

// One view animation as it was asked for (see UIView::animateWithDuration).
struct UIViewAnimationRecord {
  double duration = 0;
  double delay = 0;
  UIViewAnimationOptions options = 0;
};

// A dimension of intrinsicContentSize() that the view does not have.
inline constexpr CGFloat UIViewNoIntrinsicMetric = -1;

class UIResponder : public NSObject {
  OBJC_CLASS_DECL
};

class UIView : public UIResponder {
  OBJC_CLASS_DECL
  UIView();
  explicit UIView(CGRect frame);  // initWithFrame:
  ~UIView() override;

  // The tree. A view holds its subviews strongly; its superview is not held.
  const std::vector<Ref<UIView>>& subviews() const { return subviews_; }
  UIView* superview() const { return superview_; }
  // The window the view is in (itself for a window); null outside any window.
  UIWindow* window() const;
  void addSubview(UIView* view);  // moves the view here from any other superview, to the end
  void insertSubviewAtIndex(UIView* view, size_t index);
  void removeFromSuperview();
  bool isDescendantOfView(const UIView* view) const;

  // Overridable, sent by message.
  void didMoveToWindow() {}
  void layoutSubviews() {}

  void setNeedsLayout();
  bool needsLayout() const { return needsLayout_; }
  // Lays the view and its subtree out now where they need it.
  void layoutIfNeeded();

  CGRect frame() const { return frame_; }
  void setFrame(CGRect frame);
  CGRect bounds() const { return {{0, 0}, frame_.size}; }

  UIColor* backgroundColor() const { return backgroundColor_; }
  void setBackgroundColor(UIColor* color);
  CGFloat alpha() const { return alpha_; }
  void setAlpha(CGFloat alpha) { alpha_ = alpha; }
  bool isHidden() const { return hidden_; }
  void setHidden(bool hidden) { hidden_ = hidden; }
  bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
  void setUserInteractionEnabled(bool enabled) { userInteractionEnabled_ = enabled; }
  // Defaults to UIViewContentModeScaleToFill.
  UIViewContentMode contentMode() const { return contentMode_; }
  void setContentMode(UIViewContentMode mode) { contentMode_ = mode; }
  // Made on first use; held by the view.
  CALayer* layer();
  // Seen by the user: in a window, not hidden, not transparent, and so are all its superviews.
  bool isVisibleOnScreen() const;

  // The traits the view is shown with: the device's current ones (defined with trait collections).
  Ref<UITraitCollection> traitCollection() const;

  // Gesture recognizers, held by the view (defined with the recognizers).
  void addGestureRecognizer(UIGestureRecognizer* recognizer);
  void removeGestureRecognizer(UIGestureRecognizer* recognizer);
  const std::vector<Ref<UIGestureRecognizer>>& gestureRecognizers() const {
    return gestureRecognizers_;
  }

  // Layout anchors (uikit/NSLayoutConstraint.h): a new anchor on each call, holding the view
  // weakly. Constraints between them are kept, not solved: they do not set frames.
  Ref<NSLayoutXAxisAnchor> leftAnchor();
  Ref<NSLayoutXAxisAnchor> rightAnchor();
  Ref<NSLayoutXAxisAnchor> leadingAnchor();
  Ref<NSLayoutXAxisAnchor> trailingAnchor();
  Ref<NSLayoutXAxisAnchor> centerXAnchor();
  Ref<NSLayoutYAxisAnchor> topAnchor();
  Ref<NSLayoutYAxisAnchor> bottomAnchor();
  Ref<NSLayoutYAxisAnchor> centerYAnchor();
  Ref<NSLayoutDimension> widthAnchor();
  Ref<NSLayoutDimension> heightAnchor();
  // Made on first use; held by the view, the same guide on every call. Its rectangle is the
  // bounds inset by the margins: 16 at the sides of a controller's root view (and from iOS 11 the
  // screen's safe area above and below), 8 on each side of any other view.
  UILayoutGuide* layoutMarginsGuide();
  // Whether the view is a view controller's view, which has the margins of a root view.
  bool isViewControllerRoot() const { return viewControllerRoot_; }
  // The size the view's content wants, which layout holds below required constraints; each
  // dimension is UIViewNoIntrinsicMetric where it has none (the default for a plain view).
  virtual CGSize intrinsicContentSize() const;
  // Tells layout that intrinsicContentSize() changed; subclasses call it from the setters that
  // change their content.
  void invalidateIntrinsicContentSize();
  // Whether the frame is turned into constraints. Defaults to YES.
  bool translatesAutoresizingMaskIntoConstraints() const { return translatesAutoresizingMask_; }
  void setTranslatesAutoresizingMaskIntoConstraints(bool translates);

  // View animations. The stand-in does not interpolate: `animations` runs at once, so what it sets
  // takes its final value straight away; `completion` (may be null) runs on the main queue once
  // `delay` + `duration` seconds have passed on the main loop's clock, with finished YES. Both
  // closures, and what they hold, are kept until then. Each call is recorded for tests.
  static void animateWithDuration(double duration, double delay, UIViewAnimationOptions options,
                                  Closure<void()> animations,
                                  Closure<void(bool finished)> completion);
  static void animateWithDuration(double duration, Closure<void()> animations,
                                  Closure<void(bool finished)> completion);
  static void animateWithDuration(double duration, Closure<void()> animations);
  // The latest animateWithDuration call of the process, and how many there have been.
  static std::optional<UIViewAnimationRecord> lastAnimationForTesting();
  static size_t animationCountForTesting();

  // Runs the layout pass over every view waiting for one (the main loop calls this after a turn).
  static void layoutPass();

 protected:
  // Windows answer true; window() walks up to the nearest one.
  virtual bool isWindow() const { return false; }

 private:
  friend class NSLayoutConstraint;
  friend class UIViewController;
  friend class uikit_layout::LayoutEngine;
  friend void uikit_layout::subtreeMoved(UIView*, UIWindow*, UIWindow*);
  void setSuperview(UIView* superview);
  void sendDidMoveToWindow();

  std::vector<Ref<UIView>> subviews_;
  UIView* superview_ = nullptr;  // cleared by the superview when it lets go of this view
  CGRect frame_;
  RefPtr<UIColor> backgroundColor_;
  CGFloat alpha_ = 1;
  bool hidden_ = false;
  bool userInteractionEnabled_ = true;
  bool needsLayout_ = false;
  bool subtreeNeedsLayout_ = false;  // some descendant needs layout
  std::vector<Ref<UIGestureRecognizer>> gestureRecognizers_;
  RefPtr<UILayoutGuide> layoutMarginsGuide_;
  RefPtr<CALayer> layer_;
  UIViewContentMode contentMode_ = UIViewContentModeScaleToFill;
  bool translatesAutoresizingMask_ = true;
  bool viewControllerRoot_ = false;
  uikit_layout::LayoutNode* layoutNode_ = nullptr;          // the window's layout engine's record
  std::vector<Ref<NSLayoutConstraint>> activeConstraints_;  // whose first item is this view
};
