// The settings entry on the Edit Profile page, with the tweak inserted into the app: the "Settings"
// sheet a moment after each load of the page, and the settings screen it presents.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "MessageSpy.h"
#include "TweakFixture.h"
#include "foundation/NSLog.h"
#include "host/App.h"
#include "host/Controllers.h"
#include "objc/message.h"
#include "substrate/substrate.h"
#include "uikit/UIAlertController.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITabBarController.h"
#include "uikit/UITableViewController.h"
#include "user/Screen.h"

namespace {

using namespace std::chrono_literals;
using testing_support::advance;
using tweak_testing::TweakTest;

const char* const kSettingsClass = "_TtC14VextorAppDylib27TweakSettingsViewController";
const char* const kProductAction = "\U0001F4F9 Vextor";

// Counts the settings screens made, by hooking their initialiser.
int screensMade = 0;
RefPtr<NSObject> (*originalInitWithStyle)(id, SEL, long long) = nullptr;
RefPtr<NSObject> countingInitWithStyle(id self, SEL cmd, long long style) {
  ++screensMade;
  return originalInitWithStyle(self, cmd, style);
}

class SettingsEntry : public TweakTest {
 protected:
  void SetUp() override {
    TweakTest::SetUp();
    setSetting("isFirstTimeUser", true);  // no welcome alert over the feed
    testing_support::loadTweak();
    MSHookMessageEx(objc_getClass(kSettingsClass), sel<"initWithStyle:">(),
                    objc::imp(&countingInitWithStyle),
                    reinterpret_cast<IMP*>(&originalInitWithStyle));
  }

  // Pushes a new Edit Profile page, which loads its view.
  void openEditProfile() {
    host::App::shared().showEditProfile();
    settle();
  }
  UINavigationController* profileNavigation() {
    return dynamic_cast<UINavigationController*>(
        host::App::shared().tabs()->selectedViewController());
  }
  UIViewController* profileTop() { return profileNavigation()->topViewController(); }
};

TEST_F(SettingsEntry, ASettingsSheetComesUpFourTenthsOfASecondAfterTheLoad) {
  launch();
  openEditProfile();
  UIViewController* editPage = profileTop();
  ASSERT_NE(dynamic_cast<host::ProfileEditViewController*>(editPage), nullptr);
  advance(399ms);
  EXPECT_FALSE(user::topmostAlert()) << "not before 0.4 s";
  advance(1ms);
  RefPtr<UIAlertController> sheet = user::topmostAlert();
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->preferredStyle(), UIAlertControllerStyleActionSheet);
  EXPECT_EQ(sheet->title(), std::nullopt);
  EXPECT_EQ(sheet->message(), "Settings");
  ASSERT_EQ(sheet->actions().size(), 2u);
  EXPECT_EQ(sheet->actions()[0]->title(), kProductAction);
  EXPECT_EQ(sheet->actions()[0]->style(), UIAlertActionStyleDefault);
  EXPECT_EQ(sheet->actions()[1]->title(), "Cancel");
  EXPECT_EQ(sheet->actions()[1]->style(), UIAlertActionStyleCancel);
  EXPECT_EQ(sheet->presentingViewController(), editPage) << "the topmost controller";
  EXPECT_TRUE(testing_support::presentedByMessage(sheet.get())) << "a hook saw it presented";
  EXPECT_TRUE(sheet->presentationAnimated());
  EXPECT_EQ(screensMade, 0);
}

TEST_F(SettingsEntry, CancelMakesNoScreenAndEveryLoadOffersTheSheetOnceMore) {
  launch();
  for (int load = 1; load <= 2; ++load) {
    SCOPED_TRACE(testing::Message() << "load " << load);
    openEditProfile();
    advance(400ms);
    ASSERT_TRUE(user::topmostAlert());
    ASSERT_TRUE(user::chooseAction("Cancel"));
    settle();
    advance(1s);
    EXPECT_FALSE(user::topmostAlert());
    EXPECT_EQ(profileTop()->presentedViewController(), nullptr);
    EXPECT_EQ(screensMade, 0);
    profileNavigation()->popViewControllerAnimated(true);
    settle();
  }
}

TEST_F(SettingsEntry, NothingIsShownOrLoggedWithoutATopmostController) {
  // An Edit Profile page that loads while the app has no window at all.
  Ref<host::ProfileEditViewController> page = make<host::ProfileEditViewController>();
  page->view();
  advance(400ms);
  settle();
  EXPECT_EQ(page->presentedViewController(), nullptr);
  EXPECT_TRUE(foundation::loggedMessages().empty());
  EXPECT_EQ(screensMade, 0);
}

TEST_F(SettingsEntry, LeavingThePageWithinTheDelayShowsTheSheetOnWhatIsTopmostThen) {
  launch();
  openEditProfile();
  advance(200ms);
  profileNavigation()->popViewControllerAnimated(true);
  settle();
  advance(200ms);
  RefPtr<UIAlertController> sheet = user::topmostAlert();
  ASSERT_TRUE(sheet);
  EXPECT_NE(dynamic_cast<host::ProfileController*>(sheet->presentingViewController()), nullptr);
}

TEST_F(SettingsEntry, TheProductActionPresentsTheGroupedScreenInANavigationControllerUntilDone) {
  launch();
  openEditProfile();
  UIViewController* editPage = profileTop();
  advance(400ms);
  ASSERT_TRUE(user::chooseAction(kProductAction));
  settle();
  EXPECT_EQ(screensMade, 1);
  auto* navigation = dynamic_cast<UINavigationController*>(editPage->presentedViewController());
  ASSERT_NE(navigation, nullptr) << "presented on the controller topmost when chosen";
  EXPECT_TRUE(navigation->isMemberOfClass(UINavigationController::class_()));
  EXPECT_TRUE(navigation->presentationAnimated());
  ASSERT_EQ(navigation->viewControllers().size(), 1u);
  UIViewController* root = navigation->viewControllers()[0];
  EXPECT_STREQ(class_getName(object_getClass(root)), kSettingsClass);
  auto* settings = dynamic_cast<UITableViewController*>(root);
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->tableView()->style(), UITableViewStyleGrouped);
  EXPECT_EQ(user::topmostController().get(), root);
  EXPECT_TRUE(testing_support::presentedByMessage(navigation)) << "a hook saw it presented";
  // The screen's and the Edit Profile page's viewDidLoad reach UIViewController's by message.
  const std::vector<std::string>& loaded = testing_support::controllersLoaded();
  EXPECT_NE(std::find(loaded.begin(), loaded.end(), kSettingsClass), loaded.end());
  EXPECT_NE(std::find(loaded.begin(), loaded.end(), "_TtC4byte25ProfileEditViewController"),
            loaded.end());

  WeakRef<UIViewController> screen(root);
  const size_t dismissalsBefore = testing_support::dismissals().size();
  ASSERT_TRUE(user::tapBarButton("Done"));
  EXPECT_EQ(testing_support::dismissals().size(), dismissalsBefore + 1) << "sent to dismiss";
  settle();
  EXPECT_EQ(editPage->presentedViewController(), nullptr);
  EXPECT_FALSE(screen.lock()) << "the screen goes with its navigation controller";

  // Each choice of the product action makes a new screen.
  profileNavigation()->popViewControllerAnimated(true);
  settle();
  openEditProfile();
  advance(400ms);
  ASSERT_TRUE(user::chooseAction(kProductAction));
  settle();
  EXPECT_EQ(screensMade, 2);
}

}  // namespace
