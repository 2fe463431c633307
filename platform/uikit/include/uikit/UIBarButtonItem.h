#pragma once
// Bar button items: a titled button in a navigation bar. A tap sends the item's action to its
// target by message, with the item as the sender when the action takes one.
//
// Threading: main thread only (asserted in debug builds).

#include <optional>
#include <string>

#include "objc/NSObject.h"
#include "objc/Ref.h"

// The platform's values.
enum UIBarButtonItemStyle : long long {
  UIBarButtonItemStylePlain = 0,
  UIBarButtonItemStyleBordered = 1,
  UIBarButtonItemStyleDone = 2,
};

class UIBarButtonItem : public NSObject {
  OBJC_CLASS_DECL
  // initWithTitle:style:target:action:. The target is not retained, as on the device.
  UIBarButtonItem(std::optional<std::string> title, UIBarButtonItemStyle style, NSObject* target,
                  SEL action);
  UIBarButtonItem() = default;

  const std::optional<std::string>& title() const { return title_; }
  void setTitle(std::optional<std::string> title) { title_ = std::move(title); }
  UIBarButtonItemStyle style() const { return style_; }
  // Null once the target has gone away.
  RefPtr<NSObject> target() const { return target_.lock(); }
  SEL action() const { return action_; }
  // Defaults to YES; a disabled item takes no taps.
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }

  // What a user's tap on the item does: sends the action to the target by message. Nothing
  // happens for a disabled item, a missing target or a missing action.
  void sendAction();

 private:
  std::optional<std::string> title_;
  UIBarButtonItemStyle style_ = UIBarButtonItemStylePlain;
  WeakRef<NSObject> target_;
  SEL action_ = nullptr;
  bool enabled_ = true;
};
