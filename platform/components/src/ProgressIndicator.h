#pragma once
// What the progress overlay shows above its label in its own modes: a spinning activity
// indicator, or a ring filled like a pie to the progress fraction. Nothing is drawn here; the view
// keeps what it would draw with.
//
// Threading: main thread only, as the overlay that owns it.

#include "objc/Ref.h"
#include "uikit/UIColor.h"
#include "uikit/UIView.h"

class ProgressIndicator : public UIView {
  OBJC_CLASS_DECL

  enum class Style { spinner, round };

  // 37 points square, as the platform's large activity indicator.
  explicit ProgressIndicator(Style style) : UIView(CGRect{{0, 0}, {37, 37}}), style_(style) {}

  Style style() const { return style_; }
  // The fraction the ring is filled to, as given; the spinner ignores it.
  float progress() const { return progress_; }
  void setProgress(float progress) { progress_ = progress; }
  // The colour of the spinner's spokes or of the ring; null until the overlay sets it.
  UIColor* color() const { return color_.get(); }
  void setColor(UIColor* color) { color_ = color; }

 private:
  Style style_;
  float progress_ = 0;
  RefPtr<UIColor> color_;
};
