// The layout engine: active constraints of a window's views solved into frames in the layout pass,
// with the margins, safe area and scroll-view rules of the device. Each case builds a small tree
// in a window, lets the main loop lay it out and compares the frames with figures worked out by
// hand.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GeometryTesting.h"
#include "TestSupport.h"
#include "dispatch/MainLoop.h"
#include "foundation/NSLog.h"
#include "uikit/NSLayoutConstraint.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UIScrollView.h"
#include "uikit/UISwitch.h"
#include "uikit/UIViewController.h"
#include "uikit/UIWindow.h"

namespace {

Ref<NSLayoutConstraint> activate(Ref<NSLayoutConstraint> c, float priority = 1000) {
  c->setPriority(priority);
  c->setActive(true);
  return c;
}

// A new view laid out by constraints, added to `parent`.
Ref<UIView> constrained(UIView* parent, Ref<UIView> view = make<UIView>()) {
  view->setTranslatesAutoresizingMaskIntoConstraints(false);
  parent->addSubview(view);
  return view;
}

// A new view that keeps the frame it is given, added to `parent`.
Ref<UIView> framed(UIView* parent, CGRect frame) {
  Ref<UIView> view = make<UIView>(frame);
  parent->addSubview(view);
  return view;
}

// Every edge of `view` at `to`'s edges, inset by `inset`.
void pinEdges(UIView* view, UIView* to, CGFloat inset = 0) {
  activate(view->leftAnchor()->constraintEqualToAnchor(to->leftAnchor().get(), inset));
  activate(view->rightAnchor()->constraintEqualToAnchor(to->rightAnchor().get(), -inset));
  activate(view->topAnchor()->constraintEqualToAnchor(to->topAnchor().get(), inset));
  activate(view->bottomAnchor()->constraintEqualToAnchor(to->bottomAnchor().get(), -inset));
}

void pinEdges(UIView* view, UILayoutGuide* to) {
  activate(view->leftAnchor()->constraintEqualToAnchor(to->leftAnchor().get()));
  activate(view->rightAnchor()->constraintEqualToAnchor(to->rightAnchor().get()));
  activate(view->topAnchor()->constraintEqualToAnchor(to->topAnchor().get()));
  activate(view->bottomAnchor()->constraintEqualToAnchor(to->bottomAnchor().get()));
}

void size(UIView* view, CGFloat width, CGFloat height) {
  activate(view->widthAnchor()->constraintEqualToConstant(width));
  activate(view->heightAnchor()->constraintEqualToConstant(height));
}

bool logged(const std::string& text) {
  for (const std::string& message : foundation::loggedMessages())
    if (message.find(text) != std::string::npos) return true;
  return false;
}

class AutoLayout : public testing_support::DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    foundation::clearLoggedMessages();
  }
  // A key window on a screen of the given size and system version.
  void makeWindow(CGFloat width = 375, CGFloat height = 667, const char* version = "14.0") {
    configure([&](device::Settings& s) {
      s.screenWidth = width;
      s.screenHeight = height;
      s.systemVersion = version;
    });
    window = make<UIWindow>();
    window->makeKeyAndVisible();
  }
  // A controller whose view is the window's root, filling it.
  UIView* rootView() {
    if (!root) {
      root = make<UIViewController>();
      window->setRootViewController(root);
    }
    return root->view();
  }
  void layout() { dispatch::MainLoop::shared().drain(); }

  RefPtr<UIWindow> window;
  RefPtr<UIViewController> root;
};

TEST_F(AutoLayout, TheKeyWindowAndItsRootViewFillTheDevicesScreen) {
  for (CGSize screen : {CGSize{375, 667}, CGSize{414, 896}}) {
    makeWindow(screen.width, screen.height);
    root = nullptr;
    UIView* view = rootView();
    layout();
    EXPECT_EQ(window->frame(), CGRectMake(0, 0, screen.width, screen.height));
    EXPECT_EQ(view->frame(), window->bounds());
  }
}

struct FrameCase {
  const char* name;
  CGSize screen;
  const char* systemVersion;
  // Builds the views into the root view; answers each view with the frame it must get.
  std::function<std::vector<std::pair<Ref<UIView>, CGRect>>(UIView* root)> build;
};

TEST_F(AutoLayout, SolvesEqualitiesIntoFramesAsTheDeviceWould) {
  const FrameCase cases[] = {
      {"a chain across levels and branches, each frame in its own superview",
       {375, 667},
       "14.0",
       [](UIView* root) -> std::vector<std::pair<Ref<UIView>, CGRect>> {
         Ref<UIView> panel = framed(root, CGRectMake(10, 100, 300, 400));
         Ref<UIView> a = constrained(panel);
         activate(a->leftAnchor()->constraintEqualToAnchor(panel->leftAnchor().get(), 20));
         activate(a->topAnchor()->constraintEqualToAnchor(panel->topAnchor().get(), 30));
         size(a, 100, 50);
         Ref<UIView> other = framed(root, CGRectMake(0, 0, 375, 60));
         Ref<UIView> b = constrained(other);  // another branch, relating to a's edges
         activate(b->leadingAnchor()->constraintEqualToAnchor(a->trailingAnchor().get(), 8));
         activate(b->centerYAnchor()->constraintEqualToAnchor(a->centerYAnchor().get()));
         activate(b->widthAnchor()->constraintEqualToAnchor(a->widthAnchor().get(), -40));
         activate(b->heightAnchor()->constraintEqualToAnchor(a->heightAnchor().get(), 10));
         Ref<UIView> c = constrained(b);  // one level down, centred in b
         activate(c->centerXAnchor()->constraintEqualToAnchor(b->centerXAnchor().get()));
         activate(c->centerYAnchor()->constraintEqualToAnchor(b->centerYAnchor().get()));
         size(c, 20, 20);
         // a: window (30, 130); b: left 10+20+100+8 = 138, centre y 130+25 = 155, 60 x 60.
         return {{a, CGRectMake(20, 30, 100, 50)},
                 {b, CGRectMake(138, 125, 60, 60)},
                 {c, CGRectMake(20, 20, 20, 20)}};
       }},
      {"a view with no size constraint and no intrinsic size is 0 x 0",
       {375, 667},
       "14.0",
       [](UIView* root) -> std::vector<std::pair<Ref<UIView>, CGRect>> {
         Ref<UIView> v = constrained(root);
         v->setFrame(CGRectMake(5, 5, 50, 50));
         activate(v->leftAnchor()->constraintEqualToAnchor(root->leftAnchor().get(), 30));
         activate(v->topAnchor()->constraintEqualToAnchor(root->topAnchor().get(), 40));
         return {{v, CGRectMake(30, 40, 0, 0)}};
       }},
      {"an intrinsic size gives way to a required width, and between hugging (250) and "
       "compression resistance (750) a size may grow but not shrink",
       {375, 667},
       "14.0",
       [](UIView* root) -> std::vector<std::pair<Ref<UIView>, CGRect>> {
         Ref<UIView> wide = constrained(root, make<UISwitch>());
         activate(wide->leftAnchor()->constraintEqualToAnchor(root->leftAnchor().get()));
         activate(wide->topAnchor()->constraintEqualToAnchor(root->topAnchor().get()));
         activate(wide->widthAnchor()->constraintEqualToConstant(80));
         Ref<UIView> taller = constrained(root, make<UISwitch>());
         activate(taller->rightAnchor()->constraintEqualToAnchor(root->rightAnchor().get()));
         activate(taller->bottomAnchor()->constraintEqualToAnchor(root->bottomAnchor().get()));
         activate(taller->heightAnchor()->constraintEqualToConstant(40), 500);
         Ref<UIView> squeezed = constrained(root, make<UISwitch>());
         activate(squeezed->leftAnchor()->constraintEqualToAnchor(root->leftAnchor().get()));
         activate(squeezed->topAnchor()->constraintEqualToAnchor(root->topAnchor().get(), 100));
         activate(squeezed->heightAnchor()->constraintEqualToConstant(20), 500);
         // A label beside a switch, top and bottom at the switch's: the label's 18 points of
         // text hug at 250, the switch's 31 resist at 750, so both are 31 tall.
         Ref<UILabel> label = make<UILabel>();
         label->setFont(UIFont::systemFontOfSize(15).get());
         label->setText("On");
         constrained(root, label);
         activate(label->leftAnchor()->constraintEqualToAnchor(root->leftAnchor().get()));
         activate(label->topAnchor()->constraintEqualToAnchor(squeezed->topAnchor().get(), 100));
         Ref<UIView> beside = constrained(root, make<UISwitch>());
         activate(beside->rightAnchor()->constraintEqualToAnchor(root->rightAnchor().get()));
         activate(beside->topAnchor()->constraintEqualToAnchor(label->topAnchor().get()));
         activate(label->bottomAnchor()->constraintEqualToAnchor(beside->bottomAnchor().get()));
         return {{wide, CGRectMake(0, 0, 80, 31)},
                 {taller, CGRectMake(375 - 51, 667 - 40, 51, 40)},
                 {squeezed, CGRectMake(0, 100, 51, 31)},
                 {label, CGRectMake(0, 200, 2 * 0.55 * 15, 31)},
                 {beside, CGRectMake(375 - 51, 200, 51, 31)}};
       }},
      {"a label of several lines wraps at the width its constraints fix; one of one line does not",
       {375, 667},
       "14.0",
       [](UIView* root) -> std::vector<std::pair<Ref<UIView>, CGRect>> {
         // Each character of the system font at 17 points is 0.55 x 17 = 9.35 wide, a line
         // 1.2 x 17 = 20.4 tall: at 100 points "aaaa aaaa" fits, the third word goes below.
         std::vector<std::pair<Ref<UIView>, CGRect>> want;
         for (long long lines : {0ll, 1ll}) {
           Ref<UILabel> label = make<UILabel>();
           label->setNumberOfLines(lines);
           label->setText("aaaa aaaa aaaa");
           constrained(root, label);
           activate(label->leftAnchor()->constraintEqualToAnchor(root->leftAnchor().get(), 10));
           activate(label->topAnchor()->constraintEqualToAnchor(root->topAnchor().get(),
                                                                lines == 0 ? 100 : 200));
           activate(label->widthAnchor()->constraintEqualToConstant(100));
           want.push_back(
               {label, CGRectMake(10, lines == 0 ? 100 : 200, 100, lines == 0 ? 2 * 20.4 : 20.4)});
         }
         return want;
       }},
      {"a lower priority gives way to a higher one",
       {375, 667},
       "14.0",
       [](UIView* root) -> std::vector<std::pair<Ref<UIView>, CGRect>> {
         Ref<UIView> v = constrained(root);
         activate(v->leftAnchor()->constraintEqualToAnchor(root->leftAnchor().get()));
         activate(v->topAnchor()->constraintEqualToAnchor(root->topAnchor().get()));
         activate(v->widthAnchor()->constraintEqualToConstant(100), 250);
         activate(v->widthAnchor()->constraintEqualToConstant(200), 251);
         activate(v->heightAnchor()->constraintEqualToConstant(10));
         return {{v, CGRectMake(0, 0, 200, 10)}};
       }},
  };
  for (const FrameCase& c : cases) {
    SCOPED_TRACE(c.name);
    makeWindow(c.screen.width, c.screen.height, c.systemVersion);
    root = nullptr;
    const auto want = c.build(rootView());
    layout();
    for (const auto& [view, frame] : want)
      EXPECT_TRUE(framesNear(view->frame(), frame)) << view->debugDescription();
    EXPECT_FALSE(logged("Unable to simultaneously satisfy constraints."));
  }
}

TEST_F(AutoLayout, TheMarginsGuideIsTheBoundsInsetByTheMarginsAndTheSafeArea) {
  const struct Case {
    const char* name;
    CGSize screen;
    const char* systemVersion;
    CGRect rootGuide;  // of the controller's root view, which fills the screen
  } cases[] = {
      {"iOS 14, a phone with a home button: the status bar",
       {375, 667},
       "14.0",
       CGRectMake(16, 20, 343, 647)},
      {"iOS 14, a phone without one: the sensor housing and the home indicator",
       {414, 896},
       "14.0",
       CGRectMake(16, 44, 382, 896 - 44 - 34)},
      {"iOS 11, the first with a safe area",
       {414, 896},
       "11.0",
       CGRectMake(16, 44, 382, 896 - 44 - 34)},
      {"before iOS 11 there is no safe area, whatever the screen",
       {414, 896},
       "10.3",
       CGRectMake(16, 0, 382, 896)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    makeWindow(c.screen.width, c.screen.height, c.systemVersion);
    root = nullptr;
    Ref<UIView> inRoot = constrained(rootView());
    pinEdges(inRoot, rootView()->layoutMarginsGuide());
    Ref<UIView> box = framed(rootView(), CGRectMake(0, 100, 200, 100));
    Ref<UIView> inBox = constrained(box);
    pinEdges(inBox, box->layoutMarginsGuide());
    layout();
    EXPECT_EQ(inRoot->frame(), c.rootGuide);
    EXPECT_EQ(inBox->frame(), CGRectMake(8, 8, 184, 84)) << "any other view's margins are 8";
  }
}

TEST_F(AutoLayout, AScrollViewsContentIsSizedByWhatIsPinnedInsideIt) {
  makeWindow();
  UIView* root = rootView();
  Ref<UIScrollView> scroll = make<UIScrollView>();
  constrained(root, scroll);
  pinEdges(scroll, root, 10);
  Ref<UIView> content = constrained(scroll);
  pinEdges(content, scroll);
  activate(content->widthAnchor()->constraintEqualToAnchor(root->widthAnchor().get(), 100));
  activate(content->heightAnchor()->constraintEqualToConstant(1000));
  scroll->setContentOffset({50, 60});
  layout();

  EXPECT_EQ(scroll->frame(), CGRectMake(10, 10, 355, 647));
  EXPECT_EQ(scroll->contentSize(), (CGSize{475, 1000}));
  EXPECT_EQ(content->frame(), CGRectMake(0, 0, 475, 1000)) << "in content coordinates";
  EXPECT_EQ(scroll->contentOffset(), (CGPoint{50, 60})) << "the offset is the scroll view's own";
}

TEST_F(AutoLayout, AConflictIsLoggedWithItsConstraintsAndOneIsBrokenWhileTheRestIsLaidOut) {
  makeWindow();
  UIView* root = rootView();
  Ref<UIView> v = constrained(root);
  activate(v->leftAnchor()->constraintEqualToAnchor(root->leftAnchor().get(), 5));
  activate(v->topAnchor()->constraintEqualToAnchor(root->topAnchor().get(), 6));
  Ref<NSLayoutConstraint> kept = activate(v->widthAnchor()->constraintEqualToConstant(100));
  Ref<NSLayoutConstraint> clash = activate(v->widthAnchor()->constraintEqualToConstant(200));
  activate(v->heightAnchor()->constraintEqualToConstant(30));
  layout();

  ASSERT_TRUE(logged("Unable to simultaneously satisfy constraints.")) << "logged";
  std::string report;
  for (const std::string& m : foundation::loggedMessages())
    if (m.find("Unable to simultaneously") != std::string::npos) report = m;
  EXPECT_NE(report.find(kept->description()), std::string::npos) << report;
  EXPECT_NE(report.find(clash->description()), std::string::npos) << report;
  EXPECT_NE(report.find("width == 200"), std::string::npos) << report;
  EXPECT_EQ(v->frame(), CGRectMake(5, 6, 100, 30)) << "the rest is laid out";

  // The app goes on: the broken one holds once the other goes.
  kept->setActive(false);
  layout();
  EXPECT_EQ(v->frame(), CGRectMake(5, 6, 200, 30));
}

TEST_F(AutoLayout, ReLaysOutAfterEachKindOfChangeAndTouchesNoFrameWhenNothingChanged) {
  makeWindow();
  UIView* root = rootView();
  Ref<UIView> panel = framed(root, CGRectMake(0, 0, 200, 100));
  Ref<UIView> v = constrained(panel);
  pinEdges(v, panel, 10);
  Ref<NSLayoutConstraint> wide = activate(v->widthAnchor()->constraintEqualToConstant(50), 1000);
  layout();
  EXPECT_TRUE(logged("Unable to simultaneously satisfy constraints."));  // 180 against 50
  foundation::clearLoggedMessages();

  wide->setActive(false);  // deactivation
  layout();
  EXPECT_EQ(v->frame(), CGRectMake(10, 10, 180, 80));

  panel->setFrame(CGRectMake(0, 0, 300, 50));  // a translating view's frame
  layout();
  EXPECT_EQ(v->frame(), CGRectMake(10, 10, 280, 30));

  v->setFrame(CGRectMake(1, 2, 3, 4));  // set from outside: the solution comes back
  layout();
  EXPECT_EQ(v->frame(), CGRectMake(10, 10, 280, 30));

  window->setFrame(CGRectMake(0, 0, 320, 480));  // the window's size: the root view follows
  Ref<UIView> full = constrained(root);
  pinEdges(full, root);  // joining with its constraints
  layout();
  EXPECT_EQ(root->frame(), CGRectMake(0, 0, 320, 480));
  EXPECT_EQ(full->frame(), CGRectMake(0, 0, 320, 480));

  full->removeFromSuperview();  // leaving, and back in another place with a constraint of its own
  Ref<UIView> small = constrained(full);
  small->setFrame(CGRectMake(1, 2, 3, 4));
  size(small, 7, 8);
  activate(small->leftAnchor()->constraintEqualToAnchor(full->leftAnchor().get(), 3));
  activate(small->topAnchor()->constraintEqualToAnchor(full->topAnchor().get(), 4));
  layout();
  EXPECT_EQ(small->frame(), CGRectMake(1, 2, 3, 4)) << "out of the window: untouched";
  small->setFrame(CGRectZero);
  root->addSubview(full);
  layout();
  EXPECT_EQ(full->frame(), CGRectMake(0, 0, 320, 480));
  EXPECT_EQ(small->frame(), CGRectMake(3, 4, 7, 8));

  Ref<UILabel> label = make<UILabel>();  // a new text: a new intrinsic size
  label->setFont(UIFont::systemFontOfSize(10).get());
  label->setText("ab");
  constrained(root, label);
  activate(label->leftAnchor()->constraintEqualToAnchor(root->leftAnchor().get()));
  activate(label->topAnchor()->constraintEqualToAnchor(root->topAnchor().get()));
  layout();
  EXPECT_TRUE(framesNear(label->frame(), CGRectMake(0, 0, 2 * 5.5, 12)));
  label->setText("abcd");
  layout();
  EXPECT_TRUE(framesNear(label->frame(), CGRectMake(0, 0, 4 * 5.5, 12)));

  // Nothing changed: no view is asked for layout and no frame is written.
  EXPECT_FALSE(window->needsLayout());
  const CGRect before = v->frame();
  window->layoutIfNeeded();
  layout();
  EXPECT_FALSE(v->needsLayout());
  EXPECT_FALSE(full->needsLayout());
  EXPECT_EQ(v->frame(), before);
  EXPECT_FALSE(logged("Unable to simultaneously satisfy constraints."));
}

TEST_F(AutoLayout, LayoutIfNeededSolvesAtOnceAndViewsOutsideAWindowKeepTheirFrames) {
  makeWindow();
  Ref<UIView> outside = make<UIView>(CGRectMake(0, 0, 100, 100));
  Ref<UIView> inner = constrained(outside);
  inner->setFrame(CGRectMake(1, 1, 1, 1));
  pinEdges(inner, outside);
  outside->layoutIfNeeded();
  EXPECT_EQ(inner->frame(), CGRectMake(1, 1, 1, 1)) << "not in a window";

  rootView()->addSubview(outside);
  rootView()->layoutIfNeeded();
  EXPECT_EQ(inner->frame(), CGRectMake(0, 0, 100, 100));
}

TEST_F(AutoLayout, AConstraintWhoseOtherItemIsOutsideTheWindowWaitsForItToJoin) {
  makeWindow();
  UIView* root = rootView();
  Ref<UIView> holder = make<UIView>(CGRectMake(0, 100, 375, 200));  // not in the window yet
  Ref<UIView> later = framed(holder, CGRectMake(20, 30, 10, 10));   // no constraint of its own
  Ref<UIView> first = constrained(root);
  size(first, 5, 5);
  activate(first->leftAnchor()->constraintEqualToAnchor(later->rightAnchor().get()));
  activate(first->topAnchor()->constraintEqualToAnchor(later->bottomAnchor().get()));
  layout();
  EXPECT_EQ(first->frame(), CGRectMake(0, 0, 5, 5)) << "its position waits";

  root->addSubview(holder);
  layout();
  EXPECT_EQ(later->frame(), CGRectMake(20, 30, 10, 10));
  EXPECT_EQ(first->frame(), CGRectMake(30, 140, 5, 5));
}

}  // namespace
