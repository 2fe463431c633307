// The first-run welcome and the photo permission, with the tweak inserted into the app.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

#include "MessageSpy.h"
#include "TweakFixture.h"
#include "dispatch/MainLoop.h"
#include "foundation/NSLog.h"
#include "foundation/NSString.h"
#include "host/Controllers.h"
#include "objc/message.h"
#include "photos/PHPhotoLibrary.h"
#include "photos/PermissionPrompt.h"
#include "substrate/substrate.h"
#include "uikit/UIAlertController.h"
#include "uikit/UIApplication.h"
#include "user/Screen.h"

namespace {

using namespace std::chrono_literals;
using testing_support::advance;
using testing_support::waitFor;
using tweak_testing::TweakTest;

const char* const kWelcomeMessage =
    "Main Features: \n\u2714\uFE0E Very Lightweight \n\u2714\uFE0E Download videos \n\u2714\uFE0E "
    "Auto dislike "
    "feature \n\u2714\uFE0E Auto follow users \n\u2714\uFE0E Auto like feature \n\n- Configure "
    "tweak options in "
    "Byte \"Edit Profile\" Page.";

class Welcome : public TweakTest {
 protected:
  void launchWith(device::PhotoAuthorization permission) {
    configure([&](device::Settings& s) { s.photoAuthorization = permission; });
    launch();
  }
  RefPtr<UIAlertController> alert() { return user::topmostAlert(); }
  bool logged(const std::string& line) {
    for (const std::string& message : foundation::loggedMessages())
      if (message == line) return true;
    return false;
  }
};

TEST_F(Welcome, FirstLoadShowsTheWelcomeOnTheFeedControllerWithItsExactTexts) {
  setSetting("saveVideos", false);
  launchWith(device::PhotoAuthorization::authorized);
  RefPtr<UIAlertController> welcome = alert();
  ASSERT_TRUE(welcome);
  EXPECT_EQ(welcome->preferredStyle(), UIAlertControllerStyleAlert);
  EXPECT_EQ(welcome->title(), "Vextor v1.1 \U0001F4F9");
  ASSERT_TRUE(welcome->message());
  EXPECT_EQ(*welcome->message(), kWelcomeMessage);
  EXPECT_EQ(NSString::stringWithUTF8String(*welcome->message())->length(), 181u);
  ASSERT_EQ(welcome->actions().size(), 1u);
  EXPECT_EQ(welcome->actions()[0]->title(), "Thanks Dorwin!");
  EXPECT_EQ(welcome->actions()[0]->style(), UIAlertActionStyleCancel);
  EXPECT_TRUE(welcome->presentationAnimated());
  EXPECT_STREQ(class_getName(object_getClass(welcome->presentingViewController())),
               "_TtC4byte14FeedController");
  EXPECT_TRUE(testing_support::presentedByMessage(welcome.get())) << "a hook saw it presented";

  EXPECT_STREQ(
      method_getTypeEncoding(class_getInstanceMethod(objc_getClass("_TtC4byte14FeedController"),
                                                     sel_registerName("enableAuthorization"))),
      "v@:");
  EXPECT_TRUE(setting("isFirstTimeUser"));
  EXPECT_TRUE(setting("saveVideos")) << "switched on whatever it held";
  EXPECT_FALSE(photos::pendingPermissionPrompt()) << "already authorised: no prompt";
  EXPECT_TRUE(user::chooseAction("Thanks Dorwin!"));
  settle();
  EXPECT_FALSE(alert());
}

// The two settings as the feed controller is asked to present and to ask for the permission.
std::vector<std::string> flagsSeen;
void noteFlags(const char* moment) {
  Ref<NSUserDefaults> defaults = NSUserDefaults::standardUserDefaults();
  flagsSeen.push_back(std::string(moment) +
                      (defaults->boolForKey("isFirstTimeUser") ? ": first run recorded"
                                                               : ": first run not recorded") +
                      (defaults->boolForKey("saveVideos") ? ", saving on" : ", saving off"));
}
void (*appPresent)(id, SEL, id, bool, id) = nullptr;
void notingPresent(id self, SEL cmd, id controller, bool animated, id completion) {
  noteFlags("present");
  appPresent(self, cmd, controller, animated, completion);
}
void (*tweakAuthorization)(id, SEL) = nullptr;
void notingAuthorization(id self, SEL cmd) {
  noteFlags("permission");
  tweakAuthorization(self, cmd);
}

TEST_F(Welcome, BothSettingsAreWrittenBeforeAnythingIsShownOrAsked) {
  setSetting("saveVideos", false);
  testing_support::loadTweak();
  Class feed = objc_getClass("_TtC4byte14FeedController");
  MSHookMessageEx(feed, sel<"presentViewController:animated:completion:">(),
                  objc::imp(&notingPresent), reinterpret_cast<IMP*>(&appPresent));
  MSHookMessageEx(feed, sel<"enableAuthorization">(), objc::imp(&notingAuthorization),
                  reinterpret_cast<IMP*>(&tweakAuthorization));
  launchWith(device::PhotoAuthorization::denied);
  EXPECT_EQ(flagsSeen, (std::vector<std::string>{"present: first run recorded, saving on",
                                                 "permission: first run recorded, saving on"}));
}

TEST_F(Welcome, OnlyTheFirstLoadOfAnyFeedControllerWelcomes) {
  launchWith(device::PhotoAuthorization::authorized);
  ASSERT_TRUE(user::chooseAction("Thanks Dorwin!"));
  settle();
  Ref<host::FeedController> another = make<host::FeedController>();
  another->view();  // loads: viewDidLoad by message
  settle();
  EXPECT_EQ(another->presentedViewController(), nullptr);
  EXPECT_FALSE(alert());
}

TEST_F(Welcome, AnEarlierRunMeansNoWelcome) {
  setSetting("isFirstTimeUser", true);
  setSetting("saveVideos", false);
  launchWith(device::PhotoAuthorization::denied);
  advance(1s);
  EXPECT_FALSE(alert());
  EXPECT_FALSE(setting("saveVideos"));
}

TEST_F(Welcome, NotDeterminedAsksAndARefusalOnlyLogs) {
  launchWith(device::PhotoAuthorization::notDetermined);
  ASSERT_TRUE(alert());
  ASSERT_TRUE(photos::pendingPermissionPrompt());
  EXPECT_TRUE(photos::answerPermissionPrompt(false));
  EXPECT_TRUE(
      waitFor([&] { return logged("Access has been denied.!"); }, "the refusal's log line"));
  EXPECT_EQ(foundation::loggedMessages().size(), 1u);
  EXPECT_EQ(user::presentedChain().size(), 1u) << "the welcome alone";
}

TEST_F(Welcome, NotDeterminedAndAllowedLogsNothing) {
  launchWith(device::PhotoAuthorization::notDetermined);
  ASSERT_TRUE(photos::answerPermissionPrompt(true));
  // The library answers on one queue, in order: once a later request has been answered, the
  // tweak's completion has run.
  std::atomic<bool> answered{false};
  PHPhotoLibrary::requestAuthorization([&](PHAuthorizationStatus) { answered = true; });
  ASSERT_TRUE(waitFor([&] { return answered.load(); }, "the library's answers"));
  EXPECT_TRUE(foundation::loggedMessages().empty());
}

TEST_F(Welcome, RestrictedOnlyLogs) {
  launchWith(device::PhotoAuthorization::restricted);
  EXPECT_TRUE(logged("StatusRestricted!"));
  EXPECT_FALSE(photos::pendingPermissionPrompt());
  EXPECT_EQ(user::presentedChain().size(), 1u);
}

TEST_F(Welcome, DeniedShowsTheErrorAlertOnceTheWelcomeIsClosed) {
  launchWith(device::PhotoAuthorization::denied);
  EXPECT_EQ(alert()->actions()[0]->title(), "Thanks Dorwin!");
  EXPECT_TRUE(foundation::loggedMessages().empty()) << "no presentation warning: the alert waits";
  ASSERT_TRUE(user::chooseAction("Thanks Dorwin!"));
  advance(500ms);  // the dismissal ends, then the waiting alert finds the controller free
  ASSERT_TRUE(alert() && alert()->title() == "Error");
  RefPtr<UIAlertController> denied = alert();
  ASSERT_TRUE(denied);
  EXPECT_EQ(
      denied->message(),
      "In order to save videos and images through Jumbra, please allow access to your photos.");
  ASSERT_EQ(denied->actions().size(), 2u);
  EXPECT_EQ(denied->actions()[0]->title(), "Close");
  EXPECT_EQ(denied->actions()[0]->style(), UIAlertActionStyleCancel);
  EXPECT_EQ(denied->actions()[1]->title(), "Settings");
  EXPECT_EQ(denied->actions()[1]->style(), UIAlertActionStyleDefault);
  EXPECT_TRUE(denied->presentationAnimated());
  EXPECT_STREQ(class_getName(object_getClass(denied->presentingViewController())),
               "_TtC4byte14FeedController");
  EXPECT_TRUE(testing_support::presentedByMessage(denied.get())) << "a hook saw it presented";
  EXPECT_TRUE(user::chooseAction("Close"));
  settle();
  EXPECT_TRUE(UIApplication::sharedApplication()->openedURLs().empty());
}

struct SystemVersionCase {
  const char* version;
  bool withOptions;  // openURL:options:completionHandler: rather than openURL:
};

void PrintTo(const SystemVersionCase& c, std::ostream* out) {
  *out << "iOS " << c.version;
}

class WelcomeSettings : public Welcome, public testing::WithParamInterface<SystemVersionCase> {};

TEST_P(WelcomeSettings, OpenTheAppsPageWithTheFormOfTheSystemVersion) {
  configure([&](device::Settings& s) { s.systemVersion = GetParam().version; });
  launchWith(device::PhotoAuthorization::denied);
  ASSERT_TRUE(user::chooseAction("Thanks Dorwin!"));
  advance(500ms);  // the dismissal ends, then the waiting alert finds the controller free
  ASSERT_TRUE(alert() && alert()->title() == "Error");
  ASSERT_TRUE(user::chooseAction("Settings"));
  ASSERT_TRUE(waitFor([] { return !UIApplication::sharedApplication()->openedURLs().empty(); },
                      "an opened URL"));
  const auto& opened = UIApplication::sharedApplication()->openedURLs();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].url, UIApplicationOpenSettingsURLString);
  EXPECT_EQ(opened[0].withOptions, GetParam().withOptions);
  EXPECT_TRUE(opened[0].options.empty());
  EXPECT_TRUE(testing_support::everyOpeningWasSent());
}

INSTANTIATE_TEST_SUITE_P(SystemVersions, WelcomeSettings,
                         testing::Values(SystemVersionCase{"9.3", false},
                                         SystemVersionCase{"10.0", true},
                                         SystemVersionCase{"14.0", true}),
                         [](const testing::TestParamInfo<SystemVersionCase>& info) {
                           std::string name = std::string("iOS") + info.param.version;
                           for (char& c : name)
                             if (c == '.') c = '_';
                           return name;
                         });

}  // namespace
