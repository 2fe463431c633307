// The tweak inserted into an app that lacks the first class each of two initialisers looks up (the
// feed cell, the video player view) but has the second (the posts and post details controllers):
// the second classes are looked up and hooked as usual.

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "objc/message.h"
#include "uikit/UIViewController.h"

namespace {

class BarePostsController : public UIViewController {
  OBJC_CLASS_DECL
  void didEnd(NSObject*, NSObject*, NSObject*) { ++calls; }
  void willDisplay(NSObject*, NSObject*, NSObject*) { ++calls; }
  int calls = 0;
};
OBJC_DEFINE_CLASS(
    BarePostsController, "_TtC4byte19PostsViewController", UIViewController,
    objc::method<&BarePostsController::didEnd>("tableView:didEndDisplayingCell:forRowAtIndexPath:"),
    objc::method<&BarePostsController::willDisplay>("tableView:willDisplayCell:forRowAtIndexPath:"))

class BarePostDetails : public UIViewController {
  OBJC_CLASS_DECL
  void share(NSObject*) { ++calls; }
  void more(NSObject*) { ++calls; }
  int calls = 0;
};
OBJC_DEFINE_CLASS(BarePostDetails, "_TtC4byte25PostDetailsViewController", UIViewController,
                  objc::method<&BarePostDetails::share>("didPressShareButton:"),
                  objc::method<&BarePostDetails::more>("didPressMoreButton:"))

using SecondClasses = testing_support::DeviceTest;

TEST_F(SecondClasses, AreHookedWhenTheFirstClassOfTheirInitialiserIsMissing) {
  struct Hooked {
    Class cls;
    const char* selector;
    IMP before;
  } hooked[] = {
      {BarePostsController::class_(), "tableView:didEndDisplayingCell:forRowAtIndexPath:", nullptr},
      {BarePostsController::class_(), "tableView:willDisplayCell:forRowAtIndexPath:", nullptr},
      {BarePostDetails::class_(), "didPressShareButton:", nullptr},
      {BarePostDetails::class_(), "didPressMoreButton:", nullptr},
  };
  for (Hooked& h : hooked)
    h.before = class_getMethodImplementation(h.cls, sel_registerName(h.selector));
  ASSERT_EQ(objc_getClass("byte.FeedCell"), nullptr);
  ASSERT_EQ(objc_getClass("_TtC4byte15VideoPlayerView"), nullptr);

  testing_support::loadTweak();

  for (const Hooked& h : hooked)
    EXPECT_NE(class_getMethodImplementation(h.cls, sel_registerName(h.selector)), h.before)
        << h.selector;
  // The pass-throughs reach the app's methods.
  Ref<BarePostsController> posts = make<BarePostsController>();
  NSObject* none = nullptr;
  msgSend(posts, sel<"tableView:didEndDisplayingCell:forRowAtIndexPath:">(), none, none, none);
  msgSend(posts, sel<"tableView:willDisplayCell:forRowAtIndexPath:">(), none, none, none);
  EXPECT_EQ(posts->calls, 2);
  Ref<BarePostDetails> details = make<BarePostDetails>();
  msgSend(details, sel<"didPressShareButton:">(), none);
  msgSend(details, sel<"didPressMoreButton:">(), none);
  EXPECT_EQ(details->calls, 2);
}

}  // namespace
