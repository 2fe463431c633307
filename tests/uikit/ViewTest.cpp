#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "dispatch/MainLoop.h"
#include "objc/message.h"
#include "substrate/substrate.h"
#include "uikit/UIView.h"
#include "uikit/UIWindow.h"

namespace {

using testing_support::DeviceTest;

// Records the messages UIKit sends it.
class RecordingView : public UIView {
  OBJC_CLASS_DECL
  void didMoveToWindow() { events.push_back("window"); }
  void layoutSubviews() { events.push_back("layout"); }
  std::vector<std::string> events;
};
OBJC_DEFINE_CLASS(RecordingView, "RecordingView", UIView,
                  objc::method<&RecordingView::didMoveToWindow>("didMoveToWindow"),
                  objc::method<&RecordingView::layoutSubviews>("layoutSubviews"))

using ViewTree = DeviceTest;

TEST_F(ViewTree, DidMoveToWindowOnJoiningAndLeavingForTheWholeSubtree) {
  Ref<UIView> window = make<UIWindow>();  // not key: nothing shows it
  Ref<RecordingView> parent = make<RecordingView>();
  Ref<RecordingView> child = make<RecordingView>();
  parent->addSubview(child);
  EXPECT_TRUE(child->events.empty());  // no window yet
  window->addSubview(parent);
  EXPECT_EQ(parent->events, std::vector<std::string>{"window"});
  EXPECT_EQ(child->events, std::vector<std::string>{"window"});
  parent->removeFromSuperview();
  EXPECT_EQ(child->events, (std::vector<std::string>{"window", "window"}));
  EXPECT_EQ(child->window(), nullptr);
}

TEST_F(ViewTree, LayoutPassSendsLayoutSubviewsByMessageSoAHookSeesIt) {
  static int hooked = 0;
  static void (*original)(id, SEL) = nullptr;
  testing_support::hookOnce(RecordingView::class_(), sel<"layoutSubviews">(),
                            objc::imp(+[](id self, SEL cmd) {
                              original(self, cmd);
                              ++hooked;
                            }),
                            reinterpret_cast<IMP*>(&original));
  hooked = 0;
  Ref<UIView> window = make<UIWindow>();  // not key: nothing shows it
  Ref<RecordingView> view = make<RecordingView>();
  window->addSubview(view);
  EXPECT_EQ(hooked, 0);
  dispatch::MainLoop::shared().runOnce();
  EXPECT_EQ(hooked, 1);
  EXPECT_EQ(view->events.back(), "layout");
  dispatch::MainLoop::shared().runOnce();
  EXPECT_EQ(hooked, 1);  // nothing asked for layout again
  view->setNeedsLayout();
  dispatch::MainLoop::shared().runOnce();
  EXPECT_EQ(hooked, 2);
}

TEST_F(ViewTree, ViewsOutsideAWindowWaitForLayoutUntilTheyJoinOne) {
  Ref<RecordingView> view = make<RecordingView>();
  view->setNeedsLayout();
  dispatch::MainLoop::shared().runOnce();
  EXPECT_TRUE(view->events.empty());
  Ref<UIView> window = make<UIWindow>();  // not key: nothing shows it
  window->addSubview(view);
  dispatch::MainLoop::shared().runOnce();
  EXPECT_EQ(view->events, (std::vector<std::string>{"window", "layout"}));
}

TEST_F(ViewTree, AddingMovesAViewAndKeepsOrder) {
  Ref<UIView> a = make<UIView>(), b = make<UIView>();
  Ref<UIView> x = make<UIView>(), y = make<UIView>();
  a->addSubview(x);
  a->addSubview(y);
  b->addSubview(x);
  ASSERT_EQ(a->subviews().size(), 1u);
  EXPECT_EQ(a->subviews()[0].get(), y.get());
  EXPECT_EQ(x->superview(), b.get());
  a->insertSubviewAtIndex(x, 0);
  EXPECT_EQ(a->subviews()[0].get(), x.get());
  a->addSubview(a);  // a view is never its own subview
  EXPECT_EQ(a->subviews().size(), 2u);
}

TEST_F(ViewTree, SuperviewGoingAwayClearsTheBackPointer) {
  Ref<UIView> child = make<UIView>();
  {
    Ref<UIView> parent = make<UIView>();
    parent->addSubview(child);
  }
  EXPECT_EQ(child->superview(), nullptr);
}

}  // namespace
