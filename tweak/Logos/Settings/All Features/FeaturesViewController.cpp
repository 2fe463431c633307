// The feature overview page: its control, description label and contact button, and the
// animations that tie them to the selected state. The setting rows live in
// FeaturesSettingRows.cpp.

#include "Logos/Settings/All Features/FeaturesViewController.h"

#include "Extensions/UIView+Constraints.h"
#include "Logos/Settings/Cells/Fonts.h"
#include "dispatch/MainLoop.h"
#include "objc/message.h"
#include "uikit/CALayer.h"
#include "uikit/UIColor.h"

namespace vextor {

using Self = FeaturesViewController;

OBJC_DEFINE_CLASS(FeaturesViewController, "FeaturesViewController", FeaturesBaseController,
                  objc::method<&Self::viewDidLoad>("viewDidLoad"),
                  objc::method<&Self::viewDidAppear>("viewDidAppear:"),
                  objc::method<&Self::setupSwitchesAndTopLabels>("setupSwitchesAndTopLabels"),
                  objc::method<&Self::getAllSwitchesAndLabels>("getAllSwitchesAndLabels"),
                  objc::method<&Self::changedIncognitoValue>("changedIncognitoValue:"),
                  objc::method<&Self::changedStoryInboxValue>("changedStoryInboxValue:"),
                  objc::method<&Self::changedSeenValue>("changedSeenValue:"),
                  objc::method<&Self::didChangeSegment>(
                      "segmentedControl:didChangeFromSegmentAtIndex:toSegmentAtIndex:"),
                  objc::method<&Self::animateWithNewText>("animateWithNewText:"),
                  objc::method<&Self::animateViews>("animateViews:isHidden:"),
                  objc::method<&Self::segmentedControl>("segmentedControl"),
                  objc::method<&Self::setSegmentedControl>("setSegmentedControl:"))

namespace {

// The key both fades are added under: this very text, not the fade type's name.
const std::string kFadeKey = "kCATransitionFade";
// The state whose page shows the setting rows.
constexpr long long kSettingsState = 2;

Ref<UIColor> rgba(double red, double green, double blue, double alpha) {
  return UIColor::colorWithRGBA(red, green, blue, alpha);
}

}  // namespace

void FeaturesViewController::viewDidLoad() {
  dispatch::assertMainThread("-[FeaturesViewController viewDidLoad]");
  superSend(this, sel<"viewDidLoad">());
  // The label is placed against the control, the button against both.
  setupSegmentedControl();
  setupDescriptionLabel();
  setupContactButton();
}

void FeaturesViewController::setupSegmentedControl() {
  Ref<SegmentedControl> control = make<SegmentedControl>();
  // Stored first: setting the data source loads the states at once, and the title answers reach
  // the control through the accessor.
  segmentedControl_ = control;
  control->setDataSource(this);
  control->setDelegate(this);
  control->setCornerRadius(25);
  control->setSelectedTitleColor(rgba(1, 1, 1, 1).get());
  control->setSelectorColor(rgba(0, 0, 0, 0).get());
  control->setBackgroundColor(rgba(0.32, 0.32, 0.32, 0.3).get());
  control->setTintColor(rgba(0, 122 / 255.0, 1, 1).get());
  control->setShouldFadeTitles(true);

  UIView* root = view();
  root->addSubview(control);
  anchorTop(control, nullptr, root->layoutMarginsGuide()->bottomAnchor().get(),
            root->leftAnchor().get(), root->rightAnchor().get(), 0, 50, 15, 15, 0, 50);
}

void FeaturesViewController::setupDescriptionLabel() {
  Ref<UILabel> label = make<UILabel>();
  descriptionLabel_ = label;
  label->setNumberOfLines(0);
  label->setTextColor(UIColor::whiteColor().get());
  label->setUserInteractionEnabled(false);

  UIView* root = view();
  root->addSubview(label);
  anchorTop(label, nullptr, segmentedControl_ ? segmentedControl_->topAnchor().get() : nullptr,
            root->leftAnchor().get(), root->rightAnchor().get(), 0, 45, 16, 16, 0, 270);
}

void FeaturesViewController::setupContactButton() {
  Ref<UIButton> button = UIButton::buttonWithType(UIButtonTypeSystem);
  contactButton_ = button;
  button->setAlpha(0);  // fades in with the first appearance
  button->addTarget(this, sel<"openTwitter">(), UIControlEventTouchUpInside);
  button->setTitleColor(rgba(0.32, 0.32, 0.32, 0.75).get(), UIControlStateNormal);
  button->setTitle("\U0001F4DD Found a bug? Tweet me", UIControlStateNormal);
  setFontIfFound(button->titleLabel(), "HelveticaNeue-Bold", 12);
  button->titleLabel()->setAdjustsFontSizeToFitWidth(true);

  view()->addSubview(button);
  // Fills the gap between the label and the control, as wide as the label.
  UILabel* label = descriptionLabel_.get();
  SegmentedControl* control = segmentedControl_.get();
  anchorTop(button, label ? label->bottomAnchor().get() : nullptr,
            control ? control->topAnchor().get() : nullptr,
            label ? label->leftAnchor().get() : nullptr,
            label ? label->rightAnchor().get() : nullptr, 0, 0, 0, 0, 0, 0);
}

void FeaturesViewController::viewDidAppear(bool animated) {
  dispatch::assertMainThread("-[FeaturesViewController viewDidAppear:]");
  superSend(this, sel<"viewDidAppear:">(), animated);
  if (hasShownView_) return;
  // Both closures hold the page until the animation has completed. The flag is set only then,
  // so an appearance before that runs the animation again.
  Ref<FeaturesViewController> page(*this);
  UIView::animateWithDuration(
      1.0, 0, UIViewAnimationOptionCurveLinear,
      [page] {
        msgSend(page, sel<"segmentedControl:didScrollWithXOffset:">(),
                page->segmentedControl_.get(), 0.0);
        msgSend(page, sel<"animateWithNewText:">(), 0ll);
        if (page->contactButton_) page->contactButton_->setAlpha(1);
      },
      [page](bool /*finished*/) { page->hasShownView_ = true; });
}

void FeaturesViewController::didChangeSegment(SegmentedControl*, long long /*fromIndex*/,
                                              long long toIndex) {
  msgSend(this, sel<"animateWithNewText:">(), toIndex);
}

void FeaturesViewController::animateWithNewText(long long index) {
  dispatch::assertMainThread("-[FeaturesViewController animateWithNewText:]");
  Ref<CATransition> transition = make<CATransition>();
  transition->setType(kCATransitionFade);
  transition->setTimingFunction(
      CAMediaTimingFunction::functionWithName(kCAMediaTimingFunctionEaseInEaseOut).get());
  transition->setDuration(0.75);

  if (descriptionLabel_) {
    descriptionLabel_->layer()->addAnimation(transition, kFadeKey);
    // The control reports only its own states; any other index leaves the text as it is.
    const std::vector<std::string> texts = getDescriptionTitles();
    if (index >= 0 && index < static_cast<long long>(texts.size()))
      descriptionLabel_->setAttributedText(
          textWithFont(texts[static_cast<size_t>(index)], "HelveticaNeue-Medium", 14).get());
  }
  msgSend(this, sel<"animateViews:isHidden:">(), transition.get(), index != kSettingsState);
}

void FeaturesViewController::animateViews(CATransition* transition, bool hidden) {
  dispatch::assertMainThread("-[FeaturesViewController animateViews:isHidden:]");
  const Ref<ViewList> views = getAllSwitchesAndLabels();
  for (const Ref<UIView>& view : views->views()) {
    view->layer()->addAnimation(transition, kFadeKey);
    view->setHidden(hidden);
  }
}

}  // namespace vextor
