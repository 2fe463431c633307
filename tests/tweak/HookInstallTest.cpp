// What the tweak's initialisers install when the library loads, and how its replacements treat the
// app's own implementations: every hook in the order of the four initialisers (feed, welcome,
// video, settings entry), pass-throughs that hand on exactly what they were sent and answer exactly
// what the app answered, and replacements with work of their own that let the app's implementation
// finish first.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweakFixture.h"
#include "dispatch/dispatch.h"
#include "host/App.h"
#include "host/Controllers.h"
#include "host/FeedCell.h"
#include "host/VideoPlayerView.h"
#include "objc/message.h"
#include "substrate/HookRecord.h"
#include "substrate/substrate.h"
#include "uikit/UIAlertController.h"
#include "uikit/UIViewController.h"
#include "user/Screen.h"

namespace {

using substrate::InstalledHook;
using tweak_testing::TweakTest;

TEST(HookInstallation, EveryHookGoesInInTheOrderOfTheFourInitialisers) {
  const std::vector<InstalledHook> before = substrate::installedHooks();
  testing_support::loadTweak();
  std::vector<InstalledHook> installed = substrate::installedHooks();
  installed.erase(installed.begin(), installed.begin() + static_cast<long>(before.size()));
  const std::vector<InstalledHook> expected = {
      // feed
      {"_TtC4byte8FeedCell", "layoutSubviews"},
      {"_TtC4byte8FeedCell", "didMoveToWindow"},
      {"_TtC4byte8FeedCell", "didPressLikeButton:"},
      {"_TtC4byte8FeedCell", "didPressInlineFollow:"},
      {"_TtC4byte8FeedCell", "didPressShareButton:"},
      {"_TtC4byte8FeedCell", "didPressCommentsButton:"},
      {"_TtC4byte8FeedCell", "assetLoaderDidFinishDownload:"},
      {"_TtC4byte8FeedCell", "handleNotificationWithNotification:"},
      {"_TtC4byte8FeedCell", "pause"},
      {"_TtC4byte19PostsViewController", "tableView:didEndDisplayingCell:forRowAtIndexPath:"},
      {"_TtC4byte19PostsViewController", "tableView:willDisplayCell:forRowAtIndexPath:"},
      // welcome
      {"_TtC4byte14FeedController", "viewDidLoad"},
      // video
      {"_TtC4byte15VideoPlayerView", "didMoveToWindow"},
      {"_TtC4byte15VideoPlayerView", "setVideoURL:"},
      {"_TtC4byte15VideoPlayerView", "videoURL"},
      {"_TtC4byte15VideoPlayerView", "videoPath"},
      {"_TtC4byte25PostDetailsViewController", "didPressShareButton:"},
      {"_TtC4byte25PostDetailsViewController", "didPressMoreButton:"},
      // settings entry
      {"_TtC4byte25ProfileEditViewController", "viewDidLoad"},
  };
  ASSERT_EQ(installed.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(installed[i], expected[i])
        << "hook " << i << ": " << installed[i].className << " " << installed[i].selector;
}

// --- Pass-throughs -------------------------------------------------------------------------------

// Stands in for the app's implementation of a pass-through's method: records what reached it and
// answers `answer`.
struct Arrival {
  NSObject* self;
  SEL cmd;
  std::vector<NSObject*> args;
};
std::vector<Arrival> arrivals;
RefPtr<NSObject> answer;
void arrive0(id self, SEL cmd) {
  arrivals.push_back({self, cmd, {}});
}
RefPtr<NSObject> arrive0Answering(id self, SEL cmd) {
  arrivals.push_back({self, cmd, {}});
  return answer;
}
void arrive1(id self, SEL cmd, id a) {
  arrivals.push_back({self, cmd, {a}});
}
void arrive3(id self, SEL cmd, id a, id b, id c) {
  arrivals.push_back({self, cmd, {a, b, c}});
}

struct PassThroughCase {
  const char* className;
  const char* selector;
  int arguments;
  bool answers;  // an object result
  IMP own() const {
    if (arguments == 3) return objc::imp(&arrive3);
    if (arguments == 1) return objc::imp(&arrive1);
    return answers ? objc::imp(&arrive0Answering) : objc::imp(&arrive0);
  }
};

const PassThroughCase kPassThroughs[] = {
    {"_TtC4byte8FeedCell", "didMoveToWindow", 0, false},
    {"_TtC4byte8FeedCell", "didPressLikeButton:", 1, false},
    {"_TtC4byte8FeedCell", "didPressInlineFollow:", 1, false},
    {"_TtC4byte8FeedCell", "didPressShareButton:", 1, false},
    {"_TtC4byte8FeedCell", "didPressCommentsButton:", 1, false},
    {"_TtC4byte8FeedCell", "assetLoaderDidFinishDownload:", 1, false},
    {"_TtC4byte8FeedCell", "handleNotificationWithNotification:", 1, false},
    {"_TtC4byte8FeedCell", "pause", 0, false},
    {"_TtC4byte19PostsViewController", "tableView:didEndDisplayingCell:forRowAtIndexPath:", 3,
     false},
    {"_TtC4byte19PostsViewController", "tableView:willDisplayCell:forRowAtIndexPath:", 3, false},
    {"_TtC4byte15VideoPlayerView", "setVideoURL:", 1, false},
    {"_TtC4byte15VideoPlayerView", "videoURL", 0, true},
    {"_TtC4byte15VideoPlayerView", "videoPath", 0, true},
    {"_TtC4byte25PostDetailsViewController", "didPressShareButton:", 1, false},
    {"_TtC4byte25PostDetailsViewController", "didPressMoreButton:", 1, false},
};

using PassThroughs = TweakTest;

TEST_F(PassThroughs, HandOnReceiverSelectorAndArgumentsAndAnswerTheAppsResultUnchanged) {
  // The app's implementations become recorders before the tweak loads, so its slots hold them.
  for (const PassThroughCase& c : kPassThroughs) {
    Class cls = objc_getClass(c.className);
    SEL selector = sel_registerName(c.selector);
    Method method = class_getInstanceMethod(cls, selector);
    ASSERT_NE(method, nullptr) << c.selector;
    class_replaceMethod(cls, selector, c.own(), method_getTypeEncoding(method));
  }
  testing_support::loadTweak();

  for (const PassThroughCase& c : kPassThroughs) {
    SCOPED_TRACE(testing::Message() << c.className << " " << c.selector);
    Class cls = objc_getClass(c.className);
    SEL selector = sel_registerName(c.selector);
    EXPECT_NE(class_getMethodImplementation(cls, selector), c.own()) << "hooked";
    RefPtr<NSObject> receiver = class_createInstance(cls);
    Ref<NSObject> first = make<NSObject>(), second = make<NSObject>(), third = make<NSObject>();
    answer = make<NSObject>();
    arrivals.clear();
    RefPtr<NSObject> answered;
    if (c.arguments == 3)
      msgSend(receiver, selector, first.get(), second.get(), third.get());
    else if (c.arguments == 1)
      msgSend(receiver, selector, first.get());
    else if (c.answers)
      answered = msgSend<RefPtr<NSObject>>(receiver, selector);
    else
      msgSend(receiver, selector);

    ASSERT_EQ(arrivals.size(), 1u) << "the app's implementation runs once";
    EXPECT_EQ(arrivals[0].self, receiver.get());
    EXPECT_EQ(arrivals[0].cmd, selector);
    const std::vector<NSObject*> sent = {first.get(), second.get(), third.get()};
    EXPECT_EQ(arrivals[0].args, std::vector<NSObject*>(sent.begin(), sent.begin() + c.arguments));
    if (c.answers) {
      EXPECT_EQ(answered.get(), answer.get()) << "the very object the app answered";
    }
  }
  answer = nullptr;
}

// --- The app's implementation first --------------------------------------------------------------

// What a replacement with work of its own finds when the app's implementation has just returned.
// Each spy stands between the tweak and the app (hooked before the tweak loads) and forwards to
// the app.
std::vector<std::string> seen;

void (*appFeedLoad)(id, SEL) = nullptr;
void spyFeedLoad(id self, SEL cmd) {
  appFeedLoad(self, cmd);
  seen.push_back(
      std::string("first run recorded: ") +
      (NSUserDefaults::standardUserDefaults()->boolForKey("isFirstTimeUser") ? "yes" : "no"));
  seen.push_back(std::string("welcome up: ") +
                 (static_cast<UIViewController*>(self)->presentedViewController() ? "yes" : "no"));
}

void (*appEditLoad)(id, SEL) = nullptr;
void spyEditLoad(id self, SEL cmd) {
  appEditLoad(self, cmd);
  // Due at the same moment as the tweak's sheet: it runs first only if it was queued first.
  dispatch_after(
      dispatch_time(DISPATCH_TIME_NOW, 400 * NSEC_PER_MSEC), dispatch_get_main_queue(),
      [] { seen.push_back(user::topmostAlert() ? "sheet already up" : "no sheet yet"); });
}

void (*appWindowMove)(id, SEL) = nullptr;
void spyWindowMove(id self, SEL cmd) {
  appWindowMove(self, cmd);
  seen.push_back("recognizers after the app's window move: " +
                 std::to_string(static_cast<UIView*>(self)->gestureRecognizers().size()));
}

void (*appCellLayout)(id, SEL) = nullptr;
void spyCellLayout(id self, SEL cmd) {
  appCellLayout(self, cmd);
  dispatch_async(dispatch_get_main_queue(), [] { seen.push_back("queued by the app's layout"); });
}
void (*tweakWalk)(id, SEL, id) = nullptr;
void spyWalk(id self, SEL cmd, id view) {
  seen.push_back("walk");
  tweakWalk(self, cmd, view);
}

class AppFirst : public TweakTest {
 protected:
  void SetUp() override {
    TweakTest::SetUp();
    seen.clear();
  }
  void spy(const char* className, const char* selector, IMP spy, IMP* slot) {
    MSHookMessageEx(objc_getClass(className), sel_registerName(selector), spy, slot);
  }
};

TEST_F(AppFirst, TheWelcomeIsPreparedOnceTheFeedsOwnLoadHasFinished) {
  spy("_TtC4byte14FeedController", "viewDidLoad", objc::imp(&spyFeedLoad),
      reinterpret_cast<IMP*>(&appFeedLoad));
  launch();
  EXPECT_EQ(seen, (std::vector<std::string>{"first run recorded: no", "welcome up: no"}));
  EXPECT_TRUE(setting("isFirstTimeUser"));
}

TEST_F(AppFirst, TheSettingsSheetIsScheduledOnceTheEditPagesOwnLoadHasFinished) {
  setSetting("isFirstTimeUser", true);
  spy("_TtC4byte25ProfileEditViewController", "viewDidLoad", objc::imp(&spyEditLoad),
      reinterpret_cast<IMP*>(&appEditLoad));
  launch();
  host::App::shared().showEditProfile();
  settle();
  testing_support::advance(std::chrono::milliseconds(400));
  EXPECT_EQ(seen, std::vector<std::string>{"no sheet yet"});
  EXPECT_TRUE(user::topmostAlert());
}

TEST_F(AppFirst, TheRecognizerIsAddedOnceTheVideoViewsOwnWindowMoveHasFinished) {
  setSetting("isFirstTimeUser", true);
  setSetting("saveVideos", true);
  spy("_TtC4byte15VideoPlayerView", "didMoveToWindow", objc::imp(&spyWindowMove),
      reinterpret_cast<IMP*>(&appWindowMove));
  launch();
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen[0], "recognizers after the app's window move: 0");
  EXPECT_EQ(visibleCell()->videoPlayer()->gestureRecognizers().size(), 1u);
}

TEST_F(AppFirst, TheFeedWalkIsQueuedOnceTheCellsOwnLayoutHasFinished) {
  setSetting("isFirstTimeUser", true);
  setSetting("autoLikeValue", true);
  spy("_TtC4byte8FeedCell", "layoutSubviews", objc::imp(&spyCellLayout),
      reinterpret_cast<IMP*>(&appCellLayout));
  testing_support::loadTweak();
  spy("_TtC4byte8FeedCell", "listSubviewsOfView:", objc::imp(&spyWalk),
      reinterpret_cast<IMP*>(&tweakWalk));
  launch();
  ASSERT_GE(seen.size(), 2u);
  EXPECT_EQ(seen[0], "queued by the app's layout");
  EXPECT_EQ(seen[1], "walk");
}

}  // namespace
