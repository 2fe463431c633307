#pragma once
// Alerts and action sheets: a controller with an optional title and message and a list of
// actions, presented like any other controller.
//
// Choosing an action (what a user's tap on it does, see chooseAction) dismisses the alert first;
// the action's handler runs after the dismissal, as its completion, so by then the alert is no
// longer presented and its presenter may present again.
//
// Action sheets are shown at the bottom of the phone's screen and need no popover anchor (the
// simulated device is a phone).
//
// Threading: main thread only (asserted in debug builds).

#include <optional>
#include <string>
#include <vector>

#include "objc/Closure.h"
#include "objc/NSObject.h"
#include "objc/Ref.h"
#include "uikit/UIViewController.h"

// The platform's values.
enum UIAlertControllerStyle : long long {
  UIAlertControllerStyleActionSheet = 0,
  UIAlertControllerStyleAlert = 1,
};
enum UIAlertActionStyle : long long {
  UIAlertActionStyleDefault = 0,
  UIAlertActionStyleCancel = 1,
  UIAlertActionStyleDestructive = 2,
};

class UIAlertAction;
using UIAlertActionHandler = Closure<void(UIAlertAction*)>;

class UIAlertAction : public NSObject {
  OBJC_CLASS_DECL
  // actionWithTitle:style:handler:. The handler is optional and is given the action.
  static Ref<UIAlertAction> actionWithTitle(std::optional<std::string> title,
                                            UIAlertActionStyle style,
                                            UIAlertActionHandler handler = nullptr);

  const std::optional<std::string>& title() const { return title_; }
  UIAlertActionStyle style() const { return style_; }
  // Defaults to YES; a disabled action cannot be chosen.
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }

  UIAlertAction() = default;

 private:
  friend class UIAlertController;
  std::optional<std::string> title_;
  UIAlertActionStyle style_ = UIAlertActionStyleDefault;
  UIAlertActionHandler handler_;
  bool enabled_ = true;
};

class UIAlertController : public UIViewController {
  OBJC_CLASS_DECL
  // alertControllerWithTitle:message:preferredStyle:; title and message may be absent.
  static Ref<UIAlertController> alertControllerWithTitle(std::optional<std::string> title,
                                                         std::optional<std::string> message,
                                                         UIAlertControllerStyle preferredStyle);

  // The title is the controller's title (title()).
  const std::optional<std::string>& message() const { return message_; }
  void setMessage(std::optional<std::string> message) { message_ = std::move(message); }
  UIAlertControllerStyle preferredStyle() const { return preferredStyle_; }

  // In the order added; held by the alert.
  const std::vector<Ref<UIAlertAction>>& actions() const { return actions_; }
  void addAction(UIAlertAction* action);

  // What a user's tap on `action` does: dismisses the alert, animated, and runs the action's
  // handler as the dismissal's completion. Answers NO, doing nothing, when the action is not one
  // of this alert's, is disabled, or the alert is not presented (an action is chosen once: the
  // dismissal begins at once).
  bool chooseAction(UIAlertAction* action);

  UIAlertController() = default;

 private:
  std::optional<std::string> message_;
  UIAlertControllerStyle preferredStyle_ = UIAlertControllerStyleAlert;
  std::vector<Ref<UIAlertAction>> actions_;
};
