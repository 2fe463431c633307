#pragma once
// A moment in time, on the system's real clock. Immutable; safe to share between threads.

#include "objc/NSObject.h"

class NSDate : public NSObject {
  OBJC_CLASS_DECL
  // Now.
  static Ref<NSDate> date();
  static Ref<NSDate> dateWithTimeIntervalSince1970(double seconds);

  // Seconds since 1970-01-01 00:00:00 UTC.
  double timeIntervalSince1970() const { return secondsSince1970_; }

  explicit NSDate(double secondsSince1970 = 0) : secondsSince1970_(secondsSince1970) {}

 private:
  double secondsSince1970_;
};
