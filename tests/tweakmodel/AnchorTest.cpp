// Placing views with anchors: the layout helper of the settings rows and the constraint helpers of
// the feature pages, read back from the constraints they activate.

#include <gtest/gtest.h>

#include <vector>

#include "Extensions/UIView+Constraints.h"
#include "TestSupport.h"
#include "ViewExtensions/UIView+Anchor.h"
#include "uikit/NSLayoutConstraint.h"
#include "uikit/UIView.h"

namespace {

using Attribute = NSLayoutAttribute;

// One active constraint of the placed view: its attribute equal to `second` of `to` (null: a
// constant size) plus `constant`.
struct Made {
  Attribute first;
  const UIView* to;
  Attribute second;
  double constant;
};

class Anchors : public testing_support::DeviceTest {
 protected:
  // The placed view's active constraints, oldest first, each checked to be default and active.
  std::vector<Made> made() {
    std::vector<Made> result;
    for (const Ref<NSLayoutConstraint>& c : NSLayoutConstraint::activeConstraintsOf(view.get())) {
      EXPECT_TRUE(c->isActive());
      EXPECT_EQ(c->priority(), 1000);
      EXPECT_EQ(c->identifier(), "");
      EXPECT_EQ(c->firstAnchor()->item().get(), view.get());
      NSLayoutAnchor* second = c->secondAnchor();
      result.push_back({c->firstAnchor()->attribute(),
                        second ? static_cast<const UIView*>(second->item().get()) : nullptr,
                        second ? second->attribute() : c->firstAnchor()->attribute(),
                        c->constant()});
    }
    return result;
  }

  void expectMade(const std::vector<Made>& want) {
    const std::vector<Made> have = made();
    ASSERT_EQ(have.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "constraint " << i);
      EXPECT_EQ(have[i].first, want[i].first);
      EXPECT_EQ(have[i].to, want[i].to);
      EXPECT_EQ(have[i].second, want[i].second);
      EXPECT_EQ(have[i].constant, want[i].constant);
    }
  }

  void SetUp() override {
    DeviceTest::SetUp();
    parent->addSubview(view);
  }

  Ref<UIView> parent = make<UIView>();
  Ref<UIView> view = make<UIView>();
};

TEST_F(Anchors, NothingGivenOnlyTurnsTheAutoresizingTranslationOff) {
  ASSERT_TRUE(view->translatesAutoresizingMaskIntoConstraints());
  vextor::anchor(view, nullptr, nullptr, nullptr, nullptr, 5, 5, 5, 5, 0, 0);
  EXPECT_FALSE(view->translatesAutoresizingMaskIntoConstraints());
  expectMade({});
}

TEST_F(Anchors, EdgesThenSizesWithBottomAndRightPaddingsAsInsets) {
  vextor::anchor(view, parent->topAnchor().get(), parent->bottomAnchor().get(),
                 parent->leftAnchor().get(), parent->rightAnchor().get(), 8, 12, 16, 12, 100, 44);
  EXPECT_FALSE(view->translatesAutoresizingMaskIntoConstraints());
  expectMade({
      {Attribute::top, parent, Attribute::top, 8},
      {Attribute::bottom, parent, Attribute::bottom, -12},
      {Attribute::left, parent, Attribute::left, 16},  // absolute left, not leading
      {Attribute::right, parent, Attribute::right, -12},
      {Attribute::width, nullptr, Attribute::width, 100},
      {Attribute::height, nullptr, Attribute::height, 44},
  });
}

TEST_F(Anchors, OnlyASizeOfExactlyZeroIsSkipped) {
  struct Case {
    double width, height;
    std::vector<Made> want;
  } cases[] = {
      {0, 44, {{Attribute::height, nullptr, Attribute::height, 44}}},
      {-3, 0, {{Attribute::width, nullptr, Attribute::width, -3}}},
      {0.5,
       -0.5,
       {{Attribute::width, nullptr, Attribute::width, 0.5},
        {Attribute::height, nullptr, Attribute::height, -0.5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "width " << c.width << " height " << c.height);
    view = make<UIView>();
    parent->addSubview(view);
    vextor::anchor(view, nullptr, parent->bottomAnchor().get(), nullptr, nullptr, 0, 0, 0, 0,
                   c.width, c.height);
    std::vector<Made> want = {{Attribute::bottom, parent, Attribute::bottom, 0}};
    want.insert(want.end(), c.want.begin(), c.want.end());
    expectMade(want);
  }
}

TEST_F(Anchors, TheCategoryMakesSizesFirstAndSkipsAnchorsOfTheWrongAxis) {
  // A horizontal anchor as top and a vertical one as left are passed over without a report.
  vextor::anchorTop(view, parent->leftAnchor().get(), parent->bottomAnchor().get(),
                    parent->topAnchor().get(), parent->rightAnchor().get(), 1, 2, 3, 4, 100, 0);
  EXPECT_FALSE(view->translatesAutoresizingMaskIntoConstraints());
  expectMade({
      {Attribute::width, nullptr, Attribute::width, 100},
      {Attribute::bottom, parent, Attribute::bottom, -2},
      {Attribute::right, parent, Attribute::right, -4},
  });
}

TEST_F(Anchors, TheCategoryTakesAnyObjectButUsesOnlyAnchors) {
  Ref<NSObject> notAnAnchor = make<NSObject>();
  vextor::anchorTop(view, parent->topAnchor().get(), notAnAnchor, parent->widthAnchor().get(),
                    parent->leftAnchor().get(), 1, 2, 3, 4, 0, 20);
  expectMade({
      {Attribute::height, nullptr, Attribute::height, 20},
      {Attribute::top, parent, Attribute::top, 1},
      {Attribute::right, parent, Attribute::left, -4},
  });
}

TEST_F(Anchors, ConstantWidthTurnsTheTranslationOffAndSkipsZeroSizes) {
  vextor::constantWidth(view, 0, 0);
  EXPECT_FALSE(view->translatesAutoresizingMaskIntoConstraints());
  expectMade({});
  vextor::constantWidth(view, 51, 31);
  expectMade({{Attribute::width, nullptr, Attribute::width, 51},
              {Attribute::height, nullptr, Attribute::height, 31}});
}

}  // namespace
