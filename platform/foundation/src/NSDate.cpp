/*
 * Builds dates from seconds since 1970; the current time keeps its fraction because the duration
 * converts to double.
 */
#include "foundation/NSDate.h"

#include <chrono>

OBJC_DEFINE_CLASS(NSDate, "NSDate", NSObject)

Ref<NSDate> NSDate::date() {
  const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  return make<NSDate>(std::chrono::duration<double>(sinceEpoch).count());
}

Ref<NSDate> NSDate::dateWithTimeIntervalSince1970(double seconds) {
  return make<NSDate>(seconds);
}
