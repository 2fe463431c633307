#pragma once
// A block of bytes. Immutable; safe to share between threads.

#include <cstddef>
#include <string>

#include "objc/NSObject.h"

class NSURL;

class NSData : public NSObject {
  OBJC_CLASS_DECL
  // The whole contents of the file a file URL names; null when it cannot be read (missing, a
  // folder, not a file URL).
  static RefPtr<NSData> dataWithContentsOfURL(const NSURL* url);
  static Ref<NSData> dataWithBytes(const void* bytes, size_t length);

  const void* bytes() const { return bytes_.data(); }
  size_t length() const { return bytes_.size(); }

  // Writes the bytes to the file a file URL names, creating or replacing it. With `atomically` NO
  // the file is written in place (a failure midway leaves it partly written); with YES through a
  // temporary file renamed over it, so the file holds either the old or the new bytes. False when
  // it cannot be written.
  bool writeToURL(const NSURL* url, bool atomically) const;

  explicit NSData(std::string bytes = {}) : bytes_(std::move(bytes)) {}

 private:
  std::string bytes_;
};
