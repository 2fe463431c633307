#pragma once
// The engine's records of views and constraints, and the boxes anchors are measured on. Internal
// to the library (see LayoutEngine.h).

#include <optional>
#include <string>
#include <vector>

#include "LayoutEngine.h"
#include "uikit/Geometry.h"

namespace uikit_layout {

// A view taking part in the window's layout.
struct LayoutEngine::Node {
  UIView* view;
  layout::Variable left, top, width, height;
  // The content of a scroll view, once a constraint relates to it: it starts at the scroll view's
  // own left and top; its size becomes contentSize.
  std::optional<layout::Variable> contentWidth, contentHeight;
  // The frame held as required constraints while the view translates its mask.
  bool translates = true;
  std::optional<CGRect> heldFrame;
  std::vector<layout::Constraint> frameConstraints;
  // The intrinsic content size held below required while the view is laid out by constraints;
  // labels that wrap are measured at the width of the last solution.
  CGSize heldIntrinsic{UIViewNoIntrinsicMetric, UIViewNoIntrinsicMetric};
  std::vector<layout::Constraint> intrinsicConstraints;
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

// Where an item's anchors are measured: a view's frame, a scroll view's content or a guide, as
// variables and the insets taken off them (a guide's margins).
struct LayoutEngine::Box {
  const layout::Variable *left, *top, *width, *height;
  UIEdgeInsets inset;
};

// A required constraint, or one at `priority` (1 to 1000).
inline layout::Constraint equal(const layout::Expression& lhs, const layout::Expression& rhs,
                                float priority = layout::required) {
  return layout::Constraint(lhs, layout::Relation::equal, rhs, priority);
}

// The margins of the layout-margins guide of `view`, as the device gives them.
UIEdgeInsets marginsOf(const UIView* view);
// The screen's safe area (all 0 before iOS 11).
UIEdgeInsets safeAreaInsets();
// The height of a label's text wrapped at `width`; its intrinsic height where the width is not
// positive.
CGFloat wrappedHeight(UIView* label, CGFloat width);

}  // namespace uikit_layout
