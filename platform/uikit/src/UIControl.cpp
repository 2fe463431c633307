/*
 * Keeps a control's state flags and its target-action registrations, and sends the actions due for
 * a set of events. A registration pairs a weakly held target and an action with a bit mask of
 * events: adding merges into the mask, removing clears bits, and sending picks the entries whose
 * mask overlaps the events. Changes and sends belong to the main thread.
 */
#include "uikit/UIControl.h"

#include <algorithm>

#include "TargetAction.h"
#include "dispatch/MainLoop.h"

OBJC_DEFINE_CLASS(
    UIControl, "UIControl", UIView, objc::method<&UIControl::isEnabled>("isEnabled"),
    objc::method<&UIControl::setEnabled>("setEnabled:"),
    objc::method<&UIControl::isSelected>("isSelected"),
    objc::method<&UIControl::setSelected>("setSelected:"),
    objc::method<&UIControl::isHighlighted>("isHighlighted"),
    objc::method<&UIControl::setHighlighted>("setHighlighted:"),
    objc::method<&UIControl::sendActionsForControlEvents>("sendActionsForControlEvents:"))

void UIControl::setEnabled(bool enabled) {
  dispatch::assertMainThread("-[UIControl setEnabled:]");
  enabled_ = enabled;
}

void UIControl::setSelected(bool selected) {
  dispatch::assertMainThread("-[UIControl setSelected:]");
  selected_ = selected;
}

void UIControl::setHighlighted(bool highlighted) {
  dispatch::assertMainThread("-[UIControl setHighlighted:]");
  highlighted_ = highlighted;
}

UIControlState UIControl::state() const {
  UIControlState state = UIControlStateNormal;
  // The flags combine: a disabled, selected control reports both bits.
  if (highlighted_) state |= UIControlStateHighlighted;
  if (!enabled_) state |= UIControlStateDisabled;
  if (selected_) state |= UIControlStateSelected;
  return state;
}

void UIControl::addTarget(NSObject* target, SEL action, UIControlEvents events) {
  dispatch::assertMainThread("-[UIControl addTarget:action:forControlEvents:]");
  if (!action || !events) return;
  for (Registration& r : registrations_) {
    // The same pair is kept once, so one event can't send it twice: adding it for bit 1 and then
    // bit 4 leaves one entry with mask 5.
    if (r.action == action && r.target.lock().get() == target) {
      r.events |= events;
      return;
    }
  }
  registrations_.push_back({WeakRef<NSObject>(target), action, events});
}

std::vector<Ref<NSObject>> UIControl::allTargets() const {
  std::vector<Ref<NSObject>> targets;
  // Targets that are gone are skipped; one registered with two actions is listed twice.
  for (const Registration& r : registrations_)
    if (RefPtr<NSObject> target = r.target.lock()) targets.push_back(Ref<NSObject>(*target));
  return targets;
}

void UIControl::removeTarget(NSObject* target, SEL action, UIControlEvents events) {
  dispatch::assertMainThread("-[UIControl removeTarget:action:forControlEvents:]");
  for (Registration& r : registrations_) {
    // A null target or a null action works as a wildcard.
    const bool targetMatches = !target || r.target.lock().get() == target;
    if (targetMatches && (!action || r.action == action)) r.events &= ~events;
  }
  // An entry goes only when no event is left: mask 5 less 1 stays as 4.
  std::erase_if(registrations_, [](const Registration& r) { return r.events == 0; });
}

void UIControl::sendActionsForControlEvents(UIControlEvents events) {
  dispatch::assertMainThread("-[UIControl sendActionsForControlEvents:]");
  Ref<UIControl> keep(*this);                          // an action may let go of the control
  // Held weakly, so a target freed by an earlier action is skipped; a registration removed by one
  // is still sent this time.
  std::vector<std::pair<WeakRef<NSObject>, SEL>> due;  // actions may change the registrations
  for (const Registration& r : registrations_)
    if (r.events & events) due.emplace_back(r.target, r.action);
  for (const auto& [weakTarget, action] : due)
    if (RefPtr<NSObject> target = weakTarget.lock())
      uikit_detail::sendAction(target.get(), action, this);
}
