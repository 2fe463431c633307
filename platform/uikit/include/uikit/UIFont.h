#pragma once
// Fonts: a name and a size. Immutable; safe to share.

#include <string>

#include "objc/NSObject.h"
#include "uikit/Geometry.h"

class UIFont : public NSObject {
  OBJC_CLASS_DECL
  // The font `name` at `size` points; null when the device has no font of that name (the device's
  // font list: names of fonts an app bundles, such as "SanFranciscoText-Regular", are not on it).
  static RefPtr<UIFont> fontWithName(const std::string& name, CGFloat size);
  // The system font, regular or bold; always there.
  static Ref<UIFont> systemFontOfSize(CGFloat size);
  static Ref<UIFont> boldSystemFontOfSize(CGFloat size);

  const std::string& fontName() const { return name_; }
  CGFloat pointSize() const { return pointSize_; }

  UIFont(std::string name, CGFloat pointSize) : name_(std::move(name)), pointSize_(pointSize) {}

 private:
  std::string name_;
  CGFloat pointSize_;
};
