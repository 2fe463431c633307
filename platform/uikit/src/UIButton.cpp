/*
 * Keeps a button's titles and title colours by control state and measures the button from its
 * current title. A state without a value of its own uses the one for normal. The title label is
 * made on first request; from then on setTitle keeps its text in step, and its font decides the
 * measured size.
 */
#include "uikit/UIButton.h"

#include "dispatch/MainLoop.h"
#include "uikit/TextMeasure.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

OBJC_DEFINE_CLASS(UIButton, "UIButton", UIControl,
                  objc::method<&UIButton::titleLabel>("titleLabel"))

namespace {

// A button's title font until one is set.
constexpr CGFloat kTitleFontSize = 15;

// The value for `state`, else the one for normal, else null.
template <class Map>
const typename Map::mapped_type* lookUpWithFallback(const Map& values, UIControlState state) {
  auto it = values.find(state);
  if (it == values.end()) it = values.find(UIControlStateNormal);
  return it == values.end() ? nullptr : &it->second;
}

}  // namespace

Ref<UIButton> UIButton::buttonWithType(UIButtonType type) {
  Ref<UIButton> button = make<UIButton>();
  button->type_ = type;
  return button;
}

void UIButton::setTitle(std::optional<std::string> title, UIControlState state) {
  dispatch::assertMainThread("-[UIButton setTitle:forState:]");
  // Compared with the title afterwards, because a title set for another state may leave the
  // current one as it was, and then the size has not changed.
  const std::optional<std::string> before = currentTitle();
  // Null removes the entry, so the state goes back to the normal title; an empty string stays as a
  // title of its own.
  if (title)
    titles_.insert_or_assign(state, std::move(*title));
  else
    titles_.erase(state);
  if (titleLabel_) titleLabel_->setText(currentTitle().value_or(""));
  if (currentTitle() != before) invalidateIntrinsicContentSize();
}

CGSize UIButton::intrinsicContentSize() const {
  const CGFloat pointSize = titleLabel_ ? titleLabel_->font()->pointSize() : kTitleFontSize;
  // Width 0 turns wrapping off and 1 keeps the first line only; a missing title measures as zero
  // size.
  return uikit::measureText(currentTitle().value_or(""), pointSize, 0, 1);
}

UILabel* UIButton::titleLabel() {
  dispatch::assertMainThread("-[UIButton titleLabel]");
  if (!titleLabel_) {
    titleLabel_ = make<UILabel>();
    titleLabel_->setFont(UIFont::systemFontOfSize(kTitleFontSize).get());
  }
  titleLabel_->setText(currentTitle().value_or(""));
  return titleLabel_.get();
}

std::optional<std::string> UIButton::titleForState(UIControlState state) const {
  if (const std::string* title = lookUpWithFallback(titles_, state)) return *title;
  return std::nullopt;
}

void UIButton::setTitleColor(UIColor* color, UIControlState state) {
  dispatch::assertMainThread("-[UIButton setTitleColor:forState:]");
  if (color)
    titleColors_.insert_or_assign(state, Ref<UIColor>(*color));
  else
    titleColors_.erase(state);
}

UIColor* UIButton::titleColorForState(UIControlState state) const {
  const Ref<UIColor>* color = lookUpWithFallback(titleColors_, state);
  return color ? color->get() : nullptr;
}
