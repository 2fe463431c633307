#pragma once
// The long press, a continuous gesture: it begins once the finger has been held down for
// minimumPressDuration on the main loop's clock, and ends when the finger lifts; a press lifted
// earlier never begins and fails (the base class's lift). The simulated finger does not move, so
// `changed` is never entered and allowableMovement is kept only as a setting.
//
// Threading: main thread only (asserted in debug builds).

#include "uikit/Geometry.h"
#include "uikit/UIGestureRecognizer.h"

class UILongPressGestureRecognizer : public UIGestureRecognizer {
  OBJC_CLASS_DECL
  UILongPressGestureRecognizer() = default;
  // initWithTarget:action:; the target is not retained.
  UILongPressGestureRecognizer(NSObject* target, SEL action)
      : UIGestureRecognizer(target, action) {}

  // In seconds. Defaults to 0.5.
  double minimumPressDuration() const { return minimumPressDuration_; }
  void setMinimumPressDuration(double seconds) { minimumPressDuration_ = seconds; }
  // In points. Defaults to 10.
  CGFloat allowableMovement() const { return allowableMovement_; }
  void setAllowableMovement(CGFloat points) { allowableMovement_ = points; }

  void touchesBegan(UITouch* touch) override;

 private:
  // The press has lasted the minimum duration.
  void pressHeld(UITouch* touch);

  double minimumPressDuration_ = 0.5;
  CGFloat allowableMovement_ = 10;
};
