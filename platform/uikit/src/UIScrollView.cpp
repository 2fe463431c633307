/*
 * Stores the scroll position and asks for a new layout when it changes.
 */
#include "uikit/UIScrollView.h"

#include <algorithm>

#include "dispatch/MainLoop.h"

OBJC_DEFINE_CLASS(UIScrollView, "UIScrollView", UIView)

void UIScrollView::setContentOffset(CGPoint offset) {
  dispatch::assertMainThread("-[UIScrollView setContentOffset:]");
  if (offset == contentOffset_) return;
  contentOffset_ = offset;
  setNeedsLayout();
}

CGFloat UIScrollView::maximumVerticalOffset() const {
  // Content 300 high in a frame 500 high gives 0, not -200.
  return std::max<CGFloat>(0, contentSize_.height - frame().height());
}
