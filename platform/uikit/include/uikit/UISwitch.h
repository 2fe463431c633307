#pragma once
// Switches: an on/off control. Setting the value in code sends nothing; the user's flip (see the
// simulated user) changes it and sends UIControlEventValueChanged.
//
// Sent by message so that subclasses and hooks see them: `isOn`, `setOn:animated:`.
//
// Threading: main thread only (asserted in debug builds).

#include "objc/Ref.h"
#include "uikit/UIColor.h"
#include "uikit/UIControl.h"

class UISwitch : public UIControl {
  OBJC_CLASS_DECL
  // 51 by 31 points, the switch's fixed size; off.
  UISwitch();

  bool isOn() const { return on_; }
  void setOn(bool on, bool animated);
  // Whether the last setOn:animated: asked for animation. Nothing is drawn, so this is only
  // recorded, for tests; NO before any.
  bool lastSetAnimated() const { return lastSetAnimated_; }
  // The colour of the track when on; null for the system's.
  UIColor* onTintColor() const { return onTintColor_.get(); }
  void setOnTintColor(UIColor* color) { onTintColor_ = color; }

  // 51 × 31, the switch's fixed size.
  CGSize intrinsicContentSize() const override { return {51, 31}; }

 private:
  bool on_ = false;
  bool lastSetAnimated_ = false;
  RefPtr<UIColor> onTintColor_;
};
