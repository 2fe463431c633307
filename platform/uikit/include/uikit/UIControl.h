#pragma once
// Controls: views that turn touches into actions sent to targets.
//
// Target-action rules kept from the device:
// - A control does not retain its targets. A target that has gone away is skipped.
// - sendActionsForControlEvents: sends, in the order registered, every action whose event mask
//   shares a bit with the events given. Each action is sent by message (see UIControl.cpp), with
//   the control as the sender when the action takes an argument.
// - Adding the same target and action again adds the new events to the existing registration.
//
// Sent by message so that subclasses and hooks see them: `isSelected`, `setSelected:`,
// `isEnabled`, `setEnabled:`, `isHighlighted`, `setHighlighted:`, `sendActionsForControlEvents:`.
//
// Threading: main thread only (asserted in debug builds).

#include <vector>

#include "objc/Ref.h"
#include "uikit/UIView.h"

// Bit masks of control events (the platform's values).
using UIControlEvents = unsigned long long;
inline constexpr UIControlEvents UIControlEventTouchDown = 1ull << 0;
inline constexpr UIControlEvents UIControlEventTouchUpInside = 1ull << 6;  // 64
inline constexpr UIControlEvents UIControlEventValueChanged = 1ull << 12;  // 4096
inline constexpr UIControlEvents UIControlEventAllEvents = 0xFFFFFFFFull;

// Bit masks of control states (the platform's values); normal is no bit.
using UIControlState = unsigned long long;
inline constexpr UIControlState UIControlStateNormal = 0;
inline constexpr UIControlState UIControlStateHighlighted = 1ull << 0;
inline constexpr UIControlState UIControlStateDisabled = 1ull << 1;
inline constexpr UIControlState UIControlStateSelected = 1ull << 2;  // 4

class UIControl : public UIView {
  OBJC_CLASS_DECL
  UIControl() = default;
  explicit UIControl(CGRect frame) : UIView(frame) {}

  // States. All NO for a new control except enabled, which is YES.
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isSelected() const { return selected_; }
  void setSelected(bool selected);
  bool isHighlighted() const { return highlighted_; }
  void setHighlighted(bool highlighted);
  // The states above as a mask (UIControlStateNormal when none holds).
  UIControlState state() const;

  // Registers `action` for `events` on `target`, which is not retained. A null target (the
  // responder chain, on the device) receives nothing here.
  void addTarget(NSObject* target, SEL action, UIControlEvents events);
  // Removes `events` from the registrations of `target` (null: every target) and `action` (null:
  // every action); a registration left with no events is dropped.
  void removeTarget(NSObject* target, SEL action, UIControlEvents events);
  // The targets registered for any event that are still there, in registration order.
  std::vector<Ref<NSObject>> allTargets() const;
  // Sends the registered actions whose mask matches `events` (see the rules above).
  void sendActionsForControlEvents(UIControlEvents events);

 private:
  struct Registration {
    WeakRef<NSObject> target;
    SEL action;
    UIControlEvents events;
  };
  std::vector<Registration> registrations_;
  bool enabled_ = true;
  bool selected_ = false;
  bool highlighted_ = false;
};
