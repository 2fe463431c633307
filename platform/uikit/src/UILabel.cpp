#include "uikit/UILabel.h"

#include "dispatch/MainLoop.h"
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
  text_ = std::move(text);
  attributedText_ = nullptr;
}

void UILabel::setAttributedText(NSAttributedString* text) {
  dispatch::assertMainThread("-[UILabel setAttributedText:]");
  attributedText_ = text;
  text_ = text ? text->string() : std::string();
}

void UILabel::setFont(UIFont* font) {
  font_ = font ? Ref<UIFont>(*font) : UIFont::systemFontOfSize(kDefaultFontSize);
}

void UILabel::setTextColor(UIColor* color) {
  textColor_ = color ? Ref<UIColor>(*color) : UIColor::blackColor();
}
