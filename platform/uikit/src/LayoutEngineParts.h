#pragma once
// The engine's records of views and constraints, and the boxes anchors are measured on. Internal
// to the library (see LayoutEngine.h).

#include <optional>
#include <string>
#include <vector>

#include "LayoutEngine.h"
#include "uikit/Geometry.h"

namespace uikit_layout {

// A view taking part in the window's layout (the view points at it: UIView::layoutNode_).
struct LayoutNode {
  UIView* view;
  size_t index;  // in LayoutEngine::nodes_
  bool translates = true;
  // Laid out by constraints: its four variables in the layout space. A view that translates its
  // mask has none: its frame (as it was when its constraints were built) stands in them as numbers.
  std::optional<layout::Variable> left, top, width, height;
  CGRect heldFrame;
  // The content of a scroll view, once a constraint relates to it: it starts at the scroll view's
  // own left and top; its size becomes contentSize.
  std::optional<layout::Variable> contentWidth, contentHeight;
  // The intrinsic content size held below required while the view is laid out by constraints;
  // labels that wrap are measured at the width of the last solution.
  CGSize heldIntrinsic{UIViewNoIntrinsicMetric, UIViewNoIntrinsicMetric};
  std::vector<layout::Constraint> intrinsicConstraints;
  bool intrinsicQueued = false;  // intrinsicConstraints not yet in the solver (intrinsicQueue_)
  CGFloat wrapWidth = -1;
  bool pending = false;  // in pendingViews_
  // The constraints naming this view (or its guide), either side.
  std::vector<const NSLayoutConstraint*> entries;
};

// An active constraint handed to the solver.
struct LayoutEngine::Entry {
  Ref<NSLayoutConstraint> constraint;
  UIView* first;
  UIView* second;                            // null for a constant size
  std::optional<layout::Constraint> solved;  // none while broken by a conflict
};

// One axis of a box in the layout space: where it starts and how long it is, each a variable (or
// none) plus a number.
struct LayoutEngine::Span {
  const layout::Variable* start;
  double startOffset;
  const layout::Variable* length;
  double lengthOffset;
};

// Where an item's anchors are measured: a view's frame, a scroll view's content or a guide (the
// view's frame less its margins).
struct LayoutEngine::Box {
  Span x, y;
  UIEdgeInsets inset;
};

// What an anchor stands for: up to two variables times their coefficients, plus a number. Kept
// apart from layout::Expression so that measuring an anchor allocates nothing.
struct LayoutEngine::AnchorTerm {
  const layout::Variable* variables[2];
  double coefficients[2];
  int count;
  double constant;
};

// The margins of the layout-margins guide of `view`, given the screen's safe area.
UIEdgeInsets marginsOf(const UIView* view, const UIEdgeInsets& safeArea);
// The screen's safe area (all 0 before iOS 11).
UIEdgeInsets safeAreaInsets();
// What the system's own bars cover at the screen's edges, where a navigation bar and the content
// under it must not go: the safe area, and before iOS 11 (no safe area) the status bar.
UIEdgeInsets systemBarInsets();
// The height of a label's text wrapped at `width`; its intrinsic height where the width is not
// positive.
CGFloat wrappedHeight(UIView* label, CGFloat width);

}  // namespace uikit_layout
