/*
 * Drives a gesture recognizer through its states and sends its actions. A touch is tracked from
 * touchesBegan until setState reaches ended, cancelled or failed, and a gesture is reported
 * through recognize(), which asks the touch for leave first. setState sends the actions for began,
 * changed, ended and cancelled, but not for possible or failed. The end or cancellation of a touch
 * other than the tracked one is ignored.
 */
#include "uikit/UIGestureRecognizer.h"

#include <algorithm>

#include "TargetAction.h"
#include "dispatch/MainLoop.h"
#include "objc/message.h"
#include "uikit/UITouch.h"

OBJC_DEFINE_CLASS(UIGestureRecognizer, "UIGestureRecognizer", NSObject)

UIGestureRecognizer::UIGestureRecognizer(NSObject* target, SEL action) {
  addTarget(target, action);
}

void UIGestureRecognizer::addTarget(NSObject* target, SEL action) {
  dispatch::assertMainThread("-[UIGestureRecognizer addTarget:action:]");
  if (!target || !action) return;
  // A pair already present is not added again, else each gesture would send it twice.
  for (const TargetAction& t : targets_)
    if (t.action == action && t.target.lock().get() == target) return;
  targets_.push_back({WeakRef<NSObject>(target), action});
}

void UIGestureRecognizer::removeTarget(NSObject* target, SEL action) {
  dispatch::assertMainThread("-[UIGestureRecognizer removeTarget:action:]");
  std::erase_if(targets_, [&](const TargetAction& t) {
    // Null works as a wildcard here; with both null the list is emptied.
    const bool targetMatches = !target || t.target.lock().get() == target;
    return targetMatches && (!action || t.action == action);
  });
}

void UIGestureRecognizer::setEnabled(bool enabled) {
  dispatch::assertMainThread("-[UIGestureRecognizer setEnabled:]");
  enabled_ = enabled;
  // Disabling in mid-touch ends the tracking: a gesture already begun is cancelled and its targets
  // hear of it, one still undecided fails silently.
  if (enabled || !trackedTouch_) return;
  const bool begun =
      state_ == UIGestureRecognizerStateBegan || state_ == UIGestureRecognizerStateChanged;
  setState(begun ? UIGestureRecognizerStateCancelled : UIGestureRecognizerStateFailed);
}

bool UIGestureRecognizer::canRecognizeSimultaneouslyWith(UIGestureRecognizer* other) {
  auto delegateAllows = [](UIGestureRecognizer* asked, UIGestureRecognizer* about) {
    const SEL question =
        sel<"gestureRecognizer:shouldRecognizeSimultaneouslyWithGestureRecognizer:">();
    RefPtr<NSObject> delegate = asked->delegate();
    return delegate && delegate->respondsToSelector(question) &&
           msgSend<bool>(delegate, question, asked, about);
  };
  // Either delegate's yes is enough; a missing delegate, or one that lacks the method, counts as
  // no.
  return delegateAllows(this, other) || delegateAllows(other, this);
}

void UIGestureRecognizer::touchesBegan(UITouch* touch) {
  if (trackedTouch_) return;  // one touch at a time
  trackedTouch_ = touch;
  // Clears the outcome of the last gesture, which would otherwise make the next lift look like an
  // end.
  state_ = UIGestureRecognizerStatePossible;
}

void UIGestureRecognizer::touchesEnded(UITouch* touch) {
  if (touch != trackedTouch_) return;
  // A recognizer that has not recognized by the lift never will.
  setState(state_ == UIGestureRecognizerStatePossible ? UIGestureRecognizerStateFailed
                                                      : UIGestureRecognizerStateEnded);
}

void UIGestureRecognizer::touchesCancelled(UITouch* touch) {
  if (touch != trackedTouch_) return;
  setState(state_ == UIGestureRecognizerStatePossible ? UIGestureRecognizerStateFailed
                                                      : UIGestureRecognizerStateCancelled);
}

void UIGestureRecognizer::setState(UIGestureRecognizerState state) {
  dispatch::assertMainThread("-[UIGestureRecognizer setState:]");
  state_ = state;
  switch (state) {
    case UIGestureRecognizerStatePossible:
      return;
    case UIGestureRecognizerStateBegan:
    case UIGestureRecognizerStateChanged:
      sendActions();
      return;
    case UIGestureRecognizerStateEnded:
    case UIGestureRecognizerStateCancelled:
      // Cleared before the actions go out, so an action that disables the recognizer doesn't turn
      // a finished gesture into a failed one.
      trackedTouch_ = nullptr;
      sendActions();
      return;
    case UIGestureRecognizerStateFailed:
      trackedTouch_ = nullptr;
      return;
  }
}

bool UIGestureRecognizer::recognize(UITouch* touch, UIGestureRecognizerState state) {
  // A refusal fails the recognizer, which also drops the touch, so its later lift is ignored.
  if (!touch->mayRecognize(this)) {
    setState(UIGestureRecognizerStateFailed);
    return false;
  }
  touch->didRecognize(this);
  setState(state);
  return true;
}

void UIGestureRecognizer::sendActions() {
  Ref<UIGestureRecognizer> keep(*this);                // an action may let go of the recognizer
  // The copy holds its targets weakly, so one freed by an earlier action is skipped.
  const std::vector<TargetAction> targets = targets_;  // an action may change them
  for (const TargetAction& t : targets)
    if (RefPtr<NSObject> target = t.target.lock())
      uikit_detail::sendAction(target.get(), t.action, this);
}
