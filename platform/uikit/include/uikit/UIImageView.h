#pragma once
// A view that shows an image. Like a label it takes no touches by default.
//
// Threading: main thread only (asserted in debug builds).

#include "objc/Ref.h"
#include "uikit/UIImage.h"
#include "uikit/UIView.h"

class UIImageView : public UIView {
  OBJC_CLASS_DECL
  UIImageView();
  // initWithImage: takes the image's size as its own frame size.
  explicit UIImageView(UIImage* image);

  // Null when it shows nothing.
  UIImage* image() const { return image_.get(); }
  // Invalidates the intrinsic content size.
  void setImage(UIImage* image);

  // The image's size in points; none (UIViewNoIntrinsicMetric) without an image.
  CGSize intrinsicContentSize() const override;

 private:
  RefPtr<UIImage> image_;
};
