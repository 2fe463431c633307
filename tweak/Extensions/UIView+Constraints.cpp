#include "Extensions/UIView+Constraints.h"

#include "uikit/NSLayoutConstraint.h"
#include "uikit/UIView.h"

namespace vextor {

namespace {

// The argument as an anchor of the axis `Anchor`, or null when it is not one.
template <class Anchor>
Anchor* anchorOfAxis(NSObject* argument) {
  if (!argument || !argument->isKindOfClass(Anchor::class_())) return nullptr;
  return static_cast<Anchor*>(argument);
}

}  // namespace

void anchorTop(UIView* view, NSObject* top, NSObject* bottom, NSObject* left, NSObject* right,
               double paddingTop, double paddingBottom, double paddingLeft, double paddingRight,
               double width, double height) {
  constantWidth(view, width, height);
  if (auto* anchor = anchorOfAxis<NSLayoutYAxisAnchor>(top))
    view->topAnchor()->constraintEqualToAnchor(anchor, paddingTop)->setActive(true);
  if (auto* anchor = anchorOfAxis<NSLayoutYAxisAnchor>(bottom))
    view->bottomAnchor()->constraintEqualToAnchor(anchor, -paddingBottom)->setActive(true);
  if (auto* anchor = anchorOfAxis<NSLayoutXAxisAnchor>(left))
    view->leftAnchor()->constraintEqualToAnchor(anchor, paddingLeft)->setActive(true);
  if (auto* anchor = anchorOfAxis<NSLayoutXAxisAnchor>(right))
    view->rightAnchor()->constraintEqualToAnchor(anchor, -paddingRight)->setActive(true);
}

void constantWidth(UIView* view, double width, double height) {
  view->setTranslatesAutoresizingMaskIntoConstraints(false);
  if (width != 0) view->widthAnchor()->constraintEqualToConstant(width)->setActive(true);
  if (height != 0) view->heightAnchor()->constraintEqualToConstant(height)->setActive(true);
}

}  // namespace vextor
