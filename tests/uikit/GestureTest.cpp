#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "objc/message.h"
#include "uikit/UILongPressGestureRecognizer.h"
#include "uikit/UIView.h"
#include "uikit/UIWindow.h"
#include "user/Touch.h"

namespace {

using namespace std::chrono_literals;
using testing_support::advance;

// One action a recognizer sent: which recognizer, in which state.
struct Sent {
  const UIGestureRecognizer* recognizer;
  UIGestureRecognizerState state;
  bool operator==(const Sent&) const = default;
};

class PressLog : public NSObject {
  OBJC_CLASS_DECL
  void handleLongPress(UIGestureRecognizer* recognizer) {
    sent.push_back({recognizer, recognizer->state()});
  }
  std::vector<Sent> sent;
};
OBJC_DEFINE_CLASS(PressLog, "GestureTestPressLog", NSObject,
                  objc::method<&PressLog::handleLongPress>("handleLongPress:"))

// A recognizer's delegate that gives one answer to every question about simultaneous recognition.
class SimultaneityDelegate : public NSObject {
  OBJC_CLASS_DECL
  explicit SimultaneityDelegate(bool answer = false) : answer(answer) {}
  bool shouldRecognizeSimultaneously(UIGestureRecognizer*, UIGestureRecognizer*) { return answer; }
  bool answer;
};
OBJC_DEFINE_CLASS(SimultaneityDelegate, "GestureTestDelegate", NSObject,
                  objc::method<&SimultaneityDelegate::shouldRecognizeSimultaneously>(
                      "gestureRecognizer:shouldRecognizeSimultaneouslyWithGestureRecognizer:"))

// A view on screen and a log for the recognizers' actions.
class LongPress : public testing_support::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    showEmpty();
    window->addSubview(view);
  }
  // A recognizer on `on` sending handleLongPress: to the log.
  Ref<UILongPressGestureRecognizer> addRecognizer(UIView* on, double minimum = 0.5) {
    Ref<UILongPressGestureRecognizer> r =
        make<UILongPressGestureRecognizer>(log.get(), sel<"handleLongPress:">());
    r->setMinimumPressDuration(minimum);
    on->addGestureRecognizer(r);
    return r;
  }
  Ref<UIView> view = make<UIView>();
  Ref<PressLog> log = make<PressLog>();
};

TEST_F(LongPress, BeginsOnceTheMinimumHasPassedThenEndsAtTheLift) {
  Ref<UILongPressGestureRecognizer> r = addRecognizer(view, 0.25);
  EXPECT_EQ(r->allowableMovement(), 10);
  ASSERT_TRUE(user::startLongPress(view, 1s));
  advance(249ms);
  EXPECT_TRUE(log->sent.empty());
  advance(1ms);
  EXPECT_EQ(log->sent, (std::vector<Sent>{{r, UIGestureRecognizerStateBegan}}));
  advance(749ms);
  EXPECT_EQ(log->sent.size(), 1u);  // held still: nothing until the lift
  advance(1ms);
  EXPECT_EQ(log->sent, (std::vector<Sent>{{r, UIGestureRecognizerStateBegan},
                                          {r, UIGestureRecognizerStateEnded}}));
}

struct DurationCase {
  std::chrono::milliseconds held;
  bool begins;
};

TEST_F(LongPress, APressReleasedBeforeTheMinimumNeverBegins) {
  const std::vector<DurationCase> cases = {
      {0ms, false}, {100ms, false}, {499ms, false}, {500ms, true}};
  Ref<UILongPressGestureRecognizer> r = addRecognizer(view);  // default minimum: 0.5 s
  for (const DurationCase& c : cases) {
    log->sent.clear();
    ASSERT_TRUE(user::longPress(view, c.held));
    advance(1s);  // a timer left behind must not begin anything later
    EXPECT_EQ(!log->sent.empty(), c.begins) << c.held.count() << " ms";
    EXPECT_EQ(r->state(),
              c.begins ? UIGestureRecognizerStateEnded : UIGestureRecognizerStateFailed);
  }
}

TEST_F(LongPress, AnEarlierPressThatWasReleasedDoesNotBeginALaterOne) {
  addRecognizer(view);
  ASSERT_TRUE(user::longPress(view, 300ms));
  ASSERT_TRUE(user::startLongPress(view, 400ms));  // the first press's timer is due in 200 ms
  advance(399ms);
  EXPECT_TRUE(log->sent.empty());
}

struct SimultaneityCase {
  const char* name;
  RefPtr<SimultaneityDelegate> firstDelegate, secondDelegate;
  bool bothRecognize;
};

TEST_F(LongPress, OnlyOneRecognizerOfAViewRecognizesUnlessADelegateAllowsMore) {
  const std::vector<SimultaneityCase> cases = {
      {"no delegate", nullptr, nullptr, false},
      {"the first's delegate says no", make<SimultaneityDelegate>(false), nullptr, false},
      {"the first's delegate says yes", make<SimultaneityDelegate>(true), nullptr, true},
      {"the second's delegate says yes", nullptr, make<SimultaneityDelegate>(true), true},
  };
  for (const SimultaneityCase& c : cases) {
    Ref<UIView> target = make<UIView>();
    window->addSubview(target);
    Ref<UILongPressGestureRecognizer> first = addRecognizer(target, 0.25);
    Ref<UILongPressGestureRecognizer> second = addRecognizer(target, 0.25);
    first->setDelegate(c.firstDelegate.get());
    second->setDelegate(c.secondDelegate.get());
    log->sent.clear();
    ASSERT_TRUE(user::longPress(target, 1s));
    std::vector<Sent> expected = {{first, UIGestureRecognizerStateBegan}};
    if (c.bothRecognize) expected.push_back({second, UIGestureRecognizerStateBegan});
    expected.push_back({first, UIGestureRecognizerStateEnded});
    if (c.bothRecognize) expected.push_back({second, UIGestureRecognizerStateEnded});
    EXPECT_EQ(log->sent, expected) << c.name;
    EXPECT_EQ(second->state(),
              c.bothRecognize ? UIGestureRecognizerStateEnded : UIGestureRecognizerStateFailed)
        << c.name;
  }
}

TEST_F(LongPress, TheFirstRecognizerToBeEligibleWinsInnermostViewFirst) {
  Ref<UIView> inner = make<UIView>();
  view->addSubview(inner);
  Ref<UILongPressGestureRecognizer> outer = addRecognizer(view, 0.25);
  Ref<UILongPressGestureRecognizer> own = addRecognizer(inner, 0.25);
  ASSERT_TRUE(user::longPress(inner, 1s));
  EXPECT_EQ(log->sent.front(), (Sent{own, UIGestureRecognizerStateBegan}));
  EXPECT_EQ(outer->state(), UIGestureRecognizerStateFailed);

  // A shorter minimum is eligible sooner, wherever its view is.
  outer->setMinimumPressDuration(0.1);
  log->sent.clear();
  ASSERT_TRUE(user::longPress(inner, 1s));
  EXPECT_EQ(log->sent.front(), (Sent{outer, UIGestureRecognizerStateBegan}));
  EXPECT_EQ(own->state(), UIGestureRecognizerStateFailed);
}

TEST_F(LongPress, ADisabledRecognizerIsPassedOverAndStandsInNobodysWay) {
  Ref<UILongPressGestureRecognizer> disabled = addRecognizer(view, 0.1);
  Ref<UILongPressGestureRecognizer> enabled = addRecognizer(view, 0.25);
  disabled->setEnabled(false);
  ASSERT_TRUE(user::longPress(view, 1s));
  EXPECT_EQ(log->sent.front(), (Sent{enabled, UIGestureRecognizerStateBegan}));
}

TEST_F(LongPress, DisablingARecognizerThatHasBegunCancelsIt) {
  Ref<UILongPressGestureRecognizer> r = addRecognizer(view, 0.25);
  ASSERT_TRUE(user::startLongPress(view, 1s));
  advance(300ms);
  r->setEnabled(false);
  advance(1s);
  EXPECT_EQ(log->sent, (std::vector<Sent>{{r, UIGestureRecognizerStateBegan},
                                          {r, UIGestureRecognizerStateCancelled}}));
}

// The tweak's way: a method added to the view's class at run time is the action, the view the
// target.
TEST_F(LongPress, TheActionIsSentByMessageToAMethodAddedAtRunTime) {
  static std::vector<UIGestureRecognizerState> states;
  // The method stays for the process: added by the first run of the case in it.
  static const bool added = class_addMethod(
      UIView::class_(), sel<"handleLongPress:">(), objc::imp(+[](id, SEL, id recognizer) {
        states.push_back(static_cast<UIGestureRecognizer*>(recognizer)->state());
      }),
      "v@:@");
  ASSERT_TRUE(added);
  states.clear();
  Ref<UILongPressGestureRecognizer> r =
      make<UILongPressGestureRecognizer>(view.get(), sel<"handleLongPress:">());
  r->setMinimumPressDuration(0.25);
  msgSend(view, sel<"addGestureRecognizer:">(), r.get());
  ASSERT_TRUE(user::longPress(view, 1s));
  EXPECT_EQ(states, (std::vector<UIGestureRecognizerState>{UIGestureRecognizerStateBegan,
                                                           UIGestureRecognizerStateEnded}));
}

TEST_F(LongPress, ATargetThatIsGoneIsNotMessaged) {
  RefPtr<PressLog> leaving = make<PressLog>();
  Ref<UILongPressGestureRecognizer> r =
      make<UILongPressGestureRecognizer>(leaving.get(), sel<"handleLongPress:">());
  view->addGestureRecognizer(r);
  EXPECT_EQ(leaving->retainCount(), 1);
  leaving.reset();
  ASSERT_TRUE(user::longPress(view, 1s));
  EXPECT_EQ(r->state(), UIGestureRecognizerStateEnded);  // recognized all the same
}

TEST_F(LongPress, APressThatCannotLandReachesNoRecognizer) {
  addRecognizer(view, 0.25);
  view->setHidden(true);
  const user::TouchResult result = user::longPress(view, 1s);
  EXPECT_FALSE(result);
  EXPECT_NE(result.reason.find("hidden"), std::string::npos) << result.reason;
  view->setHidden(false);
  view->removeFromSuperview();
  EXPECT_FALSE(user::startLongPress(view, 1s));
  advance(2s);
  EXPECT_TRUE(log->sent.empty());
}

}  // namespace
