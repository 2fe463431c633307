// The settings screen's section header and version footer, and the four row and header classes
// refusing to be built from an archive.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Logos/Settings/Cells/TweakFooter.h"
#include "Logos/Settings/Cells/TweakHeader.h"
#include "TestSupport.h"
#include "foundation/NSCoder.h"
#include "foundation/NSLog.h"
#include "objc/message.h"
#include "uikit/NSLayoutConstraint.h"
#include "uikit/UITableView.h"
#include "uikit/UIWindow.h"

namespace {

using vextor::TweakFooter;
using vextor::TweakHeader;

class HeaderFooter : public testing_support::DeviceTest {
 protected:
  // A view dequeued from a table, as the settings table obtains it.
  template <class View>
  Ref<View> makeView() {
    table->registerClassForHeaderFooterViewReuseIdentifier(View::class_(), "id");
    RefPtr<UITableViewHeaderFooterView> view =
        table->dequeueReusableHeaderFooterViewWithIdentifier("id");
    auto* typed = dynamic_cast<View*>(view.get());
    EXPECT_NE(typed, nullptr);
    return Ref<View>(*typed);
  }

  Ref<UITableView> table = make<UITableView>(phoneScreenBounds(), UITableViewStyleGrouped);
};

// A constraint of `label` against `to`, or against nothing for a size.
struct Expected {
  NSLayoutAttribute attribute;
  const UIView* to;
  double constant;
};

void expectConstraints(UILabel* label, const std::vector<Expected>& want) {
  const auto have = NSLayoutConstraint::activeConstraintsOf(label);
  ASSERT_EQ(have.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "constraint " << i);
    EXPECT_EQ(have[i]->firstAnchor()->attribute(), want[i].attribute);
    NSLayoutAnchor* second = have[i]->secondAnchor();
    EXPECT_EQ(second ? second->item().get() : nullptr, want[i].to);
    if (second) {
      EXPECT_EQ(second->attribute(), want[i].attribute);
    }
    EXPECT_EQ(have[i]->constant() + 0.0, want[i].constant);
  }
}

TEST_F(HeaderFooter, TheHeaderTitleStartsEmptyOnOneFittedLineCentredInTheHeaderItself) {
  Ref<TweakHeader> header = makeView<TweakHeader>();
  UILabel* label = header->headerLabel();
  EXPECT_EQ(label->text(), "");
  EXPECT_EQ(label->superview(), header.get()) << "not the content view";
  EXPECT_EQ(label->numberOfLines(), 1);
  EXPECT_TRUE(label->adjustsFontSizeToFitWidth()) << "a long title shrinks to the 180 points";
  EXPECT_FALSE(label->translatesAutoresizingMaskIntoConstraints());
  expectConstraints(label, {{NSLayoutAttribute::left, header.get(), 16},
                            {NSLayoutAttribute::width, nullptr, 180},
                            {NSLayoutAttribute::height, nullptr, 19.33},
                            {NSLayoutAttribute::centerY, header.get(), 0}});
}

TEST_F(HeaderFooter, TheFooterShowsTwoCentredGreyLinesAcrossItsWidth) {
  Ref<TweakFooter> footer = makeView<TweakFooter>();
  UILabel* label = footer->footerLabel();
  EXPECT_EQ(label->text(), "Vextor v1.1\nFor Byte v0.3.2");
  EXPECT_EQ(label->textAlignment(), NSTextAlignmentCenter);
  EXPECT_EQ(label->numberOfLines(), 0);
  EXPECT_TRUE(label->adjustsFontSizeToFitWidth());
  EXPECT_EQ(label->superview(), footer.get()) << "not the content view";
  expectConstraints(label, {{NSLayoutAttribute::bottom, footer.get(), -18},
                            {NSLayoutAttribute::left, footer.get(), 0},
                            {NSLayoutAttribute::right, footer.get(), 0},
                            {NSLayoutAttribute::height, nullptr, 32}});
}

TEST_F(HeaderFooter, FontsAreTheBundledOnesWhereTheDeviceHasThem) {
  const std::string systemFont = UIFont::systemFontOfSize(17)->fontName();
  EXPECT_EQ(makeView<TweakHeader>()->headerLabel()->font()->fontName(), systemFont);
  EXPECT_EQ(makeView<TweakFooter>()->footerLabel()->font()->fontName(), systemFont);
  configure([](device::Settings& s) {
    s.fonts.push_back("SanFranciscoText-Semibold");
    s.fonts.push_back("SanFranciscoDisplay-Regular");
  });
  Ref<TweakHeader> header = makeView<TweakHeader>();
  UIFont* headerFont = header->headerLabel()->font();
  EXPECT_EQ(headerFont->fontName(), "SanFranciscoText-Semibold");
  EXPECT_EQ(headerFont->pointSize(), 16);
  Ref<TweakFooter> footer = makeView<TweakFooter>();
  UIFont* footerFont = footer->footerLabel()->font();
  EXPECT_EQ(footerFont->fontName(), "SanFranciscoDisplay-Regular");
  EXPECT_EQ(footerFont->pointSize(), 12);
}

TEST_F(HeaderFooter, InDarkBackgroundsAndTitleFollowThePaletteWhileTheFootersGreyStays) {
  Ref<TweakHeader> header = makeView<TweakHeader>();
  Ref<TweakFooter> footer = makeView<TweakFooter>();
  EXPECT_EQ(header->contentView()->backgroundColor()->hexDescription(), "#FFFFFF");
  EXPECT_EQ(footer->contentView()->backgroundColor()->hexDescription(), "#FFFFFF");
  EXPECT_EQ(header->headerLabel()->textColor()->hexDescription(), "#000000");
  EXPECT_EQ(footer->footerLabel()->textColor()->hexDescription(), "#999999");
  configure([](device::Settings& s) { s.appearance = device::Appearance::dark; });
  EXPECT_EQ(header->contentView()->backgroundColor()->hexDescription(), "#000000");
  EXPECT_EQ(footer->contentView()->backgroundColor()->hexDescription(), "#000000");
  EXPECT_EQ(header->headerLabel()->textColor()->hexDescription(), "#FFFFFF");
  EXPECT_EQ(footer->footerLabel()->textColor()->hexDescription(), "#999999");
}

using ArchivedSettingsViews = testing_support::DeviceTest;

TEST_F(ArchivedSettingsViews, AreRefusedWithTheProgrammingErrorAndNoObject) {
  for (const char* name :
       {"_TtC14VextorAppDylib9TweakCell", "_TtC14VextorAppDylib13TweakMoreCell",
        "_TtC14VextorAppDylib11TweakHeader", "_TtC14VextorAppDylib11TweakFooter"}) {
    SCOPED_TRACE(name);
    foundation::clearLoggedMessages();
    RefPtr<NSObject> allocated = class_createInstance(objc_getClass(name));
    ASSERT_TRUE(allocated);
    Ref<NSCoder> archive = make<NSCoder>();
    EXPECT_FALSE(msgSend<RefPtr<NSObject>>(allocated, sel<"initWithCoder:">(), archive.get()));
    EXPECT_EQ(foundation::loggedMessages(),
              std::vector<std::string>{"init(coder:) has not been implemented"});
  }
}

}  // namespace
