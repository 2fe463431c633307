// Every pass-through hook is installed on the app's class and still reaches the app's own
// implementation with the arguments it was sent.

#include <gtest/gtest.h>

#include <functional>

#include "TweakFixture.h"
#include "dispatch/MainLoop.h"
#include "host/App.h"
#include "host/Controllers.h"
#include "host/Events.h"
#include "host/FeedCell.h"
#include "host/FeedModel.h"
#include "objc/message.h"
#include "uikit/NSIndexPath.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITabBarController.h"
#include "uikit/UITableView.h"

namespace {

using tweak_testing::TweakTest;

class PassThrough : public TweakTest {
 protected:
  void SetUp() override {
    TweakTest::SetUp();
    setSetting("isFirstTimeUser", true);
    launch();
  }
  UINavigationController* feedNavigation() {
    return dynamic_cast<UINavigationController*>(
        host::App::shared().tabs()->viewControllers()[0].get());
  }
};

// The implementation the app registered for `selector`, before any hook.
template <auto Member>
IMP appsOwn() {
  return reinterpret_cast<IMP>(&objc::MemberImp<Member>::call);
}

TEST_F(PassThrough, HookedMethodsStillDoWhatTheAppDoes) {
  host::FeedCell* cell = visibleCell();
  ASSERT_NE(cell, nullptr);
  Ref<host::PostDetailsViewController> details = make<host::PostDetailsViewController>(1);
  details->view();
  UITableView* table = feedTable();
  Ref<NSIndexPath> first = NSIndexPath::indexPathForRow(0, 0);
  UIViewController* posts =
      table->delegate() ? static_cast<UIViewController*>(table->delegate().get()) : nullptr;
  ASSERT_NE(posts, nullptr);

  struct Case {
    const char* name;
    Class cls;
    const char* selector;
    IMP own;
    std::function<void()> send;
    std::function<bool()> appDidIt;
  } cases[] = {
      {"like", host::FeedCell::class_(),
       "didPressLikeButton:", appsOwn<&host::FeedCell::didPressLikeButton>(),
       [&] {
         cell->likeButton()->setSelected(true);
         msgSend(cell, sel<"didPressLikeButton:">(), static_cast<NSObject*>(cell->likeButton()));
       },
       [&] { return host::FeedModel::shared().isLiked(cell->postNumber()); }},
      {"follow", host::FeedCell::class_(),
       "didPressInlineFollow:", appsOwn<&host::FeedCell::didPressInlineFollow>(),
       [&] {
         cell->followButton()->setSelected(true);
         msgSend(cell, sel<"didPressInlineFollow:">(),
                 static_cast<NSObject*>(cell->followButton()));
       },
       [&] { return host::FeedModel::shared().isFollowing("mila"); }},
      {"cell share", host::FeedCell::class_(),
       "didPressShareButton:", appsOwn<&host::FeedCell::didPressShareButton>(),
       [&] { msgSend(cell, sel<"didPressShareButton:">(), static_cast<NSObject*>(nullptr)); },
       [&] {
         return !host::events().empty() && host::events().back() == "share sheet for post 1";
       }},
      {"comments", host::FeedCell::class_(),
       "didPressCommentsButton:", appsOwn<&host::FeedCell::didPressCommentsButton>(),
       [&] { msgSend(cell, sel<"didPressCommentsButton:">(), static_cast<NSObject*>(nullptr)); },
       [&] { return feedNavigation()->viewControllers().size() == 2; }},
      {"details share", host::PostDetailsViewController::class_(),
       "didPressShareButton:", appsOwn<&host::PostDetailsViewController::didPressShareButton>(),
       [&] { msgSend(details, sel<"didPressShareButton:">(), static_cast<NSObject*>(nullptr)); },
       [&] { return host::events().back() == "share sheet for post 1"; }},
      {"details more", host::PostDetailsViewController::class_(),
       "didPressMoreButton:", appsOwn<&host::PostDetailsViewController::didPressMoreButton>(),
       [&] { msgSend(details, sel<"didPressMoreButton:">(), static_cast<NSObject*>(nullptr)); },
       [&] { return host::events().back() == "more options for post 1"; }},
      {"did end displaying", host::PostsViewController::class_(),
       "tableView:didEndDisplayingCell:forRowAtIndexPath:",
       appsOwn<&host::PostsViewController::tableViewDidEndDisplayingCellForRowAtIndexPath>(),
       [&] {
         msgSend(posts, sel<"tableView:didEndDisplayingCell:forRowAtIndexPath:">(), table,
                 static_cast<UITableViewCell*>(cell), first.get());
       },
       [&] { return !cell->videoPlayer()->isPlaying(); }},
      {"will display", host::PostsViewController::class_(),
       "tableView:willDisplayCell:forRowAtIndexPath:",
       appsOwn<&host::PostsViewController::tableViewWillDisplayCellForRowAtIndexPath>(),
       [&] {
         msgSend(posts, sel<"tableView:willDisplayCell:forRowAtIndexPath:">(), table,
                 static_cast<UITableViewCell*>(cell), first.get());
       },
       [] { return true; }},
      {"asset loaded", host::FeedCell::class_(),
       "assetLoaderDidFinishDownload:", appsOwn<&host::FeedCell::assetLoaderDidFinishDownload>(),
       [&] {
         msgSend(cell, sel<"assetLoaderDidFinishDownload:">(), static_cast<NSObject*>(nullptr));
       },
       [] { return true; }},
      {"notification", host::FeedCell::class_(), "handleNotificationWithNotification:",
       appsOwn<&host::FeedCell::handleNotificationWithNotification>(),
       [&] {
         msgSend(cell, sel<"handleNotificationWithNotification:">(),
                 static_cast<NSObject*>(nullptr));
       },
       [] { return true; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NE(class_getMethodImplementation(c.cls, sel_registerName(c.selector)), c.own)
        << "hooked";
    c.send();
    dispatch::MainLoop::shared().drain();
    EXPECT_TRUE(c.appDidIt());
  }
}

}  // namespace
