#include "uikit/UIImageView.h"

#include "dispatch/MainLoop.h"

OBJC_DEFINE_CLASS(UIImageView, "UIImageView", UIView)

UIImageView::UIImageView() : UIImageView(nullptr) {}

UIImageView::UIImageView(UIImage* image)
    : UIView(CGRect{{0, 0}, image ? image->size() : CGSize{}}), image_(image) {
  setUserInteractionEnabled(false);
}

void UIImageView::setImage(UIImage* image) {
  dispatch::assertMainThread("-[UIImageView setImage:]");
  image_ = image;
}
