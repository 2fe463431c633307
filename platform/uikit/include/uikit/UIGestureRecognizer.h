#pragma once
// Gesture recognizers. A recognizer belongs to the view it is added to (the view holds it).
//
// Threading: main thread only.

#include "objc/NSObject.h"

class UIView;

class UIGestureRecognizer : public NSObject {
  OBJC_CLASS_DECL
  // The view it is attached to; null when detached. Not held: the view holds the recognizer.
  UIView* view() const { return view_; }

 private:
  friend class UIView;
  UIView* view_ = nullptr;
};
