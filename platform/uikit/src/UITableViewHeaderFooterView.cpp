/*
 * Keeps a single content view stretched over the whole header or footer, together with the reuse
 * identifier given at initialization.
 */
#include "uikit/UITableViewHeaderFooterView.h"

#include "foundation/NSString.h"

OBJC_DEFINE_CLASS(
    UITableViewHeaderFooterView, "UITableViewHeaderFooterView", UIView,
    objc::method<&UITableViewHeaderFooterView::initWithReuseIdentifier>("initWithReuseIdentifier:"),
    objc::method<&UITableViewHeaderFooterView::prepareForReuse>("prepareForReuse"),
    objc::method<&UITableViewHeaderFooterView::layoutSubviews>("layoutSubviews"))

UITableViewHeaderFooterView::UITableViewHeaderFooterView() : contentView_(make<UIView>()) {
  addSubview(contentView_);
}

RefPtr<UITableViewHeaderFooterView> UITableViewHeaderFooterView::initWithReuseIdentifier(
    NSString* reuseIdentifier) {
  // A nil identifier is stored as an empty string, since a std::string cannot be built from a null
  // pointer.
  reuseIdentifier_ = reuseIdentifier ? reuseIdentifier->UTF8String() : std::string();
  return this;
}

// Runs again after a change of size, so the content view follows the new bounds.
void UITableViewHeaderFooterView::layoutSubviews() {
  contentView_->setFrame(bounds());
}
