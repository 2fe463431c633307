#include "uikit/UITableViewCell.h"

#include <algorithm>

#include "dispatch/MainLoop.h"
#include "foundation/NSString.h"
#include "uikit/UILabel.h"

OBJC_DEFINE_CLASS(UITableViewCell, "UITableViewCell", UIView,
                  objc::method<&UITableViewCell::initWithStyle>("initWithStyle:reuseIdentifier:"),
                  objc::method<&UITableViewCell::setSelected>("setSelected:animated:"),
                  objc::method<&UITableViewCell::prepareForReuse>("prepareForReuse"),
                  objc::method<&UITableViewCell::layoutSubviews>("layoutSubviews"))

namespace {
constexpr CGFloat kTextInset = 16;  // the label's margin at either side, as on the device
}

UITableViewCell::UITableViewCell() : contentView_(make<UIView>()) {
  addSubview(contentView_);
}

UITableViewCell::UITableViewCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : UITableViewCell() {
  style_ = style;
  reuseIdentifier_ = std::move(reuseIdentifier);
}

RefPtr<UITableViewCell> UITableViewCell::initWithStyle(UITableViewCellStyle style,
                                                       NSString* reuseIdentifier) {
  style_ = style;
  reuseIdentifier_ = reuseIdentifier ? reuseIdentifier->UTF8String() : std::string();
  return this;
}

UILabel* UITableViewCell::textLabel() {
  if (!textLabel_) {
    textLabel_ = make<UILabel>();
    contentView_->addSubview(textLabel_);
  }
  return textLabel_.get();
}

void UITableViewCell::setSelected(bool selected, bool) {
  dispatch::assertMainThread("-[UITableViewCell setSelected:animated:]");
  selected_ = selected;
}

void UITableViewCell::layoutSubviews() {
  const CGRect bounds = this->bounds();
  contentView_->setFrame(bounds);
  if (textLabel_)
    textLabel_->setFrame(CGRectMake(
        kTextInset, 0, std::max<CGFloat>(0, bounds.width() - 2 * kTextInset), bounds.height()));
}
