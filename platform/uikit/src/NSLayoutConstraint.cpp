#include "uikit/NSLayoutConstraint.h"

#include <algorithm>

#include "ControllerSupport.h"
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

enum class Axis { horizontal, vertical, size };

Axis axisOf(NSLayoutAttribute attribute) {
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

std::vector<Ref<NSLayoutConstraint>>* NSLayoutConstraint::activeListOf(NSObject* item) {
  if (item->isKindOfClass(UIView::class_())) return &static_cast<UIView*>(item)->activeConstraints_;
  if (item->isKindOfClass(UILayoutGuide::class_()))
    return &static_cast<UILayoutGuide*>(item)->activeConstraints_;
  return nullptr;
}

void NSLayoutConstraint::setActive(bool active) {
  dispatch::assertMainThread("-[NSLayoutConstraint setActive:]");
  if (active == active_) return;
  active_ = active;
  // An item that is gone keeps no list; the flag alone changes.
  RefPtr<NSObject> item = first_->item();
  std::vector<Ref<NSLayoutConstraint>>* list = item ? activeListOf(item.get()) : nullptr;
  if (!list) return;
  if (active) {
    list->emplace_back(*this);
  } else {
    auto it = std::find_if(list->begin(), list->end(),
                           [&](const Ref<NSLayoutConstraint>& c) { return c.get() == this; });
    if (it != list->end()) list->erase(it);
  }
}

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
  return make<NSLayoutConstraint>(Ref<NSLayoutAnchor>(*this), nullptr, constant);
}

// ---- the anchors of views and layout guides, made on each call

#define VEXTOR_DEFINE_ANCHOR(Owner, name, Anchor, attribute) \
  Ref<Anchor> Owner::name() {                                \
    return make<Anchor>(this, NSLayoutAttribute::attribute); \
  }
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
