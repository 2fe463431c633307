// The feature overview page laid out in a key window on two screens: every view where its
// constraints put it, worked out from the page's own figures and the device's margins and safe
// area, and the layers that the scroll-offset handler moves by the real widths.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "FeaturesPageByName.h"
#include "GeometryTesting.h"
#include "Logos/Settings/All Features/FeaturesViewController.h"
#include "TestSupport.h"
#include "dispatch/MainLoop.h"
#include "objc/message.h"
#include "uikit/UIImageView.h"
#include "uikit/UIScrollView.h"
#include "uikit/UISwitch.h"
#include "uikit/UIWindow.h"

namespace {

using vextor::FeaturesViewController;

// A screen, and the safe area the device gives it on iOS 14.
struct Screen {
  const char* name;
  CGFloat width, height;
  CGFloat safeTop, safeBottom;
};

void PrintTo(const Screen& s, std::ostream* os) {
  *os << s.name;
}

void expectFrame(UIView* view, CGRect want, const char* what) {
  ASSERT_NE(view, nullptr) << what;
  EXPECT_TRUE(framesNear(view->frame(), want)) << what;
}

class FeaturesLayout : public testing_support::DeviceTest,
                       public testing::WithParamInterface<Screen> {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    configure([](device::Settings& s) {
      s.screenWidth = GetParam().width;
      s.screenHeight = GetParam().height;
      s.systemVersion = "14.0";
    });
    // The app's icon as the host's bundle ships it: 60 x 60 points at 3x.
    testing_support::writePngHeader(device().bundlePath() / "Icon-Production60x60@3x.png", 180,
                                    180);
    window = make<UIWindow>();
    page = pageByName();
    page->view();
    msgSend(page, sel<"setupSwitchesAndTopLabels">());
    window->setRootViewController(page);
    window->makeKeyAndVisible();
    dispatch::MainLoop::shared().drain();  // laid out, then viewDidAppear:
  }

  const Screen& screen() const { return GetParam(); }
  // The bottom of the root view's margins guide: the safe area's bottom.
  CGFloat marginsBottom() const { return screen().height - screen().safeBottom; }
  CGFloat controlTop() const { return marginsBottom() - 50 - 50; }

  RefPtr<UIWindow> window;
  RefPtr<FeaturesViewController> page;
};

TEST_P(FeaturesLayout, TheLayersAndTheIconFillTheScreenAsTheirConstraintsSay) {
  const CGFloat W = screen().width, H = screen().height;
  UIView* root = page->view();
  expectFrame(window, CGRectMake(0, 0, W, H), "the key window fills the screen");
  expectFrame(root, CGRectMake(0, 0, W, H), "the root view fills the window");
  expectFrame(page->backgroundScrollView(), CGRectMake(0, 0, W, H), "background layer");
  expectFrame(page->rectangleScrollView(), CGRectMake(0, 0, W, H), "rectangle layer");

  UIScrollView* rectangle = page->rectangleScrollView();
  ASSERT_EQ(rectangle->subviews().size(), 1u);
  UIView* content = rectangle->subviews()[0].get();
  expectFrame(content, CGRectMake(0, 0, W, H), "the content, one screen, in content coordinates");
  EXPECT_EQ(rectangle->contentSize(), (CGSize{W, H})) << "content width = the root view's width";
  EXPECT_EQ(page->backgroundScrollView()->contentSize(), (CGSize{0, 0})) << "no content";

  auto* icon = dynamic_cast<UIImageView*>(content->subviews()[0].get());
  ASSERT_NE(icon, nullptr);
  ASSERT_NE(icon->image(), nullptr);
  // At the content's leading edge, as tall as the content, centred 50 above its middle, as wide
  // as the image (180 pixels at 3x).
  expectFrame(icon, CGRectMake(0, H / 2 - 50 - H / 2, 60, H), "icon");
}

TEST_P(FeaturesLayout, TheControlTextAndButtonStandAboveTheBottomMargin) {
  const CGFloat W = screen().width;
  expectFrame(page->segmentedControl().get(), CGRectMake(15, controlTop(), W - 30, 50),
              "control: 15 in from each side, 50 tall, 50 above the margins guide's bottom");
  expectFrame(page->descriptionLabel(), CGRectMake(16, controlTop() - 45 - 270, W - 32, 270),
              "description: 16 in, 270 tall, 45 above the control");
  expectFrame(page->contactButton(), CGRectMake(16, controlTop() - 45, W - 32, 45),
              "button: the gap between label and control, as wide as the label");
}

TEST_P(FeaturesLayout, TheSettingRowsStackUnderTheTopMarginWithTheirLabelsBeside) {
  const CGFloat W = screen().width;
  const CGFloat firstTop = screen().safeTop + 45;  // the margins guide's top is the safe area's
  UISwitch* switches[] = {page->incognitoSwitch(), page->smartGridSwitch(), page->seenSwitch()};
  UILabel* labels[] = {page->incognitoLabel(), page->smartGridLabel(), page->seenLabel()};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const CGFloat top = firstTop + i * (31 + 16);
    expectFrame(switches[i], CGRectMake(W - 25 - 51, top, 51, 31), "switch, its own size");
    const CGRect label = labels[i]->frame();
    EXPECT_EQ(label.minX(), 25);
    EXPECT_NEAR(label.minY(), top, 1e-9) << "beside its switch";
    EXPECT_NEAR(label.height(), 31, 1e-9);
    EXPECT_GT(label.width(), 0) << "its text's width";
    EXPECT_LT(label.maxX(), switches[i]->frame().minX()) << "clear of the switch";
  }
}

TEST_P(FeaturesLayout, TheLayersStandWhereTheHandlerPutsThemForTheRealWidths) {
  using namespace std::chrono_literals;
  testing_support::advance(1s);  // the first-appearance animation completes
  ASSERT_TRUE(page->hasShownView());
  const double V = page->view()->frame().width();
  ASSERT_EQ(V, screen().width);
  UIScrollView* rectangle = page->rectangleScrollView();
  UIScrollView* background = page->backgroundScrollView();
  const double Wr = rectangle->contentSize().width, Wb = background->contentSize().width;
  ASSERT_EQ(Wr, V);

  // Offset 0, the first state.
  EXPECT_DOUBLE_EQ(rectangle->contentOffset().x, -0.75 * V);
  EXPECT_DOUBLE_EQ(background->contentOffset().x, 0.25 * (Wb - 0.7 * V));
  EXPECT_EQ(rectangle->contentOffset().y, 0);
  EXPECT_EQ(background->contentOffset().y, 0);

  page->segmentedControl()->selectSegmentAtIndex(2, false);  // the last state
  EXPECT_DOUBLE_EQ(rectangle->contentOffset().x, Wr - 0.5 * V);
  EXPECT_DOUBLE_EQ(background->contentOffset().x, Wb - 0.75 * (Wb - 0.7 * V));
  EXPECT_EQ(rectangle->contentOffset().y, 0);
  EXPECT_EQ(background->contentOffset().y, 0);

  // The offsets never ask for a new solution: the frames stay.
  dispatch::MainLoop::shared().drain();
  expectFrame(rectangle->subviews()[0].get(), CGRectMake(0, 0, V, screen().height), "content");
}

INSTANTIATE_TEST_SUITE_P(Screens, FeaturesLayout,
                         testing::Values(Screen{"default 375 x 667", 375, 667, 20, 0},
                                         Screen{"414 x 896 without home button", 414, 896, 44, 34}),
                         [](const testing::TestParamInfo<Screen>& info) {
                           return std::to_string(int(info.param.width)) + "x" +
                                  std::to_string(int(info.param.height));
                         });

}  // namespace
