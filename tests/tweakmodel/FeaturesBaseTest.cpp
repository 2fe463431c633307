// The feature page base, through the overview page created by its runtime name: the states its
// segmented control loads by message, the description texts, the layers that the selector moves,
// and the ways out to Twitter and to any address.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ConstraintText.h"
#include "FeaturesPageByName.h"
#include "Logos/Settings/All Features/FeaturesViewController.h"
#include "Logos/Settings/Model/DevContact.h"
#include "MessageSpy.h"
#include "TestSupport.h"
#include "dispatch/MainLoop.h"
#include "foundation/NSString.h"
#include "objc/message.h"
#include "uikit/UIApplication.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UIScrollView.h"
#include "uikit/UIWindow.h"
#include "user/Touch.h"

namespace {

using vextor::FeaturesViewController;

struct RGBA {
  double red, green, blue, alpha;
};

void expectColour(const UIColor* colour, RGBA want) {
  ASSERT_NE(colour, nullptr);
  EXPECT_DOUBLE_EQ(colour->red(), want.red);
  EXPECT_DOUBLE_EQ(colour->green(), want.green);
  EXPECT_DOUBLE_EQ(colour->blue(), want.blue);
  EXPECT_DOUBLE_EQ(colour->alpha(), want.alpha);
}

class FeaturesBase : public testing_support::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    testing_support::spyOnURLMessages();
    testing_support::spyOnControllers();
    loadsBefore = testing_support::controllersLoaded().size();
    page = pageByName();
    page->view();  // loads it: the layers, the control, the label and the button
    control = page->segmentedControl().ref();
  }

  // The page in the key window; its first-appearance animation left to complete.
  void show() {
    WindowTest::show(page);
    testing_support::advance(std::chrono::seconds(1));
  }
  // Whatever a case opened, a hook on the application saw it sent.
  void TearDown() override {
    EXPECT_TRUE(testing_support::everyOpeningWasSent());
    DeviceTest::TearDown();
  }
  const std::vector<UIApplication::OpenedURL>& opened() {
    return UIApplication::sharedApplication()->openedURLs();
  }

  size_t loadsBefore = 0;  // controllersLoaded() before the page loaded
  RefPtr<FeaturesViewController> page;
  RefPtr<SegmentedControl> control;
};

TEST_F(FeaturesBase, BothClassesAreKnownByNameAndTheBaseLaysTheLayersUnderABlackBackground) {
  Class base = objc_getClass("FeaturesBaseController");
  ASSERT_NE(base, nullptr);
  EXPECT_EQ(class_getSuperclass(objc_getClass("FeaturesViewController")), base);
  EXPECT_EQ(class_getSuperclass(base), UIViewController::class_());
  // Both viewDidLoads call their superclass's by message, down to UIViewController's.
  const std::vector<std::string>& loaded = testing_support::controllersLoaded();
  EXPECT_EQ(std::vector<std::string>(loaded.begin() + loadsBefore, loaded.end()),
            std::vector<std::string>{"FeaturesViewController"});
  EXPECT_EQ(msgSend<UIStatusBarStyle>(page, sel<"preferredStatusBarStyle">()),
            UIStatusBarStyleLightContent);

  UIView* root = page->view();
  expectColour(root->backgroundColor(), {0, 0, 0, 1});
  ASSERT_GE(root->subviews().size(), 2u);
  EXPECT_EQ(root->subviews()[0].get(), page->backgroundScrollView()) << "the bottom layer";
  EXPECT_EQ(root->subviews()[1].get(), page->rectangleScrollView());
  EXPECT_TRUE(page->backgroundScrollView()->subviews().empty());
  ASSERT_EQ(page->rectangleScrollView()->subviews().size(), 1u);
  UIView* content = page->rectangleScrollView()->subviews()[0].get();
  ASSERT_EQ(content->subviews().size(), 1u);
  auto* icon = dynamic_cast<UIImageView*>(content->subviews()[0].get());
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->contentMode(), UIViewContentModeScaleAspectFit);
  EXPECT_EQ(icon->image(), nullptr) << "the app bundle has no such icon";
  EXPECT_FALSE(icon->translatesAutoresizingMaskIntoConstraints());

  // The page's accessor pair stands in for the base's, whose storage stays empty.
  EXPECT_EQ(page->FeaturesBaseController::segmentedControl(), nullptr);
  EXPECT_EQ(msgSend<RefPtr<SegmentedControl>>(page, sel<"segmentedControl">()), control);
}

TEST_F(FeaturesBase, TheLayersFillTheScreenAndTheIconSitsAtTheContentsLeftAboveTheMiddle) {
  UIView* root = page->view();
  UIScrollView* background = page->backgroundScrollView();
  UIScrollView* rectangle = page->rectangleScrollView();
  UIView* content = rectangle->subviews()[0].get();
  UIView* icon = content->subviews()[0].get();
  const std::map<const NSObject*, std::string> names = {
      {root, "view"}, {rectangle, "rectangle"}, {content, "content"}};
  struct Case {
    const char* name;
    UIView* view;
    std::vector<std::string> want;
  } cases[] = {
      {"background layer",
       background,
       {"top = view.top + 0", "bottom = view.bottom + 0", "left = view.left + 0",
        "right = view.right + 0"}},
      {"rectangle layer",
       rectangle,
       {"top = view.top + 0", "bottom = view.bottom + 0", "left = view.left + 0",
        "right = view.right + 0"}},
      {"content",
       content,
       {"top = rectangle.top + 0", "bottom = rectangle.bottom + 0", "left = rectangle.left + 0",
        "right = rectangle.right + 0", "width = view.width + 0", "height = view.height + 0"}},
      {"icon",
       icon,
       {"leading = content.leading + 0", "centerY = content.centerY + -50",
        "height = content.height + 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(constraintsOf(c.view, names), c.want);
  }
}

TEST_F(FeaturesBase, TheIconIsTheAppsProductionIconFoundByName) {
  testing_support::writePngHeader(device().bundlePath() / "Icon-Production60x60@3x.png", 180, 180);
  RefPtr<FeaturesViewController> another = pageByName();
  another->view();
  UIView* content = another->rectangleScrollView()->subviews()[0].get();
  auto* icon = dynamic_cast<UIImageView*>(content->subviews()[0].get());
  ASSERT_NE(icon, nullptr);
  ASSERT_NE(icon->image(), nullptr);
  EXPECT_EQ(icon->image()->name(), "Icon-Production60x60@3x");
}

TEST_F(FeaturesBase, TheControlLoadsThreeStatesWithTheirTitlesFontsAndGradients) {
  struct Case {
    std::string title;
    RGBA first, second;
  } cases[] = {
      {"User", {0.67, 0.21, 0.65, 1}, {0.87, 0.18, 0.46, 1}},
      {"Story", {0.94, 0.36, 0.26, 1}, {0.97, 0.64, 0.28, 1}},
      {"Feed", {178 / 255.0, 0, 235 / 255.0, 1}, {233 / 255.0, 0, 147 / 255.0, 1}},
  };
  ASSERT_EQ(control->numberOfSegments(), 3);
  for (long long i = 0; i < 3; ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.title);
    for (auto [text, font] : {std::pair{control->titleForSegmentAtIndex(i), "HelveticaNeue"},
                              {control->selectedTitleForSegmentAtIndex(i), "HelveticaNeue-Bold"}}) {
      ASSERT_NE(text, nullptr);
      EXPECT_EQ(text->string(), c.title);
      EXPECT_EQ(text->attributes().size(), 1u) << "the font only, no colour";
      ASSERT_NE(text->font(), nullptr);
      EXPECT_EQ(text->font()->fontName(), font);
      EXPECT_EQ(text->font()->pointSize(), 16);
    }
    const std::vector<Ref<UIColor>>& colours = control->gradientColorsForSegmentAtIndex(i);
    ASSERT_EQ(colours.size(), 2u);
    expectColour(colours[0], c.first);
    expectColour(colours[1], c.second);
  }
  EXPECT_EQ(control->gradientColorsForSegmentAtIndex(2)[0]->green(), 0.0);
  EXPECT_EQ(control->gradientColorsForSegmentAtIndex(2)[1]->green(), 0.0);
}

TEST_F(FeaturesBase, EveryUnselectedTitleRequestTurnsThePagesControlGreyAgain) {
  control->setTextColor(UIColor::colorWithRGBA(1, 0, 0, 1).get());
  Ref<SegmentedControl> other = make<SegmentedControl>();
  other->setTextColor(UIColor::colorWithRGBA(0, 1, 0, 1).get());
  SEL title = sel<"segmentedControl:attributedTitleForSegmentAtIndex:">();
  RefPtr<NSAttributedString> story = msgSend<RefPtr<NSAttributedString>>(page, title, other, 1ll);
  ASSERT_NE(story, nullptr);
  EXPECT_EQ(story->string(), "Story");
  expectColour(control->textColor(), {0.4, 0.4, 0.4, 1});
  SCOPED_TRACE("not the control that asked");
  expectColour(other->textColor(), {0, 1, 0, 1});

  EXPECT_EQ(msgSend<long long>(page, sel<"numberOfSegmentsInSegmentedControl:">(), other), 3);
  EXPECT_EQ(msgSend<RefPtr<NSAttributedString>>(page, title, other, 3ll), nullptr);
  EXPECT_EQ(
      msgSend<RefPtr<GradientColors>>(
          page, sel<"segmentedControl:gradientColorsForSelectedSegmentAtIndex:">(), other, -1ll),
      nullptr);
}

TEST_F(FeaturesBase, WithoutTheFontsTheTitlesCarryNoAttribute) {
  configure([](device::Settings& s) { s.fonts = {"Helvetica"}; });
  control->reloadData();
  ASSERT_NE(control->titleForSegmentAtIndex(0), nullptr);
  EXPECT_TRUE(control->titleForSegmentAtIndex(0)->attributes().empty());
  EXPECT_TRUE(control->selectedTitleForSegmentAtIndex(0)->attributes().empty());
}

TEST_F(FeaturesBase, DescriptionTextsAreExactToTheBlankAndSelector) {
  // U+2714 U+FE0E and U+2764 U+FE0F, byte by byte.
  const std::string check = "\xE2\x9C\x94\xEF\xB8\x8E";
  const std::string heart = "\xE2\x9D\xA4\xEF\xB8\x8F";
  const std::vector<std::string> want = {
      check + " Disable marking messages as seen \n" + check +
          " Disable typing status in messages  \n" + check + " Supports Dark Mode \n" + check +
          " No feed ads   \n\n- Dorwin",
      check + " Disable marking stories \n" + check + " Disable auto-advance in stories \n" +
          check + " Save Story images and videos \n" + check + " No story ads \n" + check +
          " Made with " + heart +
          "\n\nNote: All images and videos downloaded are of the highest quality.",
      check + " Save Feed videos by long-pressing the video \n" + check + " Save Live videos \n",
  };
  EXPECT_EQ(page->getDescriptionTitles(), want);
  EXPECT_EQ(page->getTitles(), (std::vector<std::string>{"User", "Story", "Feed"}));
}

// The layers' content offsets for a control 360 points wide (120 per state) on the default
// 375-point screen: the selection's travel from the first state to the last is 240 points.
TEST_F(FeaturesBase, TheSelectorMovesBothLayersFromTheirFirstToTheirLastPosition) {
  control->setFrame(CGRectMake(15, 567, 360, 50));
  constexpr double V = 375;
  ASSERT_EQ(page->view()->frame().width(), V);
  struct Case {
    const char* name;
    double rectangleWidth, backgroundWidth;
    long long state;
    double rectangleX, backgroundX;
  } cases[] = {
      {"one screen, empty background, last state", V, 0, 2, 0.5 * V, 0.525 * V},
      {"one screen, empty background, middle", V, 0, 1, -0.125 * V, 0.175 * V},
      {"one screen, empty background, first state", V, 0, 0, -0.75 * V, -0.175 * V},
      {"wide layers, last state", 1000, 1000, 2, 1000 - 0.5 * V, 1000 - 0.75 * (1000 - 0.7 * V)},
      {"wide layers, first state", 1000, 1000, 0, -0.75 * V, 0.25 * (1000 - 0.7 * V)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    page->rectangleScrollView()->setContentSize({c.rectangleWidth, 667});
    page->backgroundScrollView()->setContentSize({c.backgroundWidth, 667});
    page->rectangleScrollView()->setContentOffset({3, 7});
    page->backgroundScrollView()->setContentOffset({3, 7});
    if (control->selectedSegmentIndex() == c.state) {
      msgSend(page, sel<"segmentedControl:didScrollWithXOffset:">(), control.get(),
              static_cast<double>(control->selectorXOffset()));
    } else {
      control->selectSegmentAtIndex(c.state, false);
    }
    EXPECT_DOUBLE_EQ(page->rectangleScrollView()->contentOffset().x, c.rectangleX);
    EXPECT_DOUBLE_EQ(page->backgroundScrollView()->contentOffset().x, c.backgroundX);
    EXPECT_EQ(page->rectangleScrollView()->contentOffset().y, 0);
    EXPECT_EQ(page->backgroundScrollView()->contentOffset().y, 0);
  }
}

TEST_F(FeaturesBase, TheLayersMoveByThePagesControlNotTheOneThatReports) {
  control->setFrame(CGRectMake(15, 567, 360, 50));  // three states: 240 points of travel
  constexpr double V = 375;                         // the default screen, one screen of content
  page->rectangleScrollView()->setContentSize({V, 667});
  Ref<SegmentedControl> other = make<SegmentedControl>(CGRectMake(0, 0, 90, 50));
  msgSend(page, sel<"segmentedControl:didScrollWithXOffset:">(), other.get(), 240.0);
  EXPECT_DOUBLE_EQ(page->rectangleScrollView()->contentOffset().x, 0.5 * V) << "the last state";
}

TEST_F(FeaturesBase, OffsetsBeyondEitherEndAreNotClamped) {
  control->setFrame(CGRectMake(15, 567, 360, 50));
  constexpr double V = 375;  // the default screen, one screen of content
  page->rectangleScrollView()->setContentSize({V, 667});
  SEL scrolled = sel<"segmentedControl:didScrollWithXOffset:">();
  msgSend(page, scrolled, control.get(), 480.0);  // twice the travel
  EXPECT_DOUBLE_EQ(page->rectangleScrollView()->contentOffset().x, -0.75 * V + 2 * 1.25 * V);
  msgSend(page, scrolled, control.get(), -240.0);
  EXPECT_DOUBLE_EQ(page->rectangleScrollView()->contentOffset().x, -0.75 * V - 1.25 * V);
}

TEST_F(FeaturesBase, AControlWithoutWidthOrWithoutStatesLeavesTheLayersWhereTheyAre) {
  SEL scrolled = sel<"segmentedControl:didScrollWithXOffset:">();
  page->rectangleScrollView()->setContentOffset({3, 7});
  page->backgroundScrollView()->setContentOffset({4, 8});

  control->setFrame(CGRectZero);  // as before any layout
  msgSend(page, scrolled, control.get(), 0.0);
  Ref<SegmentedControl> empty = make<SegmentedControl>(CGRectMake(0, 0, 360, 50));
  page->setSegmentedControl(empty);  // no data source: no states
  msgSend(page, scrolled, empty.get(), 120.0);

  EXPECT_EQ(page->rectangleScrollView()->contentOffset(), (CGPoint{3, 7}));
  EXPECT_EQ(page->backgroundScrollView()->contentOffset(), (CGPoint{4, 8}));
}

TEST_F(FeaturesBase, TheContactButtonOpensTheFirstTwitterClientInstalledElseTheWebProfile) {
  struct Case {
    std::vector<std::string> schemes;
    std::string want;
    std::vector<std::string> asks;  // by canOpenURL:, in order
  } cases[] = {
      {{"https", "tweetbot", "twitter"},
       "tweetbot:///user_profile/" + vextor::kTwitterHandle,
       {"tweetbot:"}},
      {{"https", "TWITTER"},
       "twitter://user?screen_name=" + vextor::kTwitterHandle,
       {"tweetbot:", "twitter:"}},
      {{"https"},
       vextor::kTwitterMobileWebAddress + vextor::kTwitterHandle,
       {"tweetbot:", "twitter:"}},
      {{"tweetbot"}, "tweetbot:///user_profile/" + vextor::kTwitterHandle, {"tweetbot:"}},
  };
  show();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.want);
    configure([&](device::Settings& s) { s.urlSchemes = c.schemes; });
    const size_t before = opened().size();
    const size_t asksBefore = testing_support::canOpenURLAsks().size();
    ASSERT_TRUE(user::tap(page->contactButton()));
    ASSERT_EQ(opened().size(), before + 1) << "one address opened";
    EXPECT_EQ(opened().back().url, c.want);
    const std::vector<std::string> asks = testing_support::canOpenURLAsks();
    EXPECT_EQ(std::vector<std::string>(asks.begin() + asksBefore, asks.end()), c.asks);
  }
  EXPECT_EQ(vextor::kTwitterMobileWebAddress.rfind("https://", 0), 0u);
}

TEST_F(FeaturesBase, BeforeIOS10TheOneArgumentOpenIsUsedFromIOS10TheThreeArgumentOne) {
  struct Case {
    const char* systemVersion;
    bool withOptions;
  } cases[] = {{"9.0", false}, {"9.3", false}, {"10.0", true}, {"14.0", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.systemVersion);
    configure([&](device::Settings& s) { s.systemVersion = c.systemVersion; });
    const size_t before = opened().size();
    msgSend(page, sel<"openLink:">(), NSString::stringWithUTF8String("https://example.com/a?b=1"));
    msgSend(page, sel<"openTwitter">());
    ASSERT_EQ(opened().size(), before + 2);
    for (size_t i = before; i < opened().size(); ++i) {
      EXPECT_EQ(opened()[i].withOptions, c.withOptions);
      EXPECT_TRUE(opened()[i].options.empty());
    }
    EXPECT_EQ(opened()[before].url, "https://example.com/a?b=1");
  }
}

TEST_F(FeaturesBase, AnAddressThatIsNoURLOpensNothing) {
  msgSend(page, sel<"openLink:">(), NSString::stringWithUTF8String("not a url"));
  msgSend(page, sel<"openLink:">(), static_cast<NSString*>(nullptr));
  EXPECT_TRUE(opened().empty());
}

}  // namespace
