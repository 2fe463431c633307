/*
 * Shows one image and takes its natural size from it; a new image invalidates that size, and with
 * no image there is no intrinsic metric.
 */
#include "uikit/UIImageView.h"

#include "dispatch/MainLoop.h"

OBJC_DEFINE_CLASS(UIImageView, "UIImageView", UIView)

UIImageView::UIImageView() : UIImageView(nullptr) {}

// The frame starts at the image's size, or empty without one.
UIImageView::UIImageView(UIImage* image)
    : UIView(CGRect{{0, 0}, image ? image->size() : CGSize{}}), image_(image) {
  setUserInteractionEnabled(false);
}

void UIImageView::setImage(UIImage* image) {
  dispatch::assertMainThread("-[UIImageView setImage:]");
  if (image == image_.get()) return;
  image_ = image;
  invalidateIntrinsicContentSize();
}

CGSize UIImageView::intrinsicContentSize() const {
  if (!image_) return {UIViewNoIntrinsicMetric, UIViewNoIntrinsicMetric};
  return image_->size();
}
