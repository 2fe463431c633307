/*
 * Builds alerts and their actions, and carries out the choice of one. Actions are collected by
 * addAction, and chooseAction accepts only one of these, while it is enabled and the alert is
 * presented; it then has the presenter dismiss the alert and hands over the action's handler to
 * run with that dismissal.
 */
#include "uikit/UIAlertController.h"

#include <algorithm>

#include "dispatch/MainLoop.h"

OBJC_DEFINE_CLASS(UIAlertAction, "UIAlertAction", NSObject)
OBJC_DEFINE_CLASS(UIAlertController, "UIAlertController", UIViewController)

Ref<UIAlertAction> UIAlertAction::actionWithTitle(std::optional<std::string> title,
                                                  UIAlertActionStyle style,
                                                  UIAlertActionHandler handler) {
  Ref<UIAlertAction> action = make<UIAlertAction>();
  action->title_ = std::move(title);
  action->style_ = style;
  action->handler_ = std::move(handler);
  return action;
}

Ref<UIAlertController> UIAlertController::alertControllerWithTitle(
    std::optional<std::string> title, std::optional<std::string> message,
    UIAlertControllerStyle preferredStyle) {
  Ref<UIAlertController> alert = make<UIAlertController>();
  alert->setTitle(std::move(title));
  alert->message_ = std::move(message);
  alert->preferredStyle_ = preferredStyle;
  return alert;
}

void UIAlertController::addAction(UIAlertAction* action) {
  dispatch::assertMainThread("-[UIAlertController addAction:]");
  if (action) actions_.emplace_back(*action);
}

bool UIAlertController::chooseAction(UIAlertAction* action) {
  dispatch::assertMainThread("-[UIAlertController chooseAction]");
  if (!action || !action->enabled_ || !presentingViewController()) return false;
  // Matched by identity, so another action with the same title is refused.
  if (std::none_of(actions_.begin(), actions_.end(),
                   [&](const Ref<UIAlertAction>& a) { return a.get() == action; }))
    return false;
  // The closure holds its own reference, so the action and its handler survive if the dismissal
  // frees the alert.
  Ref<UIAlertAction> chosen(*action);
  // Asked of the presenter, so that the alert itself goes even if it presents something.
  presentingViewController()->dismissViewControllerAnimated(true, [chosen] {
    if (chosen->handler_) chosen->handler_(chosen.get());
  });
  return true;
}
