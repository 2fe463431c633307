/*
 * Builds a progress overlay: a centred bezel stacking an indicator or custom view, a label and a
 * button that shows only when it has both a title and a target. Mode, custom view and colour
 * changes go through state kept on the overlay and are pushed to the current indicator, which may
 * be replaced at any mode change. Showing and hiding share one counter: each request takes a new
 * token, and a queued block acts only if its token is still the current one, so the latest request
 * wins. Content changes ask for layout, and layoutSubviews then computes the sizes and positions.
 */
#include "components/ProgressHUD.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "ProgressIndicator.h"
#include "dispatch/MainLoop.h"
#include "dispatch/dispatch.h"
#include "uikit/ScreenText.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"

OBJC_DEFINE_CLASS(ProgressHUD, "ProgressHUD", UIView,
                  objc::method<&ProgressHUD::layoutSubviews>("layoutSubviews"))
OBJC_DEFINE_CLASS(ProgressHUDButton, "ProgressHUDButton", UIButton)
OBJC_DEFINE_CLASS(ProgressIndicator, "ProgressIndicator", UIView)

namespace {

constexpr CGFloat kMargin = 20;  // between the bezel's edge and its content
constexpr CGFloat kSpacing = 4;  // between the indicator, the label and the button
constexpr CGFloat kLabelFontSize = 16;
constexpr CGFloat kButtonFontSize = 12;
constexpr CGFloat kButtonPadding = 8;  // around the button's title
constexpr size_t kBarCells = 10;

Ref<UIColor> defaultContentColor() {
  return UIColor::colorWithWhite(0, 0.7);
}

// A rough size for one line of text: nothing draws text here, so half the font size per
// character and a line of 1.2 times the font size stand in for measuring it.
CGSize lineSize(const std::string& text, CGFloat fontSize) {
  // Empty text takes no room at all, not even a line's height.
  if (text.empty()) return {};
  // Counts UTF-8 characters, not bytes: continuation bytes have the form 10xxxxxx and are skipped,
  // so an accented letter of two bytes counts once.
  const auto characters =
      std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; });
  // "Loading" at size 16 gives 7 × 16 / 2 = 56 wide and 19.2 rounded up to 20 high.
  return {std::ceil(static_cast<CGFloat>(characters) * fontSize / 2), std::ceil(fontSize * 1.2)};
}

using uikit::quotedForScreen;

// "[######----] 60%": the ring's fill as a bar, clamped to 0..1 as the ring is drawn.
std::string progressBar(float progress) {
  const double fraction = progress >= 0 ? std::min<double>(progress, 1) : 0;  // NaN reads as 0
  // Cells and percentage are rounded separately, halves away from zero: 0.25 fills 3 of 10 cells
  // beside "25%", and 0.96 fills all 10 beside "96%". The clamp above keeps filled at or below
  // kBarCells, without which the unsigned subtraction below would wrap.
  const auto filled = static_cast<size_t>(std::lround(fraction * kBarCells));
  std::string bar = "[";
  bar.append(filled, '#');
  bar.append(kBarCells - filled, '-');
  bar += "] ";
  bar += std::to_string(std::lround(fraction * 100));
  bar += "%";
  return bar;
}

}  // namespace

// --- ProgressHUDButton -----------------------------------------------------------------------

void ProgressHUDButton::setTitle(std::optional<std::string> title, UIControlState state) {
  UIButton::setTitle(std::move(title), state);  // asserts the main thread
  update();
}

// Overridden because a new target can make the button visible: a title alone does not.
void ProgressHUDButton::addTarget(NSObject* target, SEL action, UIControlEvents events) {
  UIControl::addTarget(target, action, events);  // asserts the main thread
  update();
}

void ProgressHUDButton::update() {
  setHidden(!shows());
  // The overlay owns the button, so the button refers back weakly; a strong reference would form a
  // cycle. Layout is needed because the button takes part in the bezel's size only while it shows.
  if (RefPtr<ProgressHUD> hud = hud_.lock()) hud->setNeedsLayout();
}

bool ProgressHUDButton::hasTitle() const {
  // Only the title for the normal state counts; titles set for other states don't make the button
  // appear.
  std::optional<std::string> title = titleForState(UIControlStateNormal);
  return title && !title->empty();
}

bool ProgressHUDButton::shows() const {
  return hasTitle() && !allTargets().empty();
}

// --- Showing and hiding ----------------------------------------------------------------------

Ref<ProgressHUD> ProgressHUD::showHUDAddedTo(UIView* view, bool animated) {
  dispatch::assertMainThread("+[ProgressHUD showHUDAddedTo:animated:]");
  Ref<ProgressHUD> hud = make<ProgressHUD>(view);
  // With a null view the overlay has a zero frame and no superview, so the caller's reference is
  // all that keeps it, and a later hide returns early.
  if (view) view->addSubview(hud);
  hud->showAnimated(animated);
  return hud;
}

ProgressHUD::ProgressHUD(UIView* view)
    : UIView(view ? view->bounds() : CGRectZero),
      bezel_(make<UIView>()),
      label_(make<UILabel>()),
      button_(make<ProgressHUDButton>()),
      contentColor_(defaultContentColor()) {
  dispatch::assertMainThread("-[ProgressHUD initWithView:]");
  bezel_->setBackgroundColor(UIColor::colorWithWhite(0.8, 0.6).get());
  label_->setFont(UIFont::boldSystemFontOfSize(kLabelFontSize).get());
  label_->setTextAlignment(NSTextAlignmentCenter);
  label_->setTextColor(contentColor_);
  button_->setTitleColor(contentColor_, UIControlStateNormal);
  button_->setHidden(true);
  // Set before any caller can reach the button, so that later title and target changes find the
  // overlay to lay out again.
  button_->hud_ = this;
  bezel_->addSubview(label_);
  bezel_->addSubview(button_);
  addSubview(bezel_);
  // Runs last because it inserts the indicator into bezel_ at index 0, beneath the label and
  // button already added.
  updateIndicator();
}

void ProgressHUD::showAnimated(bool animated) {
  dispatch::assertMainThread("-[ProgressHUD showAnimated:]");
  lastShowAnimated_ = animated;
  delayedHide_ = 0;  // a hide asked for before this showing must not end it
  // Taking a new token also invalidates a queued animated hide. If that hide took 5 and this
  // showing takes 6, its block finds 6 in transition_ and leaves the overlay in place.
  const unsigned long long token = transition_ = ++lastToken_;
  if (!animated) {
    setAlpha(1);
    return;
  }
  setAlpha(0);
  // The overlay stays at alpha 0 until the main queue runs this block. The weak capture keeps a
  // queued block from prolonging the overlay's life.
  dispatch_async(dispatch_get_main_queue(), [weak = WeakRef<ProgressHUD>(this), token] {
    RefPtr<ProgressHUD> hud = weak.lock();
    if (hud && hud->transition_ == token) hud->setAlpha(1);
  });
}

void ProgressHUD::hideAnimated(bool animated) {
  dispatch::assertMainThread("-[ProgressHUD hideAnimated:]");
  // Without a superview there is nothing to take down, and the return comes before any state
  // changes, so pending tokens stay as they are.
  if (!superview()) return;
  lastHideAnimated_ = animated;
  // An immediate hide replaces a delayed one; otherwise the old timer could end a later showing.
  delayedHide_ = 0;
  const unsigned long long token = transition_ = ++lastToken_;
  if (!animated) {
    finishHiding();
    return;
  }
  dispatch_async(dispatch_get_main_queue(), [weak = WeakRef<ProgressHUD>(this), token] {
    RefPtr<ProgressHUD> hud = weak.lock();
    if (hud && hud->transition_ == token) hud->finishHiding();
  });
}

// Each call replaces the previous delayed hide, since only the newest token matches when a timer
// fires. The transition itself is untouched until then, so a showing in progress carries on.
void ProgressHUD::hideAnimated(bool animated, double delay) {
  dispatch::assertMainThread("-[ProgressHUD hideAnimated:afterDelay:]");
  const unsigned long long token = delayedHide_ = ++lastToken_;
  // Converts fractional seconds before the integer cast: 1.5 becomes 1,500,000,000 nanoseconds.
  const auto nanoseconds = static_cast<int64_t>(std::llround(delay * NSEC_PER_SEC));
  dispatch_after(dispatch_time(DISPATCH_TIME_NOW, nanoseconds), dispatch_get_main_queue(),
                 [weak = WeakRef<ProgressHUD>(this), token, animated] {
                   RefPtr<ProgressHUD> hud = weak.lock();
                   if (!hud || hud->delayedHide_ != token) return;  // replaced or cancelled
                   // Cleared here because hideAnimated returns before clearing it when the overlay
                   // has no superview.
                   hud->delayedHide_ = 0;
                   hud->hideAnimated(animated);
                 });
}

void ProgressHUD::finishHiding() {
  Ref<ProgressHUD> keep(*this);  // the superview may hold the last reference
  // Zero matches no queued block's token, so a pending animated showing can't raise the alpha
  // again after removal.
  transition_ = 0;
  setAlpha(0);
  removeFromSuperview();
}

// --- Mode and progress -----------------------------------------------------------------------

ProgressHUDMode ProgressHUD::mode() const {
  dispatch::assertMainThread("-[ProgressHUD mode]");
  return mode_;
}

void ProgressHUD::setMode(ProgressHUDMode mode) {
  dispatch::assertMainThread("-[ProgressHUD setMode:]");
  if (mode == mode_) return;
  mode_ = mode;
  updateIndicator();
}

float ProgressHUD::progress() const {
  dispatch::assertMainThread("-[ProgressHUD progress]");
  return progress_;
}

void ProgressHUD::setProgress(float progress) {
  dispatch::assertMainThread("-[ProgressHUD setProgress:]");
  progress_ = progress;
  // In custom view mode there is no indicator; the value waits in progress_ and updateIndicator
  // hands it to the next one. No layout is needed, as the indicator's size doesn't depend on
  // progress.
  if (indicator_) indicator_->setProgress(progress);
}

UIView* ProgressHUD::customView() const {
  dispatch::assertMainThread("-[ProgressHUD customView]");
  return customView_.get();
}

void ProgressHUD::setCustomView(UIView* view) {
  dispatch::assertMainThread("-[ProgressHUD setCustomView:]");
  if (view == customView_.get()) return;
  // The superview check matters because the caller may have moved the view elsewhere; it is then
  // left where it is.
  if (customView_ && customView_->superview() == bezel_.get()) customView_->removeFromSuperview();
  customView_ = view;
  updateIndicator();
}

// Brings the bezel's first item in line with the mode, custom view, colour and progress. Repeated
// calls are harmless: an indicator of the right style is kept, and a view already in the bezel is
// not inserted again.
void ProgressHUD::updateIndicator() {
  const bool custom = mode_ == ProgressHUDModeCustomView;
  const auto style = mode_ == ProgressHUDModeDeterminate ? ProgressIndicator::Style::round
                                                         : ProgressIndicator::Style::spinner;
  // An indicator's style is fixed at construction, so going from spinner to ring means a new
  // object. Custom mode drops the indicator entirely.
  if (custom || !indicator_ || indicator_->style() != style) {
    if (indicator_) indicator_->removeFromSuperview();
    indicator_ = custom ? nullptr : RefPtr<ProgressIndicator>(make<ProgressIndicator>(style));
  }
  // A new indicator starts with progress 0 and no colour, so both are copied from the overlay.
  if (indicator_) {
    indicator_->setColor(contentColor_);
    indicator_->setProgress(progress_);
  }
  if (customView_ && !custom && customView_->superview() == bezel_.get())
    customView_->removeFromSuperview();
  // May be null in custom mode with no custom view set; the bezel then holds just the label and
  // button.
  UIView* shown = custom ? customView_.get() : indicator_.get();
  if (shown && shown->superview() != bezel_.get()) bezel_->insertSubviewAtIndex(shown, 0);
  setNeedsLayout();
}

// --- Appearance and content ------------------------------------------------------------------

CGSize ProgressHUD::minSize() const {
  dispatch::assertMainThread("-[ProgressHUD minSize]");
  return minSize_;
}

void ProgressHUD::setMinSize(CGSize size) {
  dispatch::assertMainThread("-[ProgressHUD setMinSize:]");
  minSize_ = size;
  setNeedsLayout();
}

UIColor* ProgressHUD::contentColor() const {
  dispatch::assertMainThread("-[ProgressHUD contentColor]");
  return contentColor_.get();
}

void ProgressHUD::setContentColor(UIColor* color) {
  dispatch::assertMainThread("-[ProgressHUD setContentColor:]");
  // Null restores the default, so contentColor_ always refers to a colour.
  contentColor_ = color ? Ref<UIColor>(*color) : defaultContentColor();
  label_->setTextColor(contentColor_);
  button_->setTitleColor(contentColor_, UIControlStateNormal);
  if (indicator_) indicator_->setColor(contentColor_);
}

UIView* ProgressHUD::bezelView() const {
  dispatch::assertMainThread("-[ProgressHUD bezelView]");
  return bezel_.get();
}

UILabel* ProgressHUD::label() const {
  dispatch::assertMainThread("-[ProgressHUD label]");
  return label_.get();
}

ProgressHUDButton* ProgressHUD::button() const {
  dispatch::assertMainThread("-[ProgressHUD button]");
  return button_.get();
}

// --- Reading and layout ----------------------------------------------------------------------

std::string ProgressHUD::describe() const {
  dispatch::assertMainThread("-[ProgressHUD describe]");
  std::string text = "progress overlay, ";
  switch (mode_) {
    case ProgressHUDModeIndeterminate:
      text += "indeterminate";
      break;
    case ProgressHUDModeDeterminate:
      text += "round determinate " + progressBar(progress_);
      break;
    case ProgressHUDModeCustomView:
      text += "custom view";
      if (auto* imageView = dynamic_cast<UIImageView*>(customView_.get()))
        text += imageView->image() ? " image " + quotedForScreen(imageView->image()->name())
                                   : std::string(" empty image view");
      break;
  }
  if (!label_->text().empty()) text += ", label " + quotedForScreen(label_->text());
  // shows() guarantees a normal title, which the dereference relies on.
  if (button_->shows())
    text += ", button " + quotedForScreen(*button_->titleForState(UIControlStateNormal));
  return text;
}

// Collects the visible items with their sizes, sizes the bezel around them, then places them top
// to bottom. With the 37-point spinner and the label "Loading" (56 × 20), the content is 56 × 61
// and the bezel 96 × 101, unless minSize_ is larger.
void ProgressHUD::layoutSubviews() {
  button_->setHidden(!button_->shows());  // also for a title or target set through a UIButton
  std::vector<std::pair<UIView*, CGSize>> stack;
  // Indicator and custom view keep their own size; only their origin is changed below.
  if (UIView* shown = mode_ == ProgressHUDModeCustomView ? customView_.get() : indicator_.get())
    stack.emplace_back(shown, shown->frame().size);
  if (!label_->text().empty())
    stack.emplace_back(label_.get(), lineSize(label_->text(), kLabelFontSize));
  if (button_->shows()) {
    CGSize title = lineSize(*button_->titleForState(UIControlStateNormal), kButtonFontSize);
    stack.emplace_back(button_.get(),
                       CGSize{title.width + 2 * kButtonPadding, title.height + 2 * kButtonPadding});
  }
  CGSize content;
  for (size_t i = 0; i < stack.size(); ++i) {
    content.width = std::max(content.width, stack[i].second.width);
    // Spacing goes between items, so the first adds none: 37 + (20 + 4) = 61.
    content.height += stack[i].second.height + (i > 0 ? kSpacing : 0);
  }
  const CGSize bezel = {std::max(minSize_.width, content.width + 2 * kMargin),
                        std::max(minSize_.height, content.height + 2 * kMargin)};
  bezel_->setFrame(
      {{(bounds().width() - bezel.width) / 2, (bounds().height() - bezel.height) / 2}, bezel});
  // Centres the stack when minSize_ makes the bezel taller than its content needs; otherwise this
  // equals kMargin. In the example above the spinner lands at y 20 and the label at 20 + 37 + 4 =
  // 61.
  CGFloat y = (bezel.height - content.height) / 2;
  for (const auto& [view, size] : stack) {
    view->setFrame({{(bezel.width - size.width) / 2, y}, size});
    y += size.height + kSpacing;
  }
}
