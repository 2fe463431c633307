#pragma once
// Gesture recognizers. A recognizer belongs to the view it is added to (the view holds it).
//
// Rules kept from the device:
// - Targets are not retained; a target that has gone away is skipped. Actions are sent by message
//   to each target, with the recognizer as the argument when the action takes one.
// - Actions are sent on every change to began, changed, ended (recognized) and cancelled; never
//   for failed.
// - Of the recognizers that a touch reaches (see UITouch), one recognizes and the others fail,
//   unless the delegate of either of two recognizers answers YES to
//   `gestureRecognizer:shouldRecognizeSimultaneouslyWithGestureRecognizer:`, asked by message when
//   the delegate responds to it.
// - A disabled recognizer receives no touches; disabling one that has begun cancels it.
//
// The state stays at its last value (ended, failed, cancelled) until the next touch reaches the
// recognizer, which puts it back to possible.
//
// Threading: main thread only (asserted in debug builds).

#include <vector>

#include "objc/NSObject.h"
#include "objc/Ref.h"

class UITouch;
class UIView;

// The platform's values.
enum UIGestureRecognizerState : long long {
  UIGestureRecognizerStatePossible = 0,
  UIGestureRecognizerStateBegan = 1,
  UIGestureRecognizerStateChanged = 2,
  UIGestureRecognizerStateEnded = 3,
  UIGestureRecognizerStateCancelled = 4,
  UIGestureRecognizerStateFailed = 5,
  UIGestureRecognizerStateRecognized = UIGestureRecognizerStateEnded,
};

class UIGestureRecognizer : public NSObject {
  OBJC_CLASS_DECL
  UIGestureRecognizer() = default;
  // initWithTarget:action:; the target is not retained.
  UIGestureRecognizer(NSObject* target, SEL action);

  // The view it is attached to; null when detached. Not held: the view holds the recognizer.
  UIView* view() const { return view_; }
  UIGestureRecognizerState state() const { return state_; }

  void addTarget(NSObject* target, SEL action);
  // Removes the pairs of `target` (null: every target) and `action` (null: every action).
  void removeTarget(NSObject* target, SEL action);

  // Defaults to YES.
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // Not retained; null by default.
  RefPtr<NSObject> delegate() const { return delegate_.lock(); }
  void setDelegate(NSObject* delegate) { delegate_ = WeakRef<NSObject>(delegate); }

  // Whether this recognizer and `other` may recognize at the same time: the delegate of either
  // answers YES.
  bool canRecognizeSimultaneouslyWith(UIGestureRecognizer* other);

  // The touch system's calls (UITouch): a touch that reaches this recognizer goes down, lifts, or
  // is taken away. Subclasses recognize their gesture from these.
  virtual void touchesBegan(UITouch* touch);
  virtual void touchesEnded(UITouch* touch);
  virtual void touchesCancelled(UITouch* touch);

 protected:
  // Moves to `state`, sending the actions when the change calls for it.
  void setState(UIGestureRecognizerState state);
  // Recognizes the gesture of `touch`, entering `state` (began, or recognized for a discrete
  // gesture), when no other recognizer of the touch stands in the way; otherwise fails. Answers
  // whether it recognized.
  bool recognize(UITouch* touch, UIGestureRecognizerState state);
  // The touch it is tracking; null when none. Compared only, never dereferenced: not held.
  const UITouch* trackedTouch() const { return trackedTouch_; }

 private:
  friend class UIView;
  friend class UITouch;
  struct TargetAction {
    WeakRef<NSObject> target;
    SEL action;
  };
  void sendActions();

  UIView* view_ = nullptr;
  UIGestureRecognizerState state_ = UIGestureRecognizerStatePossible;
  std::vector<TargetAction> targets_;
  WeakRef<NSObject> delegate_;
  const UITouch* trackedTouch_ = nullptr;
  bool enabled_ = true;
};
