#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "components/ProgressHUD.h"
#include "dispatch/MainLoop.h"
#include "objc/message.h"
#include "uikit/UIKit.h"
#include "user/Actions.h"
#include "user/OnScreen.h"
#include "user/Screen.h"

namespace {

using testing_support::DeviceTest;

// A list of 30 rows, 44 points each ("Row 0" to "Row 29"), that counts the drags it is told of.
class ListController : public UITableViewController {
  OBJC_CLASS_DECL
  using UITableViewController::UITableViewController;
  void viewDidLoad() {
    tableView()->registerClassForCellReuseIdentifier(UITableViewCell::class_(), "row");
  }
  long long rows(UITableView*, long long) { return 30; }
  RefPtr<UITableViewCell> cell(UITableView* table, NSIndexPath* path) {
    Ref<UITableViewCell> cell = table->dequeueReusableCellWithIdentifier("row", path);
    cell->textLabel()->setText("Row " + std::to_string(path->row()));
    return cell;
  }
  void didScroll(UIScrollView*) { ++drags; }
  int drags = 0;
};
OBJC_DEFINE_CLASS(ListController, "ActionsTestListController", UITableViewController,
                  objc::method<&ListController::viewDidLoad>("viewDidLoad"),
                  objc::method<&ListController::rows>("tableView:numberOfRowsInSection:"),
                  objc::method<&ListController::cell>("tableView:cellForRowAtIndexPath:"),
                  objc::method<&ListController::didScroll>("scrollViewDidScroll:"))

class ActionsTest : public DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    window->makeKeyAndVisible();
  }
  void show(UIViewController* controller) {
    window->setRootViewController(controller);
    dispatch::MainLoop::shared().drain();
  }
  // A view placed by its frame in the root view of a plain page.
  template <class View>
  Ref<View> place(CGRect frame) {
    Ref<View> view = make<View>();
    view->setFrame(frame);
    page->view()->addSubview(view);
    return view;
  }
  Ref<UILabel> label(const std::string& text, CGRect frame) {
    Ref<UILabel> label = place<UILabel>(frame);
    label->setText(text);
    return label;
  }

  Ref<UIWindow> window = make<UIWindow>();
  Ref<UIViewController> page = make<UIViewController>();
};

TEST_F(ActionsTest, ScrollToDragsTheListUntilTheTextIsInViewAsAFingerWould) {
  Ref<ListController> list = make<ListController>(UITableViewStylePlain);
  show(list);
  UITableView* table = list->tableView();
  ASSERT_NE(user::describeScreen().find("\"Row 0\""), std::string::npos);
  ASSERT_EQ(user::describeScreen().find("\"Row 29\""), std::string::npos) << "below the fold";
  EXPECT_FALSE(user::tapTitled("Row 29")) << "out of view: no row to tap";

  ASSERT_TRUE(user::scrollTo("Row 29"));
  EXPECT_GT(list->drags, 0) << "scrollViewDidScroll: on each move";
  EXPECT_DOUBLE_EQ(table->contentOffset().y, table->maximumVerticalOffset());
  const std::string screen = user::describeScreen();
  EXPECT_NE(screen.find("\"Row 29\""), std::string::npos);
  EXPECT_EQ(screen.find("\"Row 0\""), std::string::npos) << "the rows that left were taken out";
  EXPECT_TRUE(user::tapTitled("Row 29"));

  const int drags = list->drags;
  ASSERT_TRUE(user::scrollTo("Row 28"));
  EXPECT_EQ(list->drags, drags) << "already in view: nothing moves";
  ASSERT_TRUE(user::scrollTo("Row 1")) << "back up";
  EXPECT_NE(user::describeScreen().find("\"Row 1\""), std::string::npos);

  user::TouchResult missed = user::scrollTo("Row 30");
  EXPECT_FALSE(missed);
  EXPECT_NE(missed.reason.find("no \"Row 30\" in the content of"), std::string::npos)
      << missed.reason;
}

TEST_F(ActionsTest, AViewScrolledOutOfItsScrollViewIsNotOnScreen) {
  show(page);
  Ref<UIScrollView> scroll = place<UIScrollView>(CGRectMake(0, 100, 300, 200));
  scroll->setContentSize({300, 1000});
  Ref<UILabel> far = make<UILabel>();
  far->setFrame(CGRectMake(10, 500, 100, 20));
  far->setText("Far down");
  scroll->addSubview(far);
  EXPECT_FALSE(user::isInVisibleArea(far));
  EXPECT_EQ(user::describeScreen().find("Far down"), std::string::npos);

  ASSERT_TRUE(user::scrollTo("Far down"));
  EXPECT_TRUE(user::isInVisibleArea(far));
  const CGRect onScreen = user::frameInWindow(far);
  EXPECT_DOUBLE_EQ(onScreen.minY(), 100 + 500 - scroll->contentOffset().y);
  EXPECT_TRUE(user::rectContains(CGRectMake(0, 100, 300, 200), onScreen));
  EXPECT_NE(user::describeScreen().find("Far down"), std::string::npos);
  EXPECT_NE(user::describeLayout().find("label \"Far down\" (10, " +
                                        user::formatPoints(onScreen.minY()) + ", 100 \u00D7 20)"),
            std::string::npos)
      << user::describeLayout();
}

TEST_F(ActionsTest, FlipTakesTheNearestSwitchLevelWithTheText) {
  show(page);
  label("Near", CGRectMake(20, 100, 100, 31));
  Ref<UISwitch> farther = place<UISwitch>(CGRectMake(300, 100, 51, 31));
  Ref<UISwitch> nearer = place<UISwitch>(CGRectMake(200, 105, 51, 31));
  label("Alone", CGRectMake(20, 200, 100, 31));
  Ref<UISwitch> below = place<UISwitch>(CGRectMake(300, 231, 51, 31));  // touches, no overlap
  label("Between", CGRectMake(150, 300, 100, 31));
  Ref<UISwitch> left = place<UISwitch>(CGRectMake(49, 300, 51, 31));
  Ref<UISwitch> right = place<UISwitch>(CGRectMake(300, 300, 51, 31));

  ASSERT_TRUE(user::flipBeside("Near"));
  EXPECT_TRUE(nearer->isOn());
  EXPECT_FALSE(farther->isOn());

  struct Case {
    const char* text;
    const char* reason;
  };
  for (Case c : {Case{"Alone", "no switch level with \"Alone\" at (20, 200, 100 \u00D7 31)"},
                 Case{"Between", "more than one switch is as near to \"Between\""},
                 Case{"Missing", "no label \"Missing\" on screen"}}) {
    SCOPED_TRACE(c.text);
    user::TouchResult result = user::flipBeside(c.text);
    EXPECT_FALSE(result);
    EXPECT_NE(result.reason.find(c.reason), std::string::npos) << result.reason;
  }
  EXPECT_NE(user::flipBeside("Between").reason.find("switch off at (49, 300, 51 \u00D7 31), "
                                                    "switch off at (300, 300, 51 \u00D7 31)"),
            std::string::npos)
      << "the candidates are named";
  EXPECT_FALSE(below->isOn() || left->isOn() || right->isOn());
}

TEST_F(ActionsTest, APressIsRefusedWhileTheProgressOverlayCoversTheView) {
  show(page);
  Ref<UIView> video = place<UIView>(CGRectMake(0, 0, 300, 300));
  Ref<ProgressHUD> hud = ProgressHUD::showHUDAddedTo(window, false);
  user::TouchResult refused = user::pressAndHold(video, std::chrono::milliseconds(600));
  EXPECT_FALSE(refused);
  EXPECT_NE(refused.reason.find("is covered by the progress overlay"), std::string::npos)
      << refused.reason;

  hud->hideAnimated(false);
  dispatch::MainLoop::shared().drain();
  EXPECT_TRUE(user::pressAndHold(video, std::chrono::milliseconds(600)));
}

TEST_F(ActionsTest, NumbersPrintAsScreenPrintsShowThem) {
  struct Case {
    double value;
    const char* printed;
  };
  for (Case c : {Case{0, "0"}, Case{-0.0001, "0"}, Case{281.25, "281.25"}, Case{0.67, "0.67"},
                 Case{-65.625, "-65.625"}, Case{1350.0100000001, "1350.01"}, Case{375, "375"}})
    EXPECT_EQ(user::formatPoints(c.value), c.printed) << c.value;
}

}  // namespace
