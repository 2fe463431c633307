#pragma once
// Text as an object, for the places where text travels through a message (a method's argument or
// result). Everywhere else text is a UTF-8 std::string. Immutable; safe to share between threads.

#include <string>

#include "objc/NSObject.h"

class NSString : public NSObject {
  OBJC_CLASS_DECL
  static Ref<NSString> stringWithUTF8String(std::string text);

  const std::string& UTF8String() const { return text_; }
  // The length in UTF-16 code units, as the platform counts it.
  size_t length() const;
  bool isEqualToString(const NSString* other) const;

  explicit NSString(std::string text = {}) : text_(std::move(text)) {}

 private:
  std::string text_;
};
