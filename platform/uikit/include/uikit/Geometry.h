#pragma once
// Points and rectangles, in points.

#include "objc/Encoding.h"

using CGFloat = double;

struct CGPoint {
  CGFloat x = 0, y = 0;
  bool operator==(const CGPoint&) const = default;
};
struct CGSize {
  CGFloat width = 0, height = 0;
  bool operator==(const CGSize&) const = default;
};
struct CGRect {
  CGPoint origin;
  CGSize size;
  bool operator==(const CGRect&) const = default;
  CGFloat minX() const { return origin.x; }
  CGFloat minY() const { return origin.y; }
  CGFloat maxX() const { return origin.x + size.width; }
  CGFloat maxY() const { return origin.y + size.height; }
  CGFloat width() const { return size.width; }
  CGFloat height() const { return size.height; }
};
struct UIEdgeInsets {
  CGFloat top = 0, left = 0, bottom = 0, right = 0;
  bool operator==(const UIEdgeInsets&) const = default;
};

inline constexpr CGRect CGRectZero{};
inline CGRect CGRectMake(CGFloat x, CGFloat y, CGFloat w, CGFloat h) {
  return {{x, y}, {w, h}};
}

template <>
struct objc::StructEncoding<CGPoint> {
  static constexpr const char* value = "{CGPoint=dd}";
};
template <>
struct objc::StructEncoding<CGSize> {
  static constexpr const char* value = "{CGSize=dd}";
};
template <>
struct objc::StructEncoding<CGRect> {
  static constexpr const char* value = "{CGRect={CGPoint=dd}{CGSize=dd}}";
};
