#pragma once
// Colours: fixed ones, and dynamic ones that answer according to a trait collection (iOS 13 and
// later; code meant for earlier systems does not make them). Immutable; safe to share.

#include <string>

#include "objc/Closure.h"
#include "objc/NSObject.h"
#include "uikit/Geometry.h"

class UIColor;
class UITraitCollection;

// Given a trait collection, answers the colour for it, from its traits alone.
using UIColorProvider = Closure<Ref<UIColor>(UITraitCollection*)>;

class UIColor : public NSObject {
  OBJC_CLASS_DECL
  static Ref<UIColor> colorWithRGBA(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha);
  static Ref<UIColor> colorWithWhite(CGFloat white, CGFloat alpha);
  static Ref<UIColor> blackColor();
  static Ref<UIColor> whiteColor();
  static Ref<UIColor> clearColor();
  // A dynamic colour (initWithDynamicProvider:): whatever `provider` answers for the traits it is
  // resolved against.
  static Ref<UIColor> colorWithDynamicProvider(UIColorProvider provider);

  bool isDynamic() const { return static_cast<bool>(provider_); }
  // The fixed colour for `traits`: the provider's answer (itself resolved) for a dynamic colour,
  // the colour itself for a fixed one.
  Ref<UIColor> resolvedColorWithTraitCollection(UITraitCollection* traits) const;

  // Components, comparison and the printed form take a dynamic colour as it resolves for the
  // device's current traits, as it would be drawn now.
  CGFloat red() const;
  CGFloat green() const;
  CGFloat blue() const;
  CGFloat alpha() const;
  bool isEqual(const UIColor* other) const;
  // "#RRGGBB" or "#RRGGBBAA" when not opaque, for screen prints.
  std::string hexDescription() const;

  UIColor() = default;
  UIColor(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha)
      : red_(red), green_(green), blue_(blue), alpha_(alpha) {}
  explicit UIColor(UIColorProvider provider) : provider_(std::move(provider)) {}

 private:
  // The fixed colour this one is drawn as now.
  Ref<UIColor> current() const;

  CGFloat red_ = 0, green_ = 0, blue_ = 0, alpha_ = 1;
  UIColorProvider provider_;  // empty for a fixed colour
};
