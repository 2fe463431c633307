#pragma once
// Text with attributes, such as its font and colour. The stand-in keeps one set of attributes for
// the whole text (the form made with initWithString:attributes:); it has no ranges. Immutable;
// safe to share.

#include <map>
#include <string>

#include "objc/NSObject.h"
#include "objc/Ref.h"

class UIColor;
class UIFont;

// Attribute names (the platform's values).
inline constexpr const char* NSFontAttributeName = "NSFont";              // a UIFont
inline constexpr const char* NSForegroundColorAttributeName = "NSColor";  // a UIColor

class NSAttributedString : public NSObject {
  OBJC_CLASS_DECL
  // Attribute values by name.
  using Attributes = std::map<std::string, Ref<NSObject>>;

  // initWithString:attributes:; the attributes apply to the whole text.
  explicit NSAttributedString(std::string string, Attributes attributes = {});

  // The text, in UTF-8.
  const std::string& string() const { return string_; }
  const Attributes& attributes() const { return attributes_; }
  // The value of the attribute `name`; null when the text has none.
  NSObject* attribute(const std::string& name) const;
  // The font and foreground colour attributes; null when absent or of another kind.
  UIFont* font() const;
  UIColor* foregroundColor() const;

 private:
  const std::string string_;
  const Attributes attributes_;
};
