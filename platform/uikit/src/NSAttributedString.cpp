/*
 * Holds a string with one set of attributes for the whole of it. The typed getters go through the
 * by-name lookup and answer null for an attribute that is missing or of another class.
 */
#include "uikit/NSAttributedString.h"

#include "uikit/UIColor.h"
#include "uikit/UIFont.h"

OBJC_DEFINE_CLASS(NSAttributedString, "NSAttributedString", NSObject)

namespace {

// The class check comes before the static_cast, since attributes are stored as plain NSObject.
template <class T>
T* attributeOfKind(const NSAttributedString& text, const char* name) {
  NSObject* value = text.attribute(name);
  return value && value->isKindOfClass(T::class_()) ? static_cast<T*>(value) : nullptr;
}

}  // namespace

NSAttributedString::NSAttributedString(std::string string, Attributes attributes)
    : string_(std::move(string)), attributes_(std::move(attributes)) {}

NSObject* NSAttributedString::attribute(const std::string& name) const {
  auto it = attributes_.find(name);
  return it == attributes_.end() ? nullptr : it->second.get();
}

UIFont* NSAttributedString::font() const {
  return attributeOfKind<UIFont>(*this, NSFontAttributeName);
}

UIColor* NSAttributedString::foregroundColor() const {
  return attributeOfKind<UIColor>(*this, NSForegroundColorAttributeName);
}
