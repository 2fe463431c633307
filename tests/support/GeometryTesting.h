#pragma once
// Points, sizes and rectangles in tests: GoogleTest prints them as numbers ("{x, y, width,
// height}"), and frames worked out by hand compare within a rounding error.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "uikit/Geometry.h"

inline void PrintTo(const CGPoint& p, std::ostream* os) {
  *os << "{" << p.x << ", " << p.y << "}";
}
inline void PrintTo(const CGSize& s, std::ostream* os) {
  *os << "{" << s.width << ", " << s.height << "}";
}
inline void PrintTo(const CGRect& r, std::ostream* os) {
  *os << "{" << r.minX() << ", " << r.minY() << ", " << r.width() << ", " << r.height() << "}";
}

// Whether every edge of `got` is within 1e-9 of `want`'s.
inline ::testing::AssertionResult framesNear(const CGRect& got, const CGRect& want) {
  const double apart = std::fmax(
      std::fmax(std::fabs(got.minX() - want.minX()), std::fabs(got.minY() - want.minY())),
      std::fmax(std::fabs(got.width() - want.width()), std::fabs(got.height() - want.height())));
  if (apart <= 1e-9) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the frame is " << ::testing::PrintToString(got)
                                       << ", not " << ::testing::PrintToString(want);
}
