// What views and controllers show: attributed text, a button's title label, an image view's
// content mode, the status bar a controller asks for, and building from an archive.

#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"
#include "foundation/NSCoder.h"
#include "objc/message.h"
#include "uikit/NSAttributedString.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIViewController.h"

namespace {

using testing_support::DeviceTest;

// Builds a string whose one attribute is the named font. When the device has no font of that name,
// fontWithName gives null and the attribute map stays empty, so font() on the result is null too.
Ref<NSAttributedString> withFont(std::string text, const char* fontName, CGFloat size) {
  RefPtr<UIFont> font = UIFont::fontWithName(fontName, size);
  NSAttributedString::Attributes attributes;
  if (font) attributes.emplace(NSFontAttributeName, font.ref());
  return make<NSAttributedString>(std::move(text), std::move(attributes));
}

using AttributedText = DeviceTest;

TEST_F(AttributedText, CarriesItsFontAsItsOnlyAttribute) {
  Ref<NSAttributedString> title = withFont("User", "HelveticaNeue-Bold", 16);
  EXPECT_EQ(title->string(), "User");
  // An ASSERT, because the next lines dereference the font and would crash on null.
  ASSERT_NE(title->font(), nullptr) << "HelveticaNeue-Bold is a system font";
  EXPECT_EQ(title->font()->fontName(), "HelveticaNeue-Bold");
  EXPECT_EQ(title->font()->pointSize(), 16);
  EXPECT_EQ(title->attributes().size(), 1u);
  EXPECT_EQ(title->foregroundColor(), nullptr);
  EXPECT_EQ(title->attribute(NSForegroundColorAttributeName), nullptr);
}

// The same colour object sits under both keys. The typed getter font() checks the value's kind and
// answers null for a colour, while attribute() hands back whatever is stored under the key.
TEST_F(AttributedText, AnAttributeOfAnotherKindIsNoFontOrColour) {
  Ref<UIColor> white = UIColor::whiteColor();
  Ref<NSAttributedString> text = make<NSAttributedString>(
      "x", NSAttributedString::Attributes{{NSFontAttributeName, white},
                                          {NSForegroundColorAttributeName, white}});
  EXPECT_EQ(text->font(), nullptr);
  EXPECT_EQ(text->foregroundColor(), white.get());
  EXPECT_EQ(text->attribute(NSFontAttributeName), white.get());
}

TEST_F(AttributedText, OnALabelSetsItsTextAndPlainTextDropsIt) {
  Ref<UILabel> label = make<UILabel>();
  EXPECT_EQ(label->attributedText(), nullptr);
  Ref<NSAttributedString> description =
      withFont("✔︎ Save Live videos \n", "HelveticaNeue-Medium", 14);
  label->setAttributedText(description);
  EXPECT_EQ(label->attributedText(), description.get());
  EXPECT_EQ(label->text(), "✔︎ Save Live videos \n");

  // Plain and attributed text replace one another: setting plain text leaves no attributed string
  // behind for the label to report.
  label->setText("plain");
  EXPECT_EQ(label->attributedText(), nullptr);
  EXPECT_EQ(label->text(), "plain");

  // Attributed text goes back in first so that null has something to clear. The text then ends
  // empty rather than returning to "plain".
  label->setAttributedText(description);
  label->setAttributedText(nullptr);
  EXPECT_EQ(label->text(), "");
}

using ButtonTitleLabel = DeviceTest;

TEST_F(ButtonTitleLabel, IsMadeOnceAndShowsTheCurrentTitle) {
  Ref<UIButton> button = UIButton::buttonWithType(UIButtonTypeSystem);
  EXPECT_EQ(button->buttonType(), UIButtonTypeSystem);
  // A borrowed pointer, valid while the button lives. The later checks read through it to show
  // that title changes update this same label instead of making another.
  UILabel* label = button->titleLabel();
  EXPECT_EQ(button->titleLabel(), label);
  EXPECT_EQ(msgSend<RefPtr<UILabel>>(button, sel<"titleLabel">()).get(), label);
  EXPECT_EQ(label->text(), "");
  // Asking for the title label does not list it among the button's subviews.
  EXPECT_TRUE(button->subviews().empty());

  button->setTitle("📝 Found a bug? Tweet me", UIControlStateNormal);
  EXPECT_EQ(label->text(), "📝 Found a bug? Tweet me");
  button->setTitle("Selected", UIControlStateSelected);
  button->setSelected(true);
  EXPECT_EQ(button->titleLabel()->text(), "Selected");
  // Takes away the selected title while the button is still selected, so the label has to change
  // without a change of state.
  button->setTitle(std::nullopt, UIControlStateSelected);
  EXPECT_EQ(label->text(), "📝 Found a bug? Tweet me") << "falls back to the normal title";
}

TEST_F(ButtonTitleLabel, KeepsTheFontAndFittingItIsGiven) {
  Ref<UIButton> button = UIButton::buttonWithType(UIButtonTypeSystem);
  EXPECT_EQ(button->titleLabel()->font()->pointSize(), 15);
  RefPtr<UIFont> bold = UIFont::fontWithName("HelveticaNeue-Bold", 12);
  ASSERT_TRUE(bold);
  button->titleLabel()->setFont(bold);
  button->titleLabel()->setAdjustsFontSizeToFitWidth(true);
  // The title is set last, since updating the label's text is the step that could overwrite the
  // font or the fitting flag.
  button->setTitle("title", UIControlStateNormal);
  EXPECT_EQ(button->titleLabel()->font(), bold.get());
  EXPECT_TRUE(button->titleLabel()->adjustsFontSizeToFitWidth());
}

using ContentMode = DeviceTest;

TEST_F(ContentMode, AnImageViewScalesToFillUntilToldToFit) {
  Ref<UIImageView> icon = make<UIImageView>();
  EXPECT_EQ(icon->contentMode(), UIViewContentModeScaleToFill);
  icon->setContentMode(UIViewContentModeScaleAspectFit);
  // Pins the raw value, which matters to code that passes the mode as a plain integer.
  EXPECT_EQ(icon->contentMode(), 1);
}

// A dark page that asks for light status bar content.
class DarkPage : public UIViewController {
  // The test reaches this method by message, so the selector string in the definition below must
  // match the one the test sends.
  OBJC_CLASS_DECL
  UIStatusBarStyle preferredStatusBarStyle() const { return UIStatusBarStyleLightContent; }
};
OBJC_DEFINE_CLASS(DarkPage, "ContentTestDarkPage", UIViewController,
                  objc::method<&DarkPage::preferredStatusBarStyle>("preferredStatusBarStyle"))

using StatusBar = DeviceTest;

TEST_F(StatusBar, AControllerAsksForTheDefaultUnlessItOverrides) {
  EXPECT_EQ(msgSend<UIStatusBarStyle>(make<UIViewController>(), sel<"preferredStatusBarStyle">()),
            UIStatusBarStyleDefault);
  EXPECT_EQ(msgSend<UIStatusBarStyle>(make<DarkPage>(), sel<"preferredStatusBarStyle">()),
            UIStatusBarStyleLightContent);
  EXPECT_EQ(UIStatusBarStyleLightContent, 1);
}

using Archives = DeviceTest;

TEST_F(Archives, InitWithCoderCanBeSentWithACoder) {
  // The coder is empty. The test asks just that the message accepts it and returns the receiver
  // itself, as an initialiser does.
  Ref<NSCoder> coder = make<NSCoder>();
  Ref<UIViewController> controller = make<UIViewController>();
  EXPECT_EQ(
      msgSend<RefPtr<UIViewController>>(controller, sel<"initWithCoder:">(), coder.get()).get(),
      controller.get());
  EXPECT_TRUE(coder->isKindOfClass(objc_getClass("NSCoder")));
}

}  // namespace
