#pragma once
// The constraint helpers of the feature pages: placing a view from anchors handed over as plain
// objects, each checked for its axis before use, and fixing a view's size. Main thread only.

#include "uikit/Geometry.h"

class NSObject;
class UIView;

namespace vextor {

// Fixes the size first (constantWidth), then makes and activates top = `top` + paddingTop, bottom
// = `bottom` - paddingBottom, left = `left` + paddingLeft, right = `right` - paddingRight. An edge
// whose argument is null or not an anchor of the matching axis (a vertical anchor for top and
// bottom, a horizontal one for left and right) is skipped without a report.
void anchorTop(UIView* view, NSObject* top, NSObject* bottom, NSObject* left, NSObject* right,
               double paddingTop, double paddingBottom, double paddingLeft, double paddingRight,
               double width, double height);

// Turns the view's autoresizing-mask translation off, then makes and activates a width and a
// height constraint, each only when its size is not exactly 0.
void constantWidth(UIView* view, double width, double height);

}  // namespace vextor
