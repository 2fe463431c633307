#include "foundation/NSString.h"

OBJC_DEFINE_CLASS(NSString, "NSString", NSObject)

Ref<NSString> NSString::stringWithUTF8String(std::string text) {
  return make<NSString>(std::move(text));
}

size_t NSString::length() const {
  size_t units = 0;
  for (size_t i = 0; i < text_.size();) {
    const unsigned char lead = static_cast<unsigned char>(text_[i]);
    const size_t bytes = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    units += bytes == 4 ? 2 : 1;  // characters beyond the basic plane take a surrogate pair
    i += bytes;
  }
  return units;
}

bool NSString::isEqualToString(const NSString* other) const {
  return other && other->text_ == text_;
}
