#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "uikit/NSAttributedString.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UISwitch.h"

namespace {

using testing_support::DeviceTest;
using testing_support::writePngHeader;

constexpr CGFloat none = UIViewNoIntrinsicMetric;

// A view made and set up, and the intrinsic size it must answer (from the measuring rule: a
// narrow character 0.55 × the point size, a line 1.2 × it).
struct SizeCase {
  const char* name;
  std::function<Ref<UIView>()> make;
  CGSize expected;
};

Ref<UILabel> label(const std::string& text, long long lines = 1) {
  Ref<UILabel> l = make<UILabel>();
  l->setText(text);
  l->setNumberOfLines(lines);
  return l;
}

Ref<UIImageView> imageView(const char* name) {
  return make<UIImageView>(UIImage::imageNamed(name).get());
}

const std::vector<SizeCase>& sizeCases() {
  static const std::vector<SizeCase> cases = {
      {"a plain view has none", [] { return Ref<UIView>(make<UIView>()); }, {none, none}},
      {"a switch", [] { return Ref<UIView>(make<UISwitch>()); }, {51, 31}},
      {"an image view, its image in points",
       [] { return Ref<UIView>(imageView("Icon@3x")); },
       {60, 40}},
      {"an image view, an image of scale 1",
       [] { return Ref<UIView>(imageView("Plain.png")); },
       {30, 20}},
      {"an image view without an image has none",
       [] { return Ref<UIView>(make<UIImageView>()); },
       {none, none}},
      {"a label in the system font of 17",
       [] { return Ref<UIView>(label("Hello")); },
       {5 * 0.55 * 17, 1.2 * 17}},
      {"a label in its own font",
       [] {
         Ref<UILabel> l = label("Hello");
         l->setFont(UIFont::boldSystemFontOfSize(20).get());
         return Ref<UIView>(l);
       },
       {5 * 0.55 * 20, 1.2 * 20}},
      {"a label's attributed text in the text's font",
       [] {
         Ref<UILabel> l = make<UILabel>();
         l->setAttributedText(
             make<NSAttributedString>("Hi",
                                      NSAttributedString::Attributes{
                                          {NSFontAttributeName, UIFont::systemFontOfSize(10)}})
                 .get());
         return Ref<UIView>(l);
       },
       {2 * 0.55 * 10, 1.2 * 10}},
      {"a label without text", [] { return Ref<UIView>(label("")); }, {0, 0}},
      {"a one-line label shows its first line",
       [] { return Ref<UIView>(label("ab\nc")); },
       {2 * 0.55 * 17, 1.2 * 17}},
      {"a label of any number of lines, unwrapped",
       [] { return Ref<UIView>(label("ab\nc", 0)); },
       {2 * 0.55 * 17, 2 * 1.2 * 17}},
      {"a button, its title in 15 points",
       [] {
         Ref<UIButton> b = UIButton::buttonWithType(UIButtonTypeSystem);
         b->setTitle("Contact", UIControlStateNormal);
         return Ref<UIView>(b);
       },
       {7 * 0.55 * 15, 1.2 * 15}},
      {"a button, its title in the title label's font",
       [] {
         Ref<UIButton> b = UIButton::buttonWithType(UIButtonTypeSystem);
         b->setTitle("Go", UIControlStateNormal);
         b->titleLabel()->setFont(UIFont::systemFontOfSize(30).get());
         return Ref<UIView>(b);
       },
       {2 * 0.55 * 30, 1.2 * 30}},
      {"a button without a title", [] { return Ref<UIView>(make<UIButton>()); }, {0, 0}},
  };
  return cases;
}

class IntrinsicSize : public DeviceTest, public testing::WithParamInterface<SizeCase> {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    writePngHeader(device().bundlePath() / "Icon@3x.png", 180, 120);
    writePngHeader(device().bundlePath() / "Plain.png", 30, 20);
  }
};

TEST_P(IntrinsicSize, IsTheContentsSize) {
  const CGSize size = GetParam().make()->intrinsicContentSize();
  EXPECT_NEAR(size.width, GetParam().expected.width, 1e-9);
  EXPECT_NEAR(size.height, GetParam().expected.height, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Views, IntrinsicSize, testing::ValuesIn(sizeCases()),
                         testing_support::NameFromSentence());

using LabelWidth = DeviceTest;

TEST_F(LabelWidth, ALabelOfSeveralLinesWrapsAtTheWidthItIsGiven) {
  Ref<UILabel> l = label("aa bb cc", 0);
  l->setFont(UIFont::systemFontOfSize(10).get());
  const CGSize wrapped = l->sizeThatFitsWidth(30);
  EXPECT_NEAR(wrapped.width, 5 * 5.5, 1e-9);
  EXPECT_NEAR(wrapped.height, 2 * 12, 1e-9);
  l->setNumberOfLines(1);
  EXPECT_EQ(l->sizeThatFitsWidth(30), l->intrinsicContentSize()) << "one line does not wrap";
}

// Each change of what a view shows, and whether it must invalidate the intrinsic size (which
// for now asks for layout).
struct ChangeCase {
  const char* name;
  std::function<void(UILabel*, UIButton*, UIImageView*)> change;
  bool invalidates;
};

TEST_F(LabelWidth, ChangesOfTheContentInvalidateTheIntrinsicSize) {
  writePngHeader(device().bundlePath() / "Plain.png", 30, 20);
  const std::vector<ChangeCase> cases = {
      {"new text", [](UILabel* l, UIButton*, UIImageView*) { l->setText("other"); }, true},
      {"the same text", [](UILabel* l, UIButton*, UIImageView*) { l->setText("text"); }, false},
      {"attributed text",
       [](UILabel* l, UIButton*, UIImageView*) {
         l->setAttributedText(make<NSAttributedString>("text").get());
       },
       true},
      {"a font",
       [](UILabel* l, UIButton*, UIImageView*) { l->setFont(UIFont::systemFontOfSize(9).get()); },
       true},
      {"the number of lines", [](UILabel* l, UIButton*, UIImageView*) { l->setNumberOfLines(0); },
       true},
      {"a title",
       [](UILabel*, UIButton* b, UIImageView*) { b->setTitle("Go", UIControlStateNormal); }, true},
      {"a title for a state the button is not in",
       [](UILabel*, UIButton* b, UIImageView*) { b->setTitle("Go", UIControlStateSelected); },
       false},
      {"an image",
       [](UILabel*, UIButton*, UIImageView* v) {
         v->setImage(UIImage::imageNamed("Plain.png").get());
       },
       true},
  };
  for (const ChangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    Ref<UILabel> l = label("text");
    Ref<UIButton> b = make<UIButton>();
    Ref<UIImageView> v = make<UIImageView>();
    for (UIView* view : {static_cast<UIView*>(l.get()), static_cast<UIView*>(b.get()),
                         static_cast<UIView*>(v.get())})
      view->layoutIfNeeded();
    c.change(l.get(), b.get(), v.get());
    EXPECT_EQ(l->needsLayout() || b->needsLayout() || v->needsLayout(), c.invalidates);
  }
}

}  // namespace
