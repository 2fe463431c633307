#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "dispatch/MainLoop.h"
#include "foundation/NSLog.h"
#include "uikit/UIAlertController.h"
#include "uikit/UIViewController.h"
#include "uikit/UIWindow.h"

namespace {

using testing_support::DeviceTest;

// A visible key window with a root controller, as the feed controller presents its alerts.
class AlertTest : public testing_support::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    show(root);
    foundation::clearLoggedMessages();
  }
  static void drain() { dispatch::MainLoop::shared().drain(); }

  Ref<UIViewController> root = make<UIViewController>();
};

TEST_F(AlertTest, KeepsItsTextsStyleAndActionsInOrder) {
  Ref<UIAlertController> sheet = UIAlertController::alertControllerWithTitle(
      std::nullopt, "Settings", UIAlertControllerStyleActionSheet);
  sheet->addAction(
      UIAlertAction::actionWithTitle("Vextor", UIAlertActionStyleDefault, [](UIAlertAction*) {
      }).get());
  sheet->addAction(UIAlertAction::actionWithTitle("Cancel", UIAlertActionStyleCancel).get());
  EXPECT_EQ(UIAlertControllerStyleActionSheet, 0);
  EXPECT_EQ(UIAlertControllerStyleAlert, 1);
  EXPECT_EQ(sheet->title(), std::nullopt);
  EXPECT_EQ(sheet->message(), "Settings");
  EXPECT_EQ(sheet->preferredStyle(), UIAlertControllerStyleActionSheet);
  ASSERT_EQ(sheet->actions().size(), 2u);
  EXPECT_EQ(sheet->actions()[0]->title(), "Vextor");
  EXPECT_EQ(sheet->actions()[1]->style(), UIAlertActionStyleCancel);
}

TEST_F(AlertTest, ActionHandlerRunsOnlyOnceTheAlertIsDismissed) {
  Ref<UIAlertController> alert =
      UIAlertController::alertControllerWithTitle("Error", "Message", UIAlertControllerStyleAlert);
  bool presentedWhenHandled = true;
  bool inWindowWhenHandled = true;
  UIAlertAction* handledAction = nullptr;
  alert->addAction(UIAlertAction::actionWithTitle("Settings", UIAlertActionStyleDefault,
                                                  [&](UIAlertAction* action) {
                                                    handledAction = action;
                                                    presentedWhenHandled =
                                                        root->presentedViewController() != nullptr;
                                                    inWindowWhenHandled =
                                                        alert->view()->window() != nullptr;
                                                  })
                       .get());
  root->presentViewController(alert, true);
  drain();

  ASSERT_TRUE(alert->chooseAction(alert->actions()[0]));
  EXPECT_EQ(root->presentedViewController(), nullptr);     // the dismissal begins at once
  EXPECT_EQ(handledAction, nullptr);                       // the handler waits for its end
  EXPECT_FALSE(alert->chooseAction(alert->actions()[0]));  // no second choice on the way out
  drain();
  EXPECT_EQ(handledAction, alert->actions()[0].get());
  EXPECT_FALSE(presentedWhenHandled);
  EXPECT_FALSE(inWindowWhenHandled);
}

TEST_F(AlertTest, HandlerMayPresentOnTheSamePresenter) {
  Ref<UIAlertController> sheet = UIAlertController::alertControllerWithTitle(
      std::nullopt, "m", UIAlertControllerStyleActionSheet);
  Ref<UIViewController> next = make<UIViewController>();
  sheet->addAction(
      UIAlertAction::actionWithTitle("Open", UIAlertActionStyleDefault, [&](UIAlertAction*) {
        root->presentViewController(next, true);
      }).get());
  root->presentViewController(sheet, true);
  drain();
  ASSERT_TRUE(sheet->chooseAction(sheet->actions()[0]));
  drain();
  EXPECT_EQ(root->presentedViewController(), next.get());
  EXPECT_TRUE(foundation::loggedMessages().empty());
}

TEST_F(AlertTest, ASecondAlertOnABusyPresenterIsNotShown) {
  Ref<UIAlertController> welcome =
      UIAlertController::alertControllerWithTitle("Welcome", "m", UIAlertControllerStyleAlert);
  Ref<UIAlertController> denied =
      UIAlertController::alertControllerWithTitle("Error", "m", UIAlertControllerStyleAlert);
  root->presentViewController(welcome, true);
  root->presentViewController(denied, true);
  ASSERT_EQ(foundation::loggedMessages().size(), 1u);
  EXPECT_EQ(foundation::loggedMessages()[0],
            "Warning: Attempt to present " + denied->debugDescription() + " on " +
                root->debugDescription() + " which is already presenting " +
                welcome->debugDescription());
  EXPECT_EQ(root->presentedViewController(), welcome.get());
  EXPECT_EQ(denied->presentingViewController(), nullptr);
}

TEST_F(AlertTest, ActionsThatCannotBeChosen) {
  Ref<UIAlertController> alert =
      UIAlertController::alertControllerWithTitle("t", "m", UIAlertControllerStyleAlert);
  int handled = 0;
  Ref<UIAlertAction> disabled = UIAlertAction::actionWithTitle("Off", UIAlertActionStyleDefault,
                                                               [&](UIAlertAction*) { ++handled; });
  disabled->setEnabled(false);
  alert->addAction(disabled);
  Ref<UIAlertAction> foreign = UIAlertAction::actionWithTitle(
      "Elsewhere", UIAlertActionStyleDefault, [&](UIAlertAction*) { ++handled; });
  Ref<UIAlertAction> ok = UIAlertAction::actionWithTitle("OK", UIAlertActionStyleCancel);
  alert->addAction(ok);

  EXPECT_FALSE(alert->chooseAction(ok));  // not presented
  root->presentViewController(alert, false);
  EXPECT_FALSE(alert->chooseAction(disabled));
  EXPECT_FALSE(alert->chooseAction(foreign));
  EXPECT_TRUE(alert->chooseAction(ok));  // no handler: only closes
  drain();
  EXPECT_EQ(handled, 0);
  EXPECT_EQ(root->presentedViewController(), nullptr);
}

}  // namespace
