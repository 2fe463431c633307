#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "objc/message.h"
#include "uikit/NSLayoutConstraint.h"
#include "uikit/UIView.h"

namespace {

using testing_support::DeviceTest;

// The constraints of `item` in activation order, as raw pointers for comparison.
std::vector<NSLayoutConstraint*> activeOf(const NSObject* item) {
  std::vector<NSLayoutConstraint*> result;
  for (const Ref<NSLayoutConstraint>& c : NSLayoutConstraint::activeConstraintsOf(item))
    result.push_back(c.get());
  return result;
}

// One anchor getter of a view or layout guide, with the class and attribute it must answer.
struct AnchorCase {
  const char* name;
  std::function<Ref<NSLayoutAnchor>(UIView*)> ofView;
  std::function<Ref<NSLayoutAnchor>(UILayoutGuide*)> ofGuide;
  Class (*expectedClass)();
  NSLayoutAttribute attribute;
};

#define ANCHOR_CASE(getter, Cls, attr)                                      \
  AnchorCase {                                                              \
#getter, [](UIView * v) -> Ref < NSLayoutAnchor>                        \
    { return v->getter(); }, [](UILayoutGuide * g) -> Ref < NSLayoutAnchor> \
    { return g->getter(); }, &Cls::class_, NSLayoutAttribute::attr          \
  }

const std::vector<AnchorCase>& anchorCases() {
  static const std::vector<AnchorCase> cases = {
      ANCHOR_CASE(leftAnchor, NSLayoutXAxisAnchor, left),
      ANCHOR_CASE(rightAnchor, NSLayoutXAxisAnchor, right),
      ANCHOR_CASE(leadingAnchor, NSLayoutXAxisAnchor, leading),
      ANCHOR_CASE(trailingAnchor, NSLayoutXAxisAnchor, trailing),
      ANCHOR_CASE(centerXAnchor, NSLayoutXAxisAnchor, centerX),
      ANCHOR_CASE(topAnchor, NSLayoutYAxisAnchor, top),
      ANCHOR_CASE(bottomAnchor, NSLayoutYAxisAnchor, bottom),
      ANCHOR_CASE(centerYAnchor, NSLayoutYAxisAnchor, centerY),
      ANCHOR_CASE(widthAnchor, NSLayoutDimension, width),
      ANCHOR_CASE(heightAnchor, NSLayoutDimension, height),
  };
  return cases;
}

// The three axis classes, to check that an anchor is of exactly one of them.
const std::vector<Class (*)()> kAxisClasses = {
    &NSLayoutXAxisAnchor::class_, &NSLayoutYAxisAnchor::class_, &NSLayoutDimension::class_};

void expectAnchor(NSLayoutAnchor* anchor, const AnchorCase& c, const NSObject* item) {
  SCOPED_TRACE(c.name);
  EXPECT_EQ(anchor->attribute(), c.attribute);
  EXPECT_EQ(anchor->item().get(), item);
  for (Class (*axis)() : kAxisClasses)
    EXPECT_EQ(anchor->isKindOfClass(axis()), axis == c.expectedClass) << class_getName(axis());
  EXPECT_TRUE(anchor->isKindOfClass(NSLayoutAnchor::class_()));
}

using Anchors = DeviceTest;

TEST_F(Anchors, EachAnchorOfAViewIsOfItsAxisClassAndBelongsToTheView) {
  Ref<UIView> view = make<UIView>();
  for (const AnchorCase& c : anchorCases()) {
    Ref<NSLayoutAnchor> anchor = c.ofView(view);
    expectAnchor(anchor, c, view.get());
    EXPECT_NE(c.ofView(view).get(), anchor.get()) << c.name << ": a new anchor on each call";
  }
}

TEST_F(Anchors, EachAnchorOfTheLayoutMarginsGuideBelongsToTheGuide) {
  Ref<UIView> view = make<UIView>();
  UILayoutGuide* guide = view->layoutMarginsGuide();
  for (const AnchorCase& c : anchorCases()) expectAnchor(c.ofGuide(guide).get(), c, guide);
}

TEST_F(Anchors, ByMessageTheyAreTheSameKindAsInCode) {
  Ref<UIView> view = make<UIView>();
  Ref<NSLayoutAnchor> top = msgSend<Ref<NSLayoutAnchor>>(view, sel<"topAnchor">());
  Ref<NSLayoutAnchor> left = msgSend<Ref<NSLayoutAnchor>>(view, sel<"leftAnchor">());
  Ref<NSLayoutAnchor> width = msgSend<Ref<NSLayoutAnchor>>(view, sel<"widthAnchor">());
  EXPECT_TRUE(msgSend<bool>(top, sel<"isKindOfClass:">(), NSLayoutYAxisAnchor::class_()));
  EXPECT_FALSE(msgSend<bool>(top, sel<"isKindOfClass:">(), NSLayoutXAxisAnchor::class_()));
  EXPECT_TRUE(msgSend<bool>(left, sel<"isKindOfClass:">(), NSLayoutXAxisAnchor::class_()));
  EXPECT_TRUE(msgSend<bool>(width, sel<"isKindOfClass:">(), NSLayoutDimension::class_()));
}

TEST_F(Anchors, HoldTheirViewWeakly) {
  RefPtr<UIView> view = make<UIView>();
  Ref<NSLayoutYAxisAnchor> top = view->topAnchor();
  Ref<NSLayoutConstraint> height = view->heightAnchor()->constraintEqualToConstant(44);
  height->setActive(true);
  view.reset();
  EXPECT_EQ(top->item(), nullptr);
  EXPECT_EQ(height->firstAnchor()->item(), nullptr);
}

using Constraints = DeviceTest;

TEST_F(Constraints, RecordTheirAnchorsAndConstantAndStartInactiveAtRequiredPriority) {
  Ref<UIView> view = make<UIView>();
  Ref<UIView> other = make<UIView>();
  Ref<NSLayoutYAxisAnchor> bottom = view->bottomAnchor();
  Ref<NSLayoutYAxisAnchor> otherBottom = other->bottomAnchor();
  Ref<NSLayoutConstraint> c = bottom->constraintEqualToAnchor(otherBottom, -12);
  EXPECT_EQ(c->firstAnchor(), bottom.get());
  EXPECT_EQ(c->secondAnchor(), otherBottom.get());
  EXPECT_EQ(c->constant(), -12);
  EXPECT_EQ(c->priority(), 1000);
  EXPECT_EQ(c->identifier(), "");
  EXPECT_FALSE(c->isActive());
  EXPECT_TRUE(activeOf(view).empty());
  EXPECT_EQ(view->topAnchor()->constraintEqualToAnchor(other->topAnchor().get())->constant(), 0);
}

TEST_F(Constraints, AConstantSizeHasNoSecondAnchor) {
  Ref<UIView> view = make<UIView>();
  struct Case {
    Ref<NSLayoutDimension> anchor;
    CGFloat constant;
  };
  for (const Case& c : {Case{view->widthAnchor(), 51}, Case{view->heightAnchor(), 19.67},
                        Case{view->widthAnchor(), -3}}) {
    Ref<NSLayoutConstraint> size = c.anchor->constraintEqualToConstant(c.constant);
    EXPECT_EQ(size->firstAnchor(), c.anchor.get());
    EXPECT_EQ(size->secondAnchor(), nullptr);
    EXPECT_EQ(size->constant(), c.constant);
  }
}

TEST_F(Constraints, ActiveOnesAreListedUnderTheirFirstItemInActivationOrder) {
  Ref<UIView> view = make<UIView>();
  Ref<UIView> cell = make<UIView>();
  Ref<NSLayoutConstraint> top = view->topAnchor()->constraintEqualToAnchor(cell->topAnchor().get());
  Ref<NSLayoutConstraint> left =
      view->leftAnchor()->constraintEqualToAnchor(cell->leftAnchor().get(), 16);
  Ref<NSLayoutConstraint> height = view->heightAnchor()->constraintEqualToConstant(44);
  height->setActive(true);
  top->setActive(true);
  left->setActive(true);
  top->setActive(true);  // again: still once
  EXPECT_EQ(activeOf(view), (std::vector<NSLayoutConstraint*>{height, top, left}));
  EXPECT_TRUE(activeOf(cell).empty()) << "the second item does not list them";

  top->setActive(false);
  EXPECT_FALSE(top->isActive());
  EXPECT_EQ(activeOf(view), (std::vector<NSLayoutConstraint*>{height, left}));
  top->setActive(true);
  EXPECT_EQ(activeOf(view), (std::vector<NSLayoutConstraint*>{height, left, top}));
}

TEST_F(Constraints, AnActiveConstraintIsKeptByItsItem) {
  Ref<UIView> view = make<UIView>();
  WeakRef<NSLayoutConstraint> weak;
  {
    Ref<NSLayoutConstraint> width = view->widthAnchor()->constraintEqualToConstant(180);
    width->setActive(true);
    weak = width;
  }
  ASSERT_NE(weak.lock(), nullptr);
  weak.lock()->setActive(false);
  EXPECT_EQ(weak.lock(), nullptr);
}

TEST_F(Constraints, MadeAndActivatedByMessage) {
  Ref<UIView> view = make<UIView>();
  Ref<UIView> superview = make<UIView>();
  Ref<NSLayoutAnchor> centerY = msgSend<Ref<NSLayoutAnchor>>(view, sel<"centerYAnchor">());
  Ref<NSLayoutAnchor> other = msgSend<Ref<NSLayoutAnchor>>(superview, sel<"centerYAnchor">());
  Ref<NSLayoutConstraint> c = msgSend<Ref<NSLayoutConstraint>>(
      centerY, sel<"constraintEqualToAnchor:constant:">(), other.get(), -50.0);
  msgSend(c, sel<"setActive:">(), true);
  Ref<NSLayoutAnchor> width = msgSend<Ref<NSLayoutAnchor>>(view, sel<"widthAnchor">());
  Ref<NSLayoutConstraint> size =
      msgSend<Ref<NSLayoutConstraint>>(width, sel<"constraintEqualToConstant:">(), 100.0);
  msgSend(size, sel<"setActive:">(), true);
  EXPECT_EQ(c->constant(), -50);
  EXPECT_EQ(activeOf(view), (std::vector<NSLayoutConstraint*>{c, size}));
}

TEST_F(Constraints, AnchorsOfOneAxisMayBeRelated) {
  Ref<UIView> view = make<UIView>();
  EXPECT_EQ(view->widthAnchor()
                ->constraintEqualToAnchor(view->heightAnchor().get())
                ->secondAnchor()
                ->attribute(),
            NSLayoutAttribute::height);
  EXPECT_EQ(view->topAnchor()
                ->constraintEqualToAnchor(view->centerYAnchor().get())
                ->secondAnchor()
                ->attribute(),
            NSLayoutAttribute::centerY);
  EXPECT_EQ(view->leadingAnchor()
                ->constraintEqualToAnchor(view->centerXAnchor().get())
                ->secondAnchor()
                ->attribute(),
            NSLayoutAttribute::centerX);
}

using ConstraintsDeathTest = DeviceTest;

TEST_F(ConstraintsDeathTest, AnchorsOfDifferentAxesStopTheProcess) {
  Ref<UIView> view = make<UIView>();
  Ref<UIView> other = make<UIView>();
  struct Case {
    Ref<NSLayoutAnchor> first, second;
  };
  const std::vector<Case> cases = {
      {view->topAnchor(), other->leftAnchor()},
      {view->leftAnchor(), other->bottomAnchor()},
      {view->widthAnchor(), other->rightAnchor()},
      {view->centerYAnchor(), other->heightAnchor()},
      {view->topAnchor(), other->layoutMarginsGuide()->leadingAnchor()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first->debugDescription() + " and " + c.second->debugDescription());
    EXPECT_DEATH(c.first->constraintEqualToAnchor(c.second, 8),
                 "Invalid pairing of layout attributes");
  }
}

TEST_F(ConstraintsDeathTest, ANilAnchorStopsTheProcess) {
  Ref<UIView> view = make<UIView>();
  EXPECT_DEATH(view->topAnchor()->constraintEqualToAnchor(nullptr), "not nil");
}

using LayoutMarginsGuide = DeviceTest;

TEST_F(LayoutMarginsGuide, IsMadeOnceAndHeldByItsView) {
  RefPtr<UIView> view = make<UIView>();
  UILayoutGuide* guide = view->layoutMarginsGuide();
  EXPECT_EQ(view->layoutMarginsGuide(), guide);
  EXPECT_EQ(msgSend<RefPtr<UILayoutGuide>>(view, sel<"layoutMarginsGuide">()).get(), guide);
  EXPECT_EQ(guide->owningView(), view.get());
  EXPECT_NE(make<UIView>()->layoutMarginsGuide(), guide);

  RefPtr<UILayoutGuide> kept = guide;
  view.reset();
  EXPECT_EQ(kept->owningView(), nullptr) << "the guide outlives its view without a dangling view";
}

TEST_F(LayoutMarginsGuide, ListsTheConstraintsWhoseFirstItemItIs) {
  Ref<UIView> view = make<UIView>();
  Ref<UIView> control = make<UIView>();
  Ref<NSLayoutConstraint> fromGuide =
      view->layoutMarginsGuide()->bottomAnchor()->constraintEqualToAnchor(
          control->bottomAnchor().get(), 50);
  Ref<NSLayoutConstraint> toGuide = control->bottomAnchor()->constraintEqualToAnchor(
      view->layoutMarginsGuide()->bottomAnchor().get(), -50);
  fromGuide->setActive(true);
  toGuide->setActive(true);
  EXPECT_EQ(activeOf(view->layoutMarginsGuide()), std::vector<NSLayoutConstraint*>{fromGuide});
  EXPECT_EQ(activeOf(control), std::vector<NSLayoutConstraint*>{toGuide});
  EXPECT_TRUE(activeOf(view).empty());
  EXPECT_EQ(toGuide->secondAnchor()->item().get(), view->layoutMarginsGuide());
}

using AutoresizingMask = DeviceTest;

TEST_F(AutoresizingMask, IsTurnedIntoConstraintsUntilSwitchedOff) {
  Ref<UIView> view = make<UIView>();
  EXPECT_TRUE(view->translatesAutoresizingMaskIntoConstraints());
  EXPECT_TRUE(msgSend<bool>(view, sel<"translatesAutoresizingMaskIntoConstraints">()));
  msgSend(view, sel<"setTranslatesAutoresizingMaskIntoConstraints:">(), false);
  EXPECT_FALSE(view->translatesAutoresizingMaskIntoConstraints());
  view->setTranslatesAutoresizingMaskIntoConstraints(true);
  EXPECT_TRUE(view->translatesAutoresizingMaskIntoConstraints());
}

}  // namespace
