#pragma once
// Placing a view with layout anchors in one call: the edges the caller gives, inset by their
// paddings, and fixed sizes. Main thread only.

#include "uikit/Geometry.h"

class NSLayoutXAxisAnchor;
class NSLayoutYAxisAnchor;
class UIView;

namespace vextor {

// Turns the view's autoresizing-mask translation off (always, first), then makes and activates at
// once, in this order: top = `top` + paddingTop, bottom = `bottom` - paddingBottom, left = `left` +
// paddingLeft, right = `right` - paddingRight, width = `width`, height = `height`. A null anchor
// skips its edge and a size of exactly 0 skips its size; paddings are insets, so positive bottom
// and right paddings move the edges inward. The edges are the absolute left and right, which do
// not mirror for right-to-left text. No constraint is kept or returned.
void anchor(UIView* view, NSLayoutYAxisAnchor* top, NSLayoutYAxisAnchor* bottom,
            NSLayoutXAxisAnchor* left, NSLayoutXAxisAnchor* right, CGFloat paddingTop,
            CGFloat paddingBottom, CGFloat paddingLeft, CGFloat paddingRight, CGFloat width,
            CGFloat height);

}  // namespace vextor
