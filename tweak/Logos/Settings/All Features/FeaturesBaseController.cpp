#include "Logos/Settings/All Features/FeaturesBaseController.h"

#include "Extensions/UIApplication+Open.h"
#include "Extensions/UIView+Constraints.h"
#include "Logos/Settings/Model/DevContact.h"
#include "dispatch/MainLoop.h"
#include "foundation/NSURL.h"
#include "objc/message.h"
#include "uikit/NSLayoutConstraint.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"

namespace vextor {

using Self = FeaturesBaseController;

OBJC_DEFINE_CLASS(
    FeaturesBaseController, "FeaturesBaseController", UIViewController,
    objc::method<&Self::viewDidLoad>("viewDidLoad"),
    objc::method<&Self::preferredStatusBarStyle>("preferredStatusBarStyle"),
    objc::method<&Self::openTwitter>("openTwitter"), objc::method<&Self::openLink>("openLink:"),
    objc::method<&Self::segmentedControl>("segmentedControl"),
    objc::method<&Self::setSegmentedControl>("setSegmentedControl:"),
    objc::method<&Self::numberOfSegments>("numberOfSegmentsInSegmentedControl:"),
    objc::method<&Self::gradientColors>(
        "segmentedControl:gradientColorsForSelectedSegmentAtIndex:"),
    objc::method<&Self::titleForSegment>("segmentedControl:attributedTitleForSegmentAtIndex:"),
    objc::method<&Self::selectedTitleForSegment>(
        "segmentedControl:attributedTitleForSelectedSegmentAtIndex:"),
    objc::method<&Self::didScrollWithXOffset>("segmentedControl:didScrollWithXOffset:"))

namespace {

// The title of state `index`; null outside the states.
const std::string* titleAt(const std::vector<std::string>& titles, long long index) {
  if (index < 0 || index >= static_cast<long long>(titles.size())) return nullptr;
  return &titles[static_cast<size_t>(index)];
}

// One layer's content offset at progress `p`: from `from` at the first state to `to` at the last.
double between(double from, double to, double p) {
  return from + p * (to - from);
}

}  // namespace

void FeaturesBaseController::viewDidLoad() {
  dispatch::assertMainThread("-[FeaturesBaseController viewDidLoad]");
  superSend(this, sel<"viewDidLoad">());
  view()->setBackgroundColor(UIColor::colorWithRGBA(0, 0, 0, 1.0).get());
  setupScrollViews();
}

void FeaturesBaseController::setupScrollViews() {
  Ref<UIScrollView> background = make<UIScrollView>();
  Ref<UIScrollView> rectangle = make<UIScrollView>();
  backgroundScrollView_ = background;
  rectangleScrollView_ = rectangle;

  Ref<UIView> content = make<UIView>();
  Ref<UIImageView> icon = make<UIImageView>();
  icon->setContentMode(UIViewContentModeScaleAspectFit);
  icon->setImage(UIImage::imageNamed("Icon-Production60x60@3x").get());
  icon->setTranslatesAutoresizingMaskIntoConstraints(false);

  UIView* root = view();
  root->addSubview(background);
  root->addSubview(rectangle);  // above the background layer
  rectangle->addSubview(content);
  content->addSubview(icon);

  for (UIView* layer : {static_cast<UIView*>(background), static_cast<UIView*>(rectangle)})
    anchorTop(layer, root->topAnchor().get(), root->bottomAnchor().get(), root->leftAnchor().get(),
              root->rightAnchor().get(), 0, 0, 0, 0, 0, 0);
  anchorTop(content, rectangle->topAnchor().get(), rectangle->bottomAnchor().get(),
            rectangle->leftAnchor().get(), rectangle->rightAnchor().get(), 0, 0, 0, 0, 0, 0);

  // The rectangle layer's content is exactly one screen; the icon keeps the image's own width.
  content->widthAnchor()->constraintEqualToAnchor(root->widthAnchor().get())->setActive(true);
  content->heightAnchor()->constraintEqualToAnchor(root->heightAnchor().get())->setActive(true);
  icon->leadingAnchor()->constraintEqualToAnchor(content->leadingAnchor().get())->setActive(true);
  icon->centerYAnchor()
      ->constraintEqualToAnchor(content->centerYAnchor().get(), -50)
      ->setActive(true);
  icon->heightAnchor()->constraintEqualToAnchor(content->heightAnchor().get())->setActive(true);
}

std::vector<std::string> FeaturesBaseController::getTitles() const {
  return {"User", "Story", "Feed"};
}

std::vector<std::string> FeaturesBaseController::getDescriptionTitles() const {
  // "\u2714\uFE0E" is the check mark in its text presentation; "\u2764\uFE0F" the red heart.
  return {
      "\u2714\uFE0E Disable marking messages as seen \n"
      "\u2714\uFE0E Disable typing status in messages  \n"
      "\u2714\uFE0E Supports Dark Mode \n"
      "\u2714\uFE0E No feed ads   \n"
      "\n"
      "- Dorwin",
      "\u2714\uFE0E Disable marking stories \n"
      "\u2714\uFE0E Disable auto-advance in stories \n"
      "\u2714\uFE0E Save Story images and videos \n"
      "\u2714\uFE0E No story ads \n"
      "\u2714\uFE0E Made with \u2764\uFE0F\n"
      "\n"
      "Note: All images and videos downloaded are of the highest quality.",
      "\u2714\uFE0E Save Feed videos by long-pressing the video \n"
      "\u2714\uFE0E Save Live videos \n",
  };
}

void FeaturesBaseController::openTwitter() {
  dispatch::assertMainThread("-[FeaturesBaseController openTwitter]");
  std::string address;
  if (canOpenURL(NSURL::URLWithString("tweetbot:").get()))
    address = "tweetbot:///user_profile/" + kTwitterHandle;
  else if (canOpenURL(NSURL::URLWithString("twitter:").get()))
    address = "twitter://user?screen_name=" + kTwitterHandle;
  else
    address = kTwitterMobileWebAddress + kTwitterHandle;
  openURLForSystemVersion(NSURL::URLWithString(address).get());
}

void FeaturesBaseController::openLink(NSString* address) {
  dispatch::assertMainThread("-[FeaturesBaseController openLink:]");
  if (!address) return;
  openURLForSystemVersion(NSURL::URLWithString(address->UTF8String()).get());
}

Ref<NSAttributedString> FeaturesBaseController::textWithFont(const std::string& text,
                                                             const std::string& fontName,
                                                             CGFloat size) {
  NSAttributedString::Attributes attributes;
  if (RefPtr<UIFont> font = UIFont::fontWithName(fontName, size))
    attributes.emplace(NSFontAttributeName, font.ref());
  return make<NSAttributedString>(text, std::move(attributes));
}

RefPtr<SegmentedControl> FeaturesBaseController::currentSegmentedControl() {
  return msgSend<RefPtr<SegmentedControl>>(this, sel<"segmentedControl">());
}

long long FeaturesBaseController::numberOfSegments(SegmentedControl*) {
  return static_cast<long long>(getTitles().size());
}

RefPtr<GradientColors> FeaturesBaseController::gradientColors(SegmentedControl*, long long index) {
  auto rgb = [](double red, double green, double blue) {
    return UIColor::colorWithRGBA(red, green, blue, 1.0);
  };
  switch (index) {
    case 0:
      return make<GradientColors>(std::vector{rgb(0.67, 0.21, 0.65), rgb(0.87, 0.18, 0.46)});
    case 1:
      return make<GradientColors>(std::vector{rgb(0.94, 0.36, 0.26), rgb(0.97, 0.64, 0.28)});
    case 2:
      return make<GradientColors>(
          std::vector{rgb(178 / 255.0, 0, 235 / 255.0), rgb(233 / 255.0, 0, 147 / 255.0)});
    default:
      return nullptr;
  }
}

RefPtr<NSAttributedString> FeaturesBaseController::titleForSegment(SegmentedControl*,
                                                                   long long index) {
  if (RefPtr<SegmentedControl> control = currentSegmentedControl())
    control->setTextColor(UIColor::colorWithRGBA(0.4, 0.4, 0.4, 1.0).get());
  const std::vector<std::string> titles = getTitles();
  const std::string* title = titleAt(titles, index);
  if (!title) return nullptr;
  return textWithFont(*title, "HelveticaNeue", 16);
}

RefPtr<NSAttributedString> FeaturesBaseController::selectedTitleForSegment(SegmentedControl*,
                                                                           long long index) {
  const std::vector<std::string> titles = getTitles();
  const std::string* title = titleAt(titles, index);
  if (!title) return nullptr;
  return textWithFont(*title, "HelveticaNeue-Bold", 16);
}

void FeaturesBaseController::didScrollWithXOffset(SegmentedControl*, double xOffset) {
  dispatch::assertMainThread("-[FeaturesBaseController segmentedControl:didScrollWithXOffset:]");
  RefPtr<SegmentedControl> control = currentSegmentedControl();
  if (!control) return;
  const double controlWidth = control->frame().size.width;
  const long long states = control->numberOfSegments();
  if (controlWidth == 0 || states < 2) return;  // no defined progress: the layers stay
  const double maxOffset =
      controlWidth / static_cast<double>(states) * static_cast<double>(states - 1);
  const double progress = xOffset / maxOffset;
  const double screenWidth = view()->frame().size.width;

  if (rectangleScrollView_) {
    const double contentWidth = rectangleScrollView_->contentSize().width;
    const double x = between(-0.75 * screenWidth, contentWidth - 0.5 * screenWidth, progress);
    rectangleScrollView_->setContentOffset({x, 0});
  }
  if (backgroundScrollView_) {
    const double contentWidth = backgroundScrollView_->contentSize().width;
    const double spare = contentWidth - 0.7 * screenWidth;
    const double x = between(0.25 * spare, contentWidth - 0.75 * spare, progress);
    backgroundScrollView_->setContentOffset({x, 0});
  }
}

}  // namespace vextor
