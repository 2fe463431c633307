#pragma once
// Colours. Immutable; safe to share.

#include <string>

#include "objc/NSObject.h"
#include "uikit/Geometry.h"

class UIColor : public NSObject {
  OBJC_CLASS_DECL
  static Ref<UIColor> colorWithRGBA(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha);
  static Ref<UIColor> colorWithWhite(CGFloat white, CGFloat alpha);
  static Ref<UIColor> blackColor();
  static Ref<UIColor> whiteColor();
  static Ref<UIColor> clearColor();

  CGFloat red() const { return red_; }
  CGFloat green() const { return green_; }
  CGFloat blue() const { return blue_; }
  CGFloat alpha() const { return alpha_; }
  bool isEqual(const UIColor* other) const;
  // "#RRGGBB" or "#RRGGBBAA" when not opaque, for screen prints.
  std::string hexDescription() const;

  UIColor() = default;
  UIColor(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha)
      : red_(red), green_(green), blue_(blue), alpha_(alpha) {}

 private:
  CGFloat red_ = 0, green_ = 0, blue_ = 0, alpha_ = 1;
};
