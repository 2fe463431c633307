#include "uikit/UILongPressGestureRecognizer.h"

#include <cmath>

#include "dispatch/dispatch.h"
#include "uikit/UITouch.h"

OBJC_DEFINE_CLASS(UILongPressGestureRecognizer, "UILongPressGestureRecognizer", UIGestureRecognizer)

void UILongPressGestureRecognizer::touchesBegan(UITouch* touch) {
  if (trackedTouch()) return;
  UIGestureRecognizer::touchesBegan(touch);
  // The timer holds neither the recognizer nor the touch: a recognizer that goes away, or a press
  // that is over by then, makes it do nothing.
  WeakRef<UILongPressGestureRecognizer> weakSelf(this);
  WeakRef<UITouch> weakTouch(touch);
  const auto delay = static_cast<int64_t>(std::llround(minimumPressDuration_ * NSEC_PER_SEC));
  dispatch_after(dispatch_time(DISPATCH_TIME_NOW, delay), dispatch_get_main_queue(),
                 [weakSelf, weakTouch] {
                   RefPtr<UILongPressGestureRecognizer> self = weakSelf.lock();
                   RefPtr<UITouch> touch = weakTouch.lock();
                   if (self && touch) self->pressHeld(touch.get());
                 });
}

void UILongPressGestureRecognizer::pressHeld(UITouch* touch) {
  if (trackedTouch() != touch || state() != UIGestureRecognizerStatePossible) return;
  if (!view()) {  // taken off its view during the press
    setState(UIGestureRecognizerStateFailed);
    return;
  }
  recognize(touch, UIGestureRecognizerStateBegan);
}
