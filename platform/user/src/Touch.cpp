/*
 * Plays a user's finger on controls and views from the main thread. Each action first asks why the
 * view cannot be touched and returns that reason as a miss. Taps and flips then send their
 * messages before returning, while presses put a touch down now and queue its lift on the main
 * queue.
 */
#include "user/Touch.h"

#include <memory>

#include "dispatch/MainLoop.h"
#include "dispatch/dispatch.h"
#include "objc/message.h"
#include "uikit/UIControl.h"
#include "uikit/UISwitch.h"
#include "uikit/UITouch.h"
#include "uikit/UIView.h"

namespace user {

namespace {

// How long past a press's end the real clock waits before giving up on the lift.
constexpr auto kLiftGrace = std::chrono::seconds(5);

}  // namespace

// An empty result means touchable. The window is checked before visibility, so a detached view
// gets the more basic reason, and the last loop climbs from the view through its ancestors.
std::string whyUntouchable(const UIView* view) {
  if (!view) return "there is no view";
  const std::string name = view->debugDescription();
  if (!view->window()) return name + " is not in a window";
  if (!view->isVisibleOnScreen()) return name + " is hidden";
  for (const UIView* v = view; v; v = v->superview())
    if (!v->isUserInteractionEnabled())
      return name + (v == view ? " does not take touches"
                               : " is inside a view that does not take touches");
  return {};
}

TouchResult tap(UIControl* control) {
  dispatch::assertMainThread("user::tap");
  if (std::string why = whyUntouchable(control); !why.empty())
    return TouchResult::missed(std::move(why));
  if (!control->isEnabled())
    return TouchResult::missed(control->debugDescription() + " is disabled");
  Ref<UIControl> keep(*control);  // its actions may let go of it
  msgSend(control, sel<"setHighlighted:">(), true);
  msgSend(control, sel<"sendActionsForControlEvents:">(), UIControlEventTouchDown);
  msgSend(control, sel<"setHighlighted:">(), false);
  msgSend(control, sel<"sendActionsForControlEvents:">(), UIControlEventTouchUpInside);
  return TouchResult::landedNow();
}

TouchResult flip(UISwitch* aSwitch) {
  dispatch::assertMainThread("user::flip");
  if (std::string why = whyUntouchable(aSwitch); !why.empty())
    return TouchResult::missed(std::move(why));
  if (!aSwitch->isEnabled())
    return TouchResult::missed(aSwitch->debugDescription() + " is disabled");
  Ref<UISwitch> keep(*aSwitch);
  // Setting a switch in code sends no action, so the value-changed event follows by hand, once the
  // new state can be read.
  msgSend(aSwitch, sel<"setOn:animated:">(), !msgSend<bool>(aSwitch, sel<"isOn">()), true);
  msgSend(aSwitch, sel<"sendActionsForControlEvents:">(), UIControlEventValueChanged);
  return TouchResult::landedNow();
}

namespace {

// Puts a finger down on `view` now and queues its lift after `duration`; `lifted` turns true then.
void press(UIView* view, std::chrono::nanoseconds duration, std::shared_ptr<bool> lifted) {
  Ref<UITouch> touch = UITouch::touchDown(view);
  // The queued block owns the touch, which therefore lives until its lift even after press() has
  // returned.
  dispatch_after(dispatch_time(DISPATCH_TIME_NOW, duration.count()), dispatch_get_main_queue(),
                 [touch = std::move(touch), lifted = std::move(lifted)] {
                   touch->lift();
                   *lifted = true;
                 });
}

}  // namespace

TouchResult startLongPress(UIView* view, std::chrono::nanoseconds duration) {
  dispatch::assertMainThread("user::startLongPress");
  if (std::string why = whyUntouchable(view); !why.empty())
    return TouchResult::missed(std::move(why));
  press(view, duration, std::make_shared<bool>(false));
  return TouchResult::landedNow();
}

TouchResult longPress(UIView* view, std::chrono::nanoseconds duration) {
  dispatch::assertMainThread("user::longPress");
  if (std::string why = whyUntouchable(view); !why.empty())
    return TouchResult::missed(std::move(why));
  // Shared with the queued lift, which may still run after a timeout has ended this call.
  auto lifted = std::make_shared<bool>(false);
  press(view, duration, lifted);
  dispatch::MainLoop& loop = dispatch::MainLoop::shared();
  // A manual clock does not move by itself, so it is advanced by the press. With the real clock
  // the loop runs until the flag turns true: a 500 ms press may take up to 5500 ms.
  if (loop.usesManualClock()) {
    loop.advance(duration);
  } else {
    const auto timeout =
        std::chrono::duration_cast<std::chrono::milliseconds>(duration) + kLiftGrace;
    if (!loop.runUntil([&] { return *lifted; }, timeout))
      return TouchResult::missed("the finger did not lift in time: the main loop is busy");
  }
  return TouchResult::landedNow();
}

}  // namespace user
