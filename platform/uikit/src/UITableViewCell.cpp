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

// What an accessory takes from the content view's right side. A disclosure indicator is an 8 × 13
// chevron standing 20 in from the cell's right edge, with 5 between it and the content view: the
// content view ends 33 short of the cell's right edge. Unconfirmed: the plain reading of the
// device's cell. The other accessories are not drawn by the stand-in and leave the full width.
CGFloat accessoryAreaWidth(UITableViewCellAccessoryType type) {
  return type == UITableViewCellAccessoryDisclosureIndicator ? 8 + 20 + 5 : 0;
}
}  // namespace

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

void UITableViewCell::setAccessoryType(UITableViewCellAccessoryType type) {
  if (type == accessoryType_) return;
  accessoryType_ = type;
  setNeedsLayout();  // the content view's width follows the accessory
}

void UITableViewCell::setSelected(bool selected, bool) {
  dispatch::assertMainThread("-[UITableViewCell setSelected:animated:]");
  selected_ = selected;
}

// The content view's new frame tells the layout engine, which solves again what is pinned to it
// before the content view's subviews are laid out.
void UITableViewCell::layoutSubviews() {
  const CGRect bounds = this->bounds();
  const CGFloat contentWidth =
      std::max<CGFloat>(0, bounds.width() - accessoryAreaWidth(accessoryType_));
  contentView_->setFrame(CGRectMake(0, 0, contentWidth, bounds.height()));
  if (textLabel_)
    textLabel_->setFrame(CGRectMake(
        kTextInset, 0, std::max<CGFloat>(0, contentWidth - 2 * kTextInset), bounds.height()));
}
