/*
 * Derives the light or dark interface style from the open device each time it is asked, without
 * caching.
 */
#include "uikit/UITraitCollection.h"

#include "device/Device.h"
#include "uikit/UIView.h"

OBJC_DEFINE_CLASS(UITraitCollection, "UITraitCollection", NSObject)

Ref<UITraitCollection> UITraitCollection::currentTraitCollection() {
  // With no device open there are no settings to read, so the default traits are returned.
  if (!device::Device::isOpen()) return make<UITraitCollection>();
  const device::Device& device = device::Device::current();
  // Below system version 13 the result is light even if the setting says dark.
  const bool dark =
      device.systemVersionAtLeast(13) && device.settings().appearance == device::Appearance::dark;
  return make<UITraitCollection>(dark ? UIUserInterfaceStyleDark : UIUserInterfaceStyleLight);
}

Ref<UITraitCollection> UITraitCollection::traitCollectionWithUserInterfaceStyle(
    UIUserInterfaceStyle style) {
  return make<UITraitCollection>(style);
}

// Views take the device's traits: nothing here overrides them per view or per controller.
Ref<UITraitCollection> UIView::traitCollection() const {
  return UITraitCollection::currentTraitCollection();
}
