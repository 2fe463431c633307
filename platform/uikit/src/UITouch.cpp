/*
 * Carries one touch from down to lift or cancel and settles which gesture recognizers may act on
 * it. The recognizers are collected once, at touch down, and held until the touch object goes.
 */
#include "uikit/UITouch.h"

#include "dispatch/MainLoop.h"
#include "uikit/UIGestureRecognizer.h"
#include "uikit/UIView.h"

OBJC_DEFINE_CLASS(UITouch, "UITouch", NSObject)

namespace {

bool hasBegun(const UIGestureRecognizer& r) {
  return r.state() == UIGestureRecognizerStateBegan || r.state() == UIGestureRecognizerStateChanged;
}

}  // namespace

UITouch::UITouch(UIView& view) : view_(view) {
  // The touched view's own recognizers come first, then those of each superview outwards.
  for (UIView* v = &view; v; v = v->superview())
    for (const Ref<UIGestureRecognizer>& r : v->gestureRecognizers())
      if (r->isEnabled()) recognizers_.push_back(r);
}

Ref<UITouch> UITouch::touchDown(UIView* view) {
  dispatch::assertMainThread("UITouch::touchDown");
  Ref<UITouch> touch = make<UITouch>(*view);
  for (const Ref<UIGestureRecognizer>& r : touch->recognizers_) r->touchesBegan(touch.get());
  return touch;
}

void UITouch::lift() {
  dispatch::assertMainThread("UITouch::lift");
  if (!active_) return;
  // Cleared before the callbacks, so a lift or cancel made from inside one returns at once.
  active_ = false;
  for (const Ref<UIGestureRecognizer>& r : recognizers_) r->touchesEnded(this);
}

void UITouch::cancel() {
  dispatch::assertMainThread("UITouch::cancel");
  if (!active_) return;
  active_ = false;
  for (const Ref<UIGestureRecognizer>& r : recognizers_) r->touchesCancelled(this);
}

// Refuses if another recognizer tracking this touch has begun and the two may not run together.
bool UITouch::mayRecognize(UIGestureRecognizer* recognizer) {
  for (const Ref<UIGestureRecognizer>& other : recognizers_) {
    if (other.get() == recognizer || other->trackedTouch_ != this || !hasBegun(*other)) continue;
    if (!recognizer->canRecognizeSimultaneouslyWith(other.get())) return false;
  }
  return true;
}

// Fails only rivals still in the possible state; those already begun are left alone.
void UITouch::didRecognize(UIGestureRecognizer* winner) {
  for (const Ref<UIGestureRecognizer>& other : recognizers_) {
    if (other.get() == winner || other->trackedTouch_ != this) continue;
    if (other->state_ != UIGestureRecognizerStatePossible) continue;
    if (!winner->canRecognizeSimultaneouslyWith(other.get()))
      other->setState(UIGestureRecognizerStateFailed);
  }
}
