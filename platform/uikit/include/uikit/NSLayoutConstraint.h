#pragma once
// Layout anchors and constraints: what views are placed with in code.
//
// The stand-in keeps the constraints as the platform makes them (their items, anchors, constant,
// priority and whether they are active) so that code and tests can read them back, and solves the
// active ones of each window in the layout pass (and in layoutIfNeeded): every view that does not
// translate its autoresizing mask gets its frame from the solution, a view that does keeps its
// frame, which holds as required constraints. What is solved: equalities between anchors of one
// axis class, with constants and priorities, at any depth and across branches of the window's
// tree; the layout-margins guide; intrinsic content sizes below required (content hugging 250,
// compression resistance 750), labels of several lines wrapping at the width the constraints give
// them; and, for constraints between a scroll view's edges and views inside it, the scroll view's
// content, whose size becomes its contentSize. A dimension nothing fixes stays 0. Conflicting
// required constraints are logged ("Unable to simultaneously satisfy constraints.") and one of them
// is left out. Leading and trailing are left and right (the device's language runs left to right).
//
// Threading: main thread only.

#include <string>
#include <vector>

#include "objc/NSObject.h"
#include "uikit/Geometry.h"

class NSLayoutAnchor;
class UIView;
namespace uikit_layout {
class LayoutEngine;
}

// Which edge or size of an item an anchor stands for.
enum class NSLayoutAttribute {
  left,
  right,
  top,
  bottom,
  leading,
  trailing,
  width,
  height,
  centerX,
  centerY
};

class NSLayoutConstraint : public NSObject {
  OBJC_CLASS_DECL
  // Activation adds the constraint to the active ones of its first item (kept by that view or
  // layout guide); deactivation removes it. Both take effect at once.
  bool isActive() const { return active_; }
  void setActive(bool active);

  // The anchors it relates; `second` is null for a constant size.
  NSLayoutAnchor* firstAnchor() const { return first_.get(); }
  NSLayoutAnchor* secondAnchor() const { return second_.get(); }
  CGFloat constant() const { return constant_; }
  float priority() const { return priority_; }  // 1000, required, unless changed
  void setPriority(float priority) { priority_ = priority; }
  const std::string& identifier() const { return identifier_; }
  // A readable text, as the conflict report lists it:
  // "<NSLayoutConstraint UILabel:0x….left == UIView:0x….left + 16>".
  std::string description() const;

  NSLayoutConstraint(Ref<NSLayoutAnchor> first, RefPtr<NSLayoutAnchor> second, CGFloat constant);

  // Every active constraint whose first anchor belongs to `item` (a view or a layout guide), oldest
  // activation first.
  static std::vector<Ref<NSLayoutConstraint>> activeConstraintsOf(const NSObject* item);

 private:
  // The list the item keeps its active constraints in; null for an item of another kind.
  static std::vector<Ref<NSLayoutConstraint>>* activeListOf(NSObject* item);

  Ref<NSLayoutAnchor> first_;
  RefPtr<NSLayoutAnchor> second_;
  CGFloat constant_;
  float priority_ = 1000;
  std::string identifier_;
  bool active_ = false;
};

// An anchor of an item (a view or a layout guide). The item is not held: anchors are made on
// demand by the item and hold it weakly.
class NSLayoutAnchor : public NSObject {
  OBJC_CLASS_DECL
  NSLayoutAttribute attribute() const { return attribute_; }
  // The view or layout guide the anchor belongs to; null once it is gone.
  RefPtr<NSObject> item() const { return item_.lock(); }

  // A new inactive constraint: this anchor equal to `other` plus `constant`. Both anchors must
  // be of one axis class (x-axis, y-axis or dimension) and `other` must not be null: anything
  // else is a programming error that stops the process, as the device raises an exception.
  Ref<NSLayoutConstraint> constraintEqualToAnchor(NSLayoutAnchor* other, CGFloat constant = 0);

  NSLayoutAnchor(NSObject* item, NSLayoutAttribute attribute);

 private:
  // The one-argument message form, constraintEqualToAnchor:.
  Ref<NSLayoutConstraint> constraintEqualToAnchorByMessage(NSLayoutAnchor* other) {
    return constraintEqualToAnchor(other);
  }

  WeakRef<NSObject> item_;
  NSLayoutAttribute attribute_;
};

class NSLayoutXAxisAnchor : public NSLayoutAnchor {
  OBJC_CLASS_DECL
  using NSLayoutAnchor::NSLayoutAnchor;
};

class NSLayoutYAxisAnchor : public NSLayoutAnchor {
  OBJC_CLASS_DECL
  using NSLayoutAnchor::NSLayoutAnchor;
};

class NSLayoutDimension : public NSLayoutAnchor {
  OBJC_CLASS_DECL
  using NSLayoutAnchor::NSLayoutAnchor;
  // A new inactive constraint: this size equal to `constant`.
  Ref<NSLayoutConstraint> constraintEqualToConstant(CGFloat constant);
};

// A rectangle in a view's layout that is not a view (the view's layout-margins guide). Held by its
// view; its anchors hold it weakly.
class UILayoutGuide : public NSObject {
  OBJC_CLASS_DECL
  UIView* owningView() const { return owningView_; }
  Ref<NSLayoutXAxisAnchor> leftAnchor();
  Ref<NSLayoutXAxisAnchor> rightAnchor();
  Ref<NSLayoutXAxisAnchor> leadingAnchor();
  Ref<NSLayoutXAxisAnchor> trailingAnchor();
  Ref<NSLayoutYAxisAnchor> topAnchor();
  Ref<NSLayoutYAxisAnchor> bottomAnchor();
  Ref<NSLayoutXAxisAnchor> centerXAnchor();
  Ref<NSLayoutYAxisAnchor> centerYAnchor();
  Ref<NSLayoutDimension> widthAnchor();
  Ref<NSLayoutDimension> heightAnchor();

  explicit UILayoutGuide(UIView* owningView = nullptr) : owningView_(owningView) {}

 private:
  friend class UIView;
  friend class NSLayoutConstraint;
  friend class uikit_layout::LayoutEngine;
  UIView* owningView_;                                      // cleared by the view when it goes
  std::vector<Ref<NSLayoutConstraint>> activeConstraints_;  // whose first item is this guide
};

// On UIView (declared in UIView.h, made on each call, holding the view weakly):
//   Ref<NSLayoutXAxisAnchor> leftAnchor(), rightAnchor(), leadingAnchor(), trailingAnchor(),
//                            centerXAnchor();
//   Ref<NSLayoutYAxisAnchor> topAnchor(), bottomAnchor(), centerYAnchor();
//   Ref<NSLayoutDimension>   widthAnchor(), heightAnchor();
//   UILayoutGuide*           layoutMarginsGuide();   // made on first use, held by the view
//   bool translatesAutoresizingMaskIntoConstraints() const;  // YES for a new view
//   void setTranslatesAutoresizingMaskIntoConstraints(bool);
