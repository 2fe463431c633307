#include "ViewExtensions/UIView+Anchor.h"

#include "uikit/NSLayoutConstraint.h"
#include "uikit/UIView.h"

namespace vextor {

void anchor(UIView* view, NSLayoutYAxisAnchor* top, NSLayoutYAxisAnchor* bottom,
            NSLayoutXAxisAnchor* left, NSLayoutXAxisAnchor* right, CGFloat paddingTop,
            CGFloat paddingBottom, CGFloat paddingLeft, CGFloat paddingRight, CGFloat width,
            CGFloat height) {
  view->setTranslatesAutoresizingMaskIntoConstraints(false);
  if (top) view->topAnchor()->constraintEqualToAnchor(top, paddingTop)->setActive(true);
  if (bottom)
    view->bottomAnchor()->constraintEqualToAnchor(bottom, -paddingBottom)->setActive(true);
  if (left) view->leftAnchor()->constraintEqualToAnchor(left, paddingLeft)->setActive(true);
  if (right) view->rightAnchor()->constraintEqualToAnchor(right, -paddingRight)->setActive(true);
  if (width != 0) view->widthAnchor()->constraintEqualToConstant(width)->setActive(true);
  if (height != 0) view->heightAnchor()->constraintEqualToConstant(height)->setActive(true);
}

}  // namespace vextor
