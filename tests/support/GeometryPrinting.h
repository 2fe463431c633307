#pragma once
// GoogleTest prints points, sizes and rectangles as numbers: "{x, y, width, height}".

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
