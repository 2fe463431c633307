/*
 * Makes equality constraints between the anchors of views and layout guides and keeps the active
 * ones. An anchor getter makes a fresh anchor for an item and attribute, the anchor makes a
 * constraint, and setActive files it in the list of the first anchor's item and tells the layout
 * engine. That list holds strong references, so an active constraint lives on without its maker.
 * Making, activating and deactivating constraints belong to the main thread.
 */
#include "uikit/NSLayoutConstraint.h"

#include <algorithm>
#include <cstdio>

#include "ControllerSupport.h"
#include "LayoutEngine.h"
#include "dispatch/MainLoop.h"
#include "uikit/UIView.h"

OBJC_DEFINE_CLASS(NSLayoutConstraint, "NSLayoutConstraint", NSObject,
                  objc::method<&NSLayoutConstraint::isActive>("isActive"),
                  objc::method<&NSLayoutConstraint::setActive>("setActive:"),
                  objc::method<&NSLayoutConstraint::constant>("constant"))
OBJC_DEFINE_CLASS(
    NSLayoutAnchor, "NSLayoutAnchor", NSObject,
    objc::method<&NSLayoutAnchor::constraintEqualToAnchorByMessage>("constraintEqualToAnchor:"),
    objc::method<&NSLayoutAnchor::constraintEqualToAnchor>("constraintEqualToAnchor:constant:"))
OBJC_DEFINE_CLASS(NSLayoutXAxisAnchor, "NSLayoutXAxisAnchor", NSLayoutAnchor)
OBJC_DEFINE_CLASS(NSLayoutYAxisAnchor, "NSLayoutYAxisAnchor", NSLayoutAnchor)
OBJC_DEFINE_CLASS(
    NSLayoutDimension, "NSLayoutDimension", NSLayoutAnchor,
    objc::method<&NSLayoutDimension::constraintEqualToConstant>("constraintEqualToConstant:"))
OBJC_DEFINE_CLASS(UILayoutGuide, "UILayoutGuide", NSObject)

namespace {

// Anchors may be paired only within one of these groups. Width and height share a group, so a
// width can be tied to a height; left can be tied to leading, but not to top.
enum class Axis { horizontal, vertical, size };

Axis axisOf(NSLayoutAttribute attribute) {
  // No default case, so that a compiler can warn when an attribute is added without an axis.
  switch (attribute) {
    case NSLayoutAttribute::left:
    case NSLayoutAttribute::right:
    case NSLayoutAttribute::leading:
    case NSLayoutAttribute::trailing:
    case NSLayoutAttribute::centerX:
      return Axis::horizontal;
    case NSLayoutAttribute::top:
    case NSLayoutAttribute::bottom:
    case NSLayoutAttribute::centerY:
      return Axis::vertical;
    case NSLayoutAttribute::width:
    case NSLayoutAttribute::height:
      break;
  }
  return Axis::size;
}

}  // namespace

// ---- constraints

NSLayoutConstraint::NSLayoutConstraint(Ref<NSLayoutAnchor> first, RefPtr<NSLayoutAnchor> second,
                                       CGFloat constant)
    : first_(std::move(first)), second_(std::move(second)), constant_(constant) {}

// Points into the item itself, so the result is valid only while the item lives. An item that is
// neither a view nor a layout guide has no list and gives null.
std::vector<Ref<NSLayoutConstraint>>* NSLayoutConstraint::activeListOf(NSObject* item) {
  if (item->isKindOfClass(UIView::class_())) return &static_cast<UIView*>(item)->activeConstraints_;
  if (item->isKindOfClass(UILayoutGuide::class_()))
    return &static_cast<UILayoutGuide*>(item)->activeConstraints_;
  return nullptr;
}

void NSLayoutConstraint::setActive(bool active) {
  dispatch::assertMainThread("-[NSLayoutConstraint setActive:]");
  // Without this check a second activation would put the constraint in the list twice, and one
  // deactivation would take out just one of the entries.
  if (active == active_) return;
  active_ = active;
  // An item that is gone keeps no list; the flag alone changes.
  RefPtr<NSObject> item = first_->item();
  std::vector<Ref<NSLayoutConstraint>>* list = item ? activeListOf(item.get()) : nullptr;
  if (!list) return;
  Ref<NSLayoutConstraint> keep(*this);  // the list may hold the last reference
  if (active) {
    list->emplace_back(*this);
  } else {
    // Found by identity: two constraints with equal anchors and constants are separate entries.
    auto it = std::find_if(list->begin(), list->end(),
                           [&](const Ref<NSLayoutConstraint>& c) { return c.get() == this; });
    if (it != list->end()) list->erase(it);
  }
  // Told after the list has changed, so the engine finds the new set if it reads the list.
  uikit_layout::activationChanged(this, active);
}

std::string NSLayoutConstraint::description() const {
  // Indexed by the numeric value of NSLayoutAttribute, so the order here must follow the enum's.
  static const char* const names[] = {"left",     "right", "top",    "bottom",  "leading",
                                      "trailing", "width", "height", "centerX", "centerY"};
  auto side = [](const NSLayoutAnchor* anchor) {
    RefPtr<NSObject> item = anchor->item();
    char address[32];
    std::snprintf(address, sizeof address, "%p", static_cast<const void*>(item.get()));
    const std::string owner =
        item ? class_getName(item->isa()) + std::string(":") + address : std::string("(gone)");
    return owner + "." + names[static_cast<int>(anchor->attribute())];
  };
  char constant[64];
  // Adding 0.0 turns a negative zero into plain zero, so a zero constant is never written as "-0".
  std::snprintf(constant, sizeof constant, "%g", constant_ + 0.0);
  std::string text = "<NSLayoutConstraint " + side(first_.get()) + " == ";
  // After a second anchor the constant is left out when zero and otherwise keeps its own sign: -8
  // gives " + -8". Without a second anchor it is the whole right side and is written even when
  // zero.
  if (second_)
    text += side(second_.get()) + (constant_ != 0 ? std::string(" + ") + constant : "");
  else
    text += constant;
  // 1000 goes unwritten; 750 adds " @750".
  if (priority_ != 1000) {
    char priority[32];
    std::snprintf(priority, sizeof priority, " @%g", double(priority_));
    text += priority;
  }
  return text + ">";
}

// Returns a copy, so that a caller can activate or deactivate constraints while walking the
// result.
std::vector<Ref<NSLayoutConstraint>> NSLayoutConstraint::activeConstraintsOf(const NSObject* item) {
  if (!item) return {};
  std::vector<Ref<NSLayoutConstraint>>* list = activeListOf(const_cast<NSObject*>(item));
  return list ? *list : std::vector<Ref<NSLayoutConstraint>>{};
}

// ---- anchors

NSLayoutAnchor::NSLayoutAnchor(NSObject* item, NSLayoutAttribute attribute)
    : item_(item), attribute_(attribute) {}

Ref<NSLayoutConstraint> NSLayoutAnchor::constraintEqualToAnchor(NSLayoutAnchor* other,
                                                                CGFloat constant) {
  dispatch::assertMainThread("-[NSLayoutAnchor constraintEqualToAnchor:constant:]");
  // Checked before the axes, which read other's attribute.
  if (!other)
    uikit_detail::programmingError("NSLayoutConstraint for " + debugDescription() +
                                   ": A constraint item must be an anchor, not nil.");
  if (axisOf(attribute_) != axisOf(other->attribute_))
    uikit_detail::programmingError("Invalid pairing of layout attributes: " + debugDescription() +
                                   " and " + other->debugDescription() +
                                   " are anchors of different axes.");
  return make<NSLayoutConstraint>(Ref<NSLayoutAnchor>(*this), RefPtr<NSLayoutAnchor>(other),
                                  constant);
}

Ref<NSLayoutConstraint> NSLayoutDimension::constraintEqualToConstant(CGFloat constant) {
  dispatch::assertMainThread("-[NSLayoutDimension constraintEqualToConstant:]");
  // A null second anchor is what marks a constraint to a bare constant; description() tests for
  // it.
  return make<NSLayoutConstraint>(Ref<NSLayoutAnchor>(*this), nullptr, constant);
}

// ---- the anchors of views and layout guides, made on each call

#define VEXTOR_DEFINE_ANCHOR(Owner, name, Anchor, attribute) \
  Ref<Anchor> Owner::name() {                                \
    return make<Anchor>(this, NSLayoutAttribute::attribute); \
  }
// The anchor class has to agree with axisOf: X anchors for the horizontal attributes, Y for the
// vertical, NSLayoutDimension for the two sizes.
#define VEXTOR_DEFINE_ANCHORS(Owner)                                         \
  VEXTOR_DEFINE_ANCHOR(Owner, leftAnchor, NSLayoutXAxisAnchor, left)         \
  VEXTOR_DEFINE_ANCHOR(Owner, rightAnchor, NSLayoutXAxisAnchor, right)       \
  VEXTOR_DEFINE_ANCHOR(Owner, leadingAnchor, NSLayoutXAxisAnchor, leading)   \
  VEXTOR_DEFINE_ANCHOR(Owner, trailingAnchor, NSLayoutXAxisAnchor, trailing) \
  VEXTOR_DEFINE_ANCHOR(Owner, centerXAnchor, NSLayoutXAxisAnchor, centerX)   \
  VEXTOR_DEFINE_ANCHOR(Owner, topAnchor, NSLayoutYAxisAnchor, top)           \
  VEXTOR_DEFINE_ANCHOR(Owner, bottomAnchor, NSLayoutYAxisAnchor, bottom)     \
  VEXTOR_DEFINE_ANCHOR(Owner, centerYAnchor, NSLayoutYAxisAnchor, centerY)   \
  VEXTOR_DEFINE_ANCHOR(Owner, widthAnchor, NSLayoutDimension, width)         \
  VEXTOR_DEFINE_ANCHOR(Owner, heightAnchor, NSLayoutDimension, height)

VEXTOR_DEFINE_ANCHORS(UIView)
VEXTOR_DEFINE_ANCHORS(UILayoutGuide)

#undef VEXTOR_DEFINE_ANCHORS
#undef VEXTOR_DEFINE_ANCHOR
