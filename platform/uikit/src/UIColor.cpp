/*
 * Represents a colour either as four fixed components or as a provider that picks one for given
 * traits. The component getters, isEqual and hexDescription first go through current(), which
 * resolves a provider against the current trait collection, so a dynamic colour's answers can
 * change with the traits.
 */
#include "uikit/UIColor.h"

#include <cmath>
#include <cstdio>

#include "uikit/UITraitCollection.h"

OBJC_DEFINE_CLASS(UIColor, "UIColor", NSObject)

Ref<UIColor> UIColor::colorWithRGBA(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha) {
  return make<UIColor>(red, green, blue, alpha);
}
Ref<UIColor> UIColor::colorWithWhite(CGFloat white, CGFloat alpha) {
  return make<UIColor>(white, white, white, alpha);
}
Ref<UIColor> UIColor::blackColor() {
  return colorWithWhite(0, 1);
}
Ref<UIColor> UIColor::whiteColor() {
  return colorWithWhite(1, 1);
}
Ref<UIColor> UIColor::clearColor() {
  return colorWithWhite(0, 0);
}

Ref<UIColor> UIColor::colorWithDynamicProvider(UIColorProvider provider) {
  return make<UIColor>(std::move(provider));
}

Ref<UIColor> UIColor::resolvedColorWithTraitCollection(UITraitCollection* traits) const {
  // A fixed colour resolves to itself, not to a copy.
  if (!provider_) return Ref<UIColor>(const_cast<UIColor&>(*this));
  // The provider may return another dynamic colour, so resolving goes on until a fixed one is
  // reached.
  return provider_(traits)->resolvedColorWithTraitCollection(traits);
}

Ref<UIColor> UIColor::current() const {
  if (!provider_) return Ref<UIColor>(const_cast<UIColor&>(*this));
  return resolvedColorWithTraitCollection(UITraitCollection::currentTraitCollection().get());
}

CGFloat UIColor::red() const {
  return current()->red_;
}
CGFloat UIColor::green() const {
  return current()->green_;
}
CGFloat UIColor::blue() const {
  return current()->blue_;
}
CGFloat UIColor::alpha() const {
  return current()->alpha_;
}

bool UIColor::isEqual(const UIColor* other) const {
  if (!other) return false;
  const Ref<UIColor> a = current(), b = other->current();
  // Compared exactly: two colours can share a hex description and still be unequal.
  return a->red_ == b->red_ && a->green_ == b->green_ && a->blue_ == b->blue_ &&
         a->alpha_ == b->alpha_;
}

std::string UIColor::hexDescription() const {
  const Ref<UIColor> c = current();
  // Clamps to 0..1 and rounds to the nearest step: 0.5 gives 127.5, then 128, written 80.
  auto byte = [](CGFloat v) {
    return static_cast<int>(std::lround(std::fmin(1, std::fmax(0, v)) * 255));
  };
  char text[16];
  if (c->alpha_ >= 1)
    std::snprintf(text, sizeof text, "#%02X%02X%02X", byte(c->red_), byte(c->green_),
                  byte(c->blue_));
  else
    std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", byte(c->red_), byte(c->green_),
                  byte(c->blue_), byte(c->alpha_));
  return text;
}
