#pragma once
// The simulated user's hands: touches that take the paths a finger's would, for the tests and the
// simulated app's scenarios alike.
//
//   user::tap(likeButton);                         // sends the button's touch-up-inside actions
//   user::flip(saveVideosSwitch);                  // toggles it, sends value-changed
//   user::longPress(videoView, 300ms);             // holds a finger down, drives the recognizers
//
// A finger reaches only what the user can touch: a view visible on screen (in a window, neither it
// nor a superview hidden or transparent) whose every view up to the window takes touches (user
// interaction enabled), and, for a control, one that is enabled. A touch that cannot land does
// nothing and says why.
//
// Threading: main thread only (asserted in debug builds).

#include <chrono>
#include <string>
#include <utility>

class UIControl;
class UISwitch;
class UIView;

namespace user {

// What became of a touch: whether it landed, and if not, why (for a failure message).
struct TouchResult {
  static TouchResult landedNow() { return {true, {}}; }
  static TouchResult missed(std::string reason) { return {false, std::move(reason)}; }

  bool landed = false;
  std::string reason;  // empty when it landed
  explicit operator bool() const { return landed; }
};

// Why the user cannot touch `view` now; empty when they can.
std::string whyUntouchable(const UIView* view);

// A tap on a control: it is highlighted while the finger is down (touch-down actions), then the
// finger lifts inside it: no longer highlighted, `sendActionsForControlEvents:` with
// UIControlEventTouchUpInside, by message.
TouchResult tap(UIControl* control);

// A tap on a switch: it turns to the other value, then `sendActionsForControlEvents:` with
// UIControlEventValueChanged, by message.
TouchResult flip(UISwitch* aSwitch);

// A finger held down on `view` for `duration` of the main loop's clock, then lifted. The touch
// reaches the gesture recognizers of the view and its superviews (see UITouch); they recognize as
// the time passes. Runs the main loop until the finger has lifted: on the manual clock (tests) it
// advances the clock by `duration`, on the real clock it waits that long.
TouchResult longPress(UIView* view, std::chrono::nanoseconds duration);

// The same press without waiting: the finger goes down now and lifts after `duration`, as the
// main loop runs.
TouchResult startLongPress(UIView* view, std::chrono::nanoseconds duration);

}  // namespace user
