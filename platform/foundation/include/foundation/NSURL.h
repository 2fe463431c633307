#pragma once
// URLs. Immutable; safe to share between threads.

#include <string>
#include <string_view>

#include "objc/NSObject.h"

class NSError;

class NSURL : public NSObject {
  OBJC_CLASS_DECL
  // Null for text that is not a valid URL (characters not allowed in a URL must already be
  // percent-encoded: "invalid url" gives null), as before iOS 17.
  static RefPtr<NSURL> URLWithString(std::string_view text);
  // A file: URL for an absolute or relative path (made absolute against the working folder).
  static Ref<NSURL> fileURLWithPath(const std::string& path);

  const std::string& absoluteString() const { return text_; }
  std::string scheme() const;
  std::string host() const;
  std::string path() const;               // percent-decoded
  std::string lastPathComponent() const;  // percent-decoded; "/" for a root path
  std::string pathExtension() const;      // without the full stop; empty when none
  bool isFileURL() const;
  // "/" is inserted where neither side has one.
  Ref<NSURL> URLByAppendingPathComponent(const std::string& component) const;
  // The root URL of a root path is the root itself.
  Ref<NSURL> URLByDeletingLastPathComponent() const;
  bool isEqual(const NSURL* other) const;

  // Sets a resource value of the file this URL names. Only NSURLNameKey is writable: it renames
  // the item in place. Fails, touching nothing, when the new name is taken or is not a bare name.
  bool setResourceValue(const std::string& value, std::string_view key,
                        RefPtr<NSError>* error) const;

  explicit NSURL(std::string text = {});

 private:
  std::string text_;
};

// A constant, never destroyed.
inline constexpr std::string_view NSURLNameKey = "NSURLNameKey";
