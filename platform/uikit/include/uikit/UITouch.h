#pragma once
// One finger on the screen, from touch-down to lift.
//
// Touching down on a view hit-tests it: the touch reaches the enabled gesture recognizers of that
// view and of each of its superviews, innermost view first and, on one view, in the order the view
// holds them. It holds the view and those recognizers until it is over. Which of them may
// recognize is settled here (see UIGestureRecognizer.h): the first to recognize wins and the
// others fail, unless two may recognize simultaneously.
//
// Threading: main thread only (asserted in debug builds).

#include <vector>

#include "objc/NSObject.h"
#include "objc/Ref.h"

class UIGestureRecognizer;
class UIView;

class UITouch : public NSObject {
  OBJC_CLASS_DECL
  // The finger goes down on `view` now: each recognizer the touch reaches gets touchesBegan.
  static Ref<UITouch> touchDown(UIView* view);
  // The finger lifts: each recognizer gets touchesEnded. Only the first call does anything.
  void lift();
  // The touch is taken away (the system interrupts it): each recognizer gets touchesCancelled.
  void cancel();

  UIView* view() const { return view_.get(); }
  const std::vector<Ref<UIGestureRecognizer>>& gestureRecognizers() const { return recognizers_; }
  // Down and not yet lifted or cancelled.
  bool isActive() const { return active_; }

  // For recognizers: whether `recognizer` may recognize now, which is when every other recognizer
  // of this touch that has begun may recognize alongside it.
  bool mayRecognize(UIGestureRecognizer* recognizer);
  // For recognizers: `winner` has recognized; every other one of this touch still possible that
  // may not recognize alongside it fails.
  void didRecognize(UIGestureRecognizer* winner);

  explicit UITouch(UIView& view);

 private:
  Ref<UIView> view_;
  std::vector<Ref<UIGestureRecognizer>> recognizers_;
  bool active_ = true;
};
