/*
 * Works out where a view lies in its window and how much of the screen the scroll views around it
 * leave in sight, and formats numbers and rectangles for printing. frameInWindow and
 * contentOriginInWindow call each other, one step per superview, until they reach the window or a
 * view without a superview. isInVisibleArea then tests that frame against the window's bounds cut
 * down by each enclosing scroll view.
 */
#include "user/OnScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "uikit/UIScrollView.h"
#include "uikit/UIView.h"
#include "uikit/UIWindow.h"

namespace user {

namespace {

// Where the content of `view` starts in window coordinates: its own origin there (the window's is
// the screen's), moved by its content offset when it scrolls.
CGPoint contentOriginInWindow(const UIView* view) {
  CGPoint origin =
      view == static_cast<const UIView*>(view->window()) ? CGPoint{} : frameInWindow(view).origin;
  if (auto* scroll = dynamic_cast<const UIScrollView*>(view)) {
    // A view at y 300 in a scroll view at y 64 that is scrolled by 100 lands at 64 - 100 + 300 =
    // 264.
    origin.x -= scroll->contentOffset().x;
    origin.y -= scroll->contentOffset().y;
  }
  return origin;
}

}  // namespace

CGRect rectIntersection(const CGRect& a, const CGRect& b) {
  const CGFloat x0 = std::max(a.minX(), b.minX()), y0 = std::max(a.minY(), b.minY());
  const CGFloat x1 = std::min(a.maxX(), b.maxX()), y1 = std::min(a.maxY(), b.maxY());
  if (x1 <= x0 || y1 <= y0) return {{x0, y0}, {0, 0}};
  return {{x0, y0}, {x1 - x0, y1 - y0}};
}

CGRect frameInWindow(const UIView* view) {
  CGRect frame = view->frame();
  if (!view->superview()) return frame;
  const CGPoint origin = contentOriginInWindow(view->superview());
  frame.origin = {origin.x + frame.origin.x, origin.y + frame.origin.y};
  return frame;
}

CGRect visibleAreaAround(const UIView* view) {
  const UIWindow* window = view->window();
  CGRect area = window ? window->bounds() : CGRect{{-1e9, -1e9}, {2e9, 2e9}};
  for (const UIView* v = view->superview(); v; v = v->superview())
    if (dynamic_cast<const UIScrollView*>(v) && v != static_cast<const UIView*>(window))
      area = rectIntersection(area, frameInWindow(v));
  return area;
}

bool isInVisibleArea(const UIView* view) {
  if (!view->isVisibleOnScreen()) return false;
  const CGRect area = visibleAreaAround(view);
  return area.width() > 0 && area.height() > 0 && rectsMeet(area, frameInWindow(view));
}

// Spans are half-open, so 0 to 10 and 10 to 20 do not meet. An empty span counts as a point: one
// at 10 meets 10 to 20 but not 0 to 10.
bool spansOverlap(CGFloat a0, CGFloat a1, CGFloat b0, CGFloat b1) {
  if (a1 <= a0 && b1 <= b0) return a0 == b0;
  if (a1 <= a0) return b0 <= a0 && a0 < b1;
  if (b1 <= b0) return a0 <= b0 && b0 < a1;
  return a0 < b1 && b0 < a1;
}

bool rectsMeet(const CGRect& a, const CGRect& b) {
  return spansOverlap(a.minX(), a.maxX(), b.minX(), b.maxX()) &&
         spansOverlap(a.minY(), a.maxY(), b.minY(), b.maxY());
}

bool rectContains(const CGRect& outer, const CGRect& inner) {
  return inner.minX() >= outer.minX() && inner.minY() >= outer.minY() &&
         inner.maxX() <= outer.maxX() && inner.maxY() <= outer.maxY() && rectsMeet(outer, inner);
}

std::string formatPoints(CGFloat value) {
  char text[64];
  const double rounded = std::round(value * 1000) / 1000;
  // Rounding -0.0004 gives negative zero, which would print with a minus sign.
  std::snprintf(text, sizeof text, "%.3f", rounded == 0 ? 0.0 : rounded);
  std::string out = text;
  // The decimal point stops the erasing: "100.000" becomes "100." and then "100", "12.500" becomes
  // "12.5".
  out.erase(out.find_last_not_of('0') + 1);
  if (out.back() == '.') out.pop_back();
  return out;
}

std::string formatRect(const CGRect& rect) {
  return "(" + formatPoints(rect.minX()) + ", " + formatPoints(rect.minY()) + ", " +
         formatPoints(rect.width()) + " \u00D7 " + formatPoints(rect.height()) + ")";
}

}  // namespace user
