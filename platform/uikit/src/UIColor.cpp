#include "uikit/UIColor.h"

#include <cmath>
#include <cstdio>

OBJC_DEFINE_CLASS(UIColor, "UIColor", NSObject)

Ref<UIColor> UIColor::colorWithRGBA(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha) {
  return make<UIColor>(red, green, blue, alpha);
}
Ref<UIColor> UIColor::colorWithWhite(CGFloat white, CGFloat alpha) {
  return make<UIColor>(white, white, white, alpha);
}
Ref<UIColor> UIColor::blackColor() { return colorWithWhite(0, 1); }
Ref<UIColor> UIColor::whiteColor() { return colorWithWhite(1, 1); }
Ref<UIColor> UIColor::clearColor() { return colorWithWhite(0, 0); }

bool UIColor::isEqual(const UIColor* other) const {
  return other && red_ == other->red_ && green_ == other->green_ && blue_ == other->blue_ &&
         alpha_ == other->alpha_;
}

std::string UIColor::hexDescription() const {
  auto byte = [](CGFloat v) { return static_cast<int>(std::lround(std::fmin(1, std::fmax(0, v)) * 255)); };
  char text[16];
  if (alpha_ >= 1)
    std::snprintf(text, sizeof text, "#%02X%02X%02X", byte(red_), byte(green_), byte(blue_));
  else
    std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", byte(red_), byte(green_), byte(blue_), byte(alpha_));
  return text;
}
