/*
 * Holds a label's text, font, colour and line limit, and derives its size from them through
 * measureText. The setters for text, font and line count invalidate the intrinsic size; the colour
 * does not affect it.
 */
#include "uikit/UILabel.h"

#include "dispatch/MainLoop.h"
#include "uikit/TextMeasure.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"

OBJC_DEFINE_CLASS(UILabel, "UILabel", UIView)

namespace {
constexpr CGFloat kDefaultFontSize = 17;
}

UILabel::UILabel() : UILabel(CGRectZero) {}

UILabel::UILabel(CGRect frame)
    : UIView(frame),
      font_(UIFont::systemFontOfSize(kDefaultFontSize)),
      textColor_(UIColor::blackColor()) {
  setUserInteractionEnabled(false);
}

void UILabel::setText(std::string text) {
  dispatch::assertMainThread("-[UILabel setText:]");
  // Equal plain text still goes through when an attributed string is set, because that string has
  // to be dropped.
  if (text == text_ && !attributedText_) return;
  text_ = std::move(text);
  attributedText_ = nullptr;
  invalidateIntrinsicContentSize();
}

void UILabel::setAttributedText(NSAttributedString* text) {
  dispatch::assertMainThread("-[UILabel setAttributedText:]");
  if (text == attributedText_.get()) return;
  attributedText_ = text;
  // text_ mirrors the attributed string, since measuring reads text_ alone.
  text_ = text ? text->string() : std::string();
  invalidateIntrinsicContentSize();
}

void UILabel::setFont(UIFont* font) {
  font_ = font ? Ref<UIFont>(*font) : UIFont::systemFontOfSize(kDefaultFontSize);
  invalidateIntrinsicContentSize();
}

void UILabel::setNumberOfLines(long long lines) {
  if (lines == numberOfLines_) return;
  numberOfLines_ = lines;
  invalidateIntrinsicContentSize();
}

CGFloat UILabel::textPointSize() const {
  // The attributed string's own font wins over the label's; without one, font_ decides.
  UIFont* own = attributedText_ ? attributedText_->font() : nullptr;
  return (own ? own : font_.get())->pointSize();
}

CGSize UILabel::intrinsicContentSize() const {
  return uikit::measureText(text_, textPointSize(), 0, numberOfLines_);
}

CGSize UILabel::sizeThatFitsWidth(CGFloat width) const {
  // A one-line label ignores the width offered.
  if (numberOfLines_ == 1) return intrinsicContentSize();
  return uikit::measureText(text_, textPointSize(), width, numberOfLines_);
}

void UILabel::setTextColor(UIColor* color) {
  textColor_ = color ? Ref<UIColor>(*color) : UIColor::blackColor();
}
