#include "uikit/UIFont.h"

#include <algorithm>

#include "device/Device.h"

OBJC_DEFINE_CLASS(UIFont, "UIFont", NSObject)

RefPtr<UIFont> UIFont::fontWithName(const std::string& name, CGFloat size) {
  const std::vector<std::string> fonts = device::Device::current().settings().fonts;
  if (std::find(fonts.begin(), fonts.end(), name) == fonts.end()) return nullptr;
  return make<UIFont>(name, size);
}

// The system font's names are private to the system; these are the ones it reports.
Ref<UIFont> UIFont::systemFontOfSize(CGFloat size) {
  return make<UIFont>(".SFUI-Regular", size);
}
Ref<UIFont> UIFont::boldSystemFontOfSize(CGFloat size) {
  return make<UIFont>(".SFUI-Semibold", size);
}
