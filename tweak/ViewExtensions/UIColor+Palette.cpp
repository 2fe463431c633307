#include "ViewExtensions/UIColor+Palette.h"

#include "uikit/UIApplication.h"
#include "uikit/UIColor.h"
#include "uikit/UITraitCollection.h"

namespace vextor {

namespace {

using MakeColor = Ref<UIColor> (*)();

// From iOS 13 a colour that answers `dark` or `light` for the traits it is resolved against;
// before, the light one (those systems have no dark appearance).
Ref<UIColor> dynamicColor(MakeColor dark, MakeColor light) {
  if (!systemVersionAtLeast(13, 0)) return light();
  return UIColor::colorWithDynamicProvider([dark, light](UITraitCollection* traits) {
    const bool isDark = traits && traits->userInterfaceStyle() == UIUserInterfaceStyleDark;
    return isDark ? dark() : light();
  });
}

Ref<UIColor> opaque(CGFloat red, CGFloat green, CGFloat blue) {
  return UIColor::colorWithRGBA(red, green, blue, 1.0);
}

}  // namespace

Ref<UIColor> dynamicBackgroundColor() {
  return dynamicColor([] { return opaque(0, 0, 0); }, &UIColor::whiteColor);
}

Ref<UIColor> dynamicTextColor() {
  return dynamicColor(&UIColor::whiteColor, &UIColor::blackColor);
}

Ref<UIColor> dynamicFooterColor() {
  return dynamicColor([] { return opaque(0.14, 0.15, 0.15); },
                      [] { return opaque(0.85, 0.86, 0.86); });
}

Ref<UIColor> dynamicCellBackgroundColor() {
  return dynamicColor([] { return rgb(25, 28, 30); }, &UIColor::whiteColor);
}

Ref<UIColor> dynamicTableBackgroundColor() {
  return dynamicColor(&UIColor::blackColor, [] { return rgb(242, 242, 247); });
}

Ref<UIColor> rgb(CGFloat red, CGFloat green, CGFloat blue) {
  return opaque(red / 255.0, green / 255.0, blue / 255.0);
}

Ref<UIColor> disabledBlue() {
  return rgb(28, 74, 119);
}

Ref<UIColor> activeBlue() {
  return rgb(63, 148, 238);
}

Ref<UIColor> mainBlue() {
  return rgb(0, 122, 255);
}

}  // namespace vextor
