#pragma once
// Where views are on screen and whether the user can see them there, for the simulated user's
// eyes and hands.
//
// Frames are turned into window coordinates through the superview chain; a scroll view (a table
// too) shows its subviews, which sit in content coordinates, moved up and left by its content
// offset. What the user sees of a view is what lies inside its visible area: the window's bounds,
// cut by the frame of every scroll view around it, which clips its content.
//
// A view that has no size yet (0 × 0, never laid out) counts as a point at its origin: inside the
// visible area when that point is.
//
// Threading: main thread only.

#include <string>

#include "uikit/Geometry.h"

class UIView;

namespace user {

// The view's frame in the coordinates of its window (of its topmost superview outside a window).
CGRect frameInWindow(const UIView* view);

// The part of the window in which `view` can be seen: the window's bounds cut by the frame of each
// scroll view around it. Empty (zero size) when nothing of it can be seen.
CGRect visibleAreaAround(const UIView* view);

// Whether the user sees `view`: shown (UIView::isVisibleOnScreen) and its frame meets its visible
// area.
bool isInVisibleArea(const UIView* view);

// The area both rectangles cover; zero size where they do not meet.
CGRect rectIntersection(const CGRect& a, const CGRect& b);
// Whether `inner` lies wholly inside `outer`.
bool rectContains(const CGRect& outer, const CGRect& inner);
// Whether the two rectangles share some area (or, for a point-like one, the point lies inside
// the other).
bool rectsMeet(const CGRect& a, const CGRect& b);
// Whether the spans [a0, a1] and [b0, b1] overlap, a span of no length counting as a point.
bool spansOverlap(CGFloat a0, CGFloat a1, CGFloat b0, CGFloat b1);

// A number as screen prints show it: at most 3 decimals, no trailing zeros ("281.25", "0.67").
std::string formatPoints(CGFloat value);
// "(x, y, w × h)".
std::string formatRect(const CGRect& rect);

}  // namespace user
