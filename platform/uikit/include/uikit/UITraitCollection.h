#pragma once
// Trait collections: the environment a view is shown in, here its light or dark appearance.
// Immutable; safe to share.

#include "objc/NSObject.h"

// The platform's values.
enum UIUserInterfaceStyle : long long {
  UIUserInterfaceStyleUnspecified = 0,
  UIUserInterfaceStyleLight = 1,
  UIUserInterfaceStyleDark = 2,
};

class UITraitCollection : public NSObject {
  OBJC_CLASS_DECL
  // The traits of the device as it is now: its appearance, light or dark. A system before iOS 13
  // has no dark appearance and answers light. Unspecified when no device is open.
  static Ref<UITraitCollection> currentTraitCollection();
  static Ref<UITraitCollection> traitCollectionWithUserInterfaceStyle(UIUserInterfaceStyle style);

  UIUserInterfaceStyle userInterfaceStyle() const { return style_; }

  explicit UITraitCollection(UIUserInterfaceStyle style = UIUserInterfaceStyleUnspecified)
      : style_(style) {}

 private:
  UIUserInterfaceStyle style_;
};
