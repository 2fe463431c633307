// Finding the topmost visible view controller, through the runtime class the hooks create by name.

#include <gtest/gtest.h>

#include "Extensions/TopVC.h"
#include "TestSupport.h"
#include "dispatch/MainLoop.h"
#include "uikit/UIAlertController.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITabBarController.h"
#include "uikit/UIViewController.h"
#include "uikit/UIWindow.h"

namespace {

using vextor::findTopViewController;

class TopViewController : public testing_support::WindowTest {
 protected:
  void settle() { dispatch::MainLoop::shared().drain(); }
  Ref<UIViewController> plain() { return make<UIViewController>(); }
};

TEST_F(TopViewController, NothingWithoutAKeyWindowOrARoot) {
  EXPECT_EQ(findTopViewController(), nullptr) << "no key window";
  window->makeKeyAndVisible();
  EXPECT_EQ(findTopViewController(), nullptr) << "no root";
}

TEST_F(TopViewController, ANavigationControllerWithoutAVisibleControllerGivesNothing) {
  show(make<UINavigationController>().get());
  EXPECT_EQ(findTopViewController(), nullptr);
}

TEST_F(TopViewController, ATabBarControllerWithoutASelectedControllerIsItselfOrWhatItPresents) {
  Ref<UITabBarController> tabs = make<UITabBarController>();
  show(tabs);
  EXPECT_EQ(findTopViewController().get(), tabs.get());
  Ref<UIViewController> presented = plain();
  tabs->presentViewController(presented, false);
  settle();
  EXPECT_EQ(findTopViewController().get(), presented.get());
}

TEST_F(TopViewController, ATabBarControllersSelectedControllerComesBeforeWhatItPresents) {
  // Tabs are looked at before presentations: the selected tab is followed even while the tab bar
  // controller itself presents another controller.
  Ref<UIViewController> selected = plain();
  Ref<UITabBarController> tabs = make<UITabBarController>();
  tabs->setViewControllers({selected});
  show(tabs);
  Ref<UIViewController> presented = plain();
  tabs->presentViewController(presented, false);
  settle();
  ASSERT_EQ(tabs->presentedViewController(), presented.get());
  ASSERT_EQ(selected->presentedViewController(), nullptr);
  EXPECT_EQ(findTopViewController().get(), selected.get());
}

TEST_F(TopViewController, FollowsTabsNavigationAndPresentationsToTheEnd) {
  Ref<UIViewController> feed = plain();
  Ref<UIViewController> profile = plain();
  Ref<UITabBarController> tabs = make<UITabBarController>();
  tabs->setViewControllers(
      {make<UINavigationController>(feed), make<UINavigationController>(profile)});
  show(tabs);
  EXPECT_EQ(findTopViewController().get(), feed.get());

  tabs->setSelectedIndex(1);
  settle();
  EXPECT_EQ(findTopViewController().get(), profile.get());

  Ref<UIViewController> details = plain();
  Ref<UINavigationController> sheet = make<UINavigationController>(details);
  profile->presentViewController(sheet, false);
  settle();
  EXPECT_EQ(findTopViewController().get(), details.get());

  Ref<UIAlertController> alert =
      UIAlertController::alertControllerWithTitle("t", "m", UIAlertControllerStyleAlert);
  details->presentViewController(alert, false);
  settle();
  EXPECT_EQ(findTopViewController().get(), alert.get()) << "an alert presented last is the result";
  EXPECT_EQ(findTopViewController().get(), alert.get()) << "the same again with nothing changed";
}

TEST_F(TopViewController, APlainRootThatPresentsANavigationControllerGivesItsVisibleController) {
  Ref<UIViewController> root = plain();
  show(root);
  EXPECT_EQ(findTopViewController().get(), root.get());
  Ref<UIViewController> inside = plain();
  root->presentViewController(make<UINavigationController>(inside).get(), false);
  settle();
  EXPECT_EQ(findTopViewController().get(), inside.get());
}

TEST_F(TopViewController, EachCallReadsTheKeyWindowAnew) {
  Ref<UIViewController> first = plain();
  show(first);
  EXPECT_EQ(findTopViewController().get(), first.get());
  Ref<UIViewController> second = plain();
  window->setRootViewController(second);
  EXPECT_EQ(findTopViewController().get(), second.get());
  Ref<UIWindow> other = make<UIWindow>(phoneScreenBounds());
  Ref<UIViewController> third = plain();
  other->setRootViewController(third);
  other->makeKeyAndVisible();
  EXPECT_EQ(findTopViewController().get(), third.get());
}

}  // namespace
