#pragma once
// The base of the feature overview page: a black full-screen backdrop with two full-screen
// horizontal layers (the background layer and, above it, the rectangle layer, whose one
// screen-sized content view carries the product icon), a light status bar, the three states of
// the page's segmented control with their titles, gradient colours and description texts, the
// control's scroll-offset handler that moves the two layers at different rates, and the ways out
// of the app (the developer's Twitter profile, any address).
//
// Never shown by itself: a derived page creates the segmented control, makes the page its data
// source and delegate, and builds its own views above the layers. The base reaches the control
// only through the `segmentedControl` accessor pair, by message, so that a derived page's own
// accessors and storage count; its own storage then stays empty.
//
// Known to the runtime as FeaturesBaseController. UIKit and the segmented control call it by
// message. Main thread only.

#include <string>
#include <vector>

#include "components/SegmentedControl.h"
#include "foundation/NSString.h"
#include "objc/Ref.h"
#include "uikit/NSAttributedString.h"
#include "uikit/UIScrollView.h"
#include "uikit/UIViewController.h"

class NSURL;

namespace vextor {

class FeaturesBaseController : public UIViewController {
  OBJC_CLASS_DECL
  FeaturesBaseController() = default;

  // --- Page, by message from UIKit --------------------------------------------------------------

  // UIViewController's viewDidLoad, then the black background, then setupScrollViews. A derived
  // page calls it before adding its own views, so that the layers lie beneath them.
  void viewDidLoad();
  // Light status-bar content over the dark page.
  UIStatusBarStyle preferredStatusBarStyle() const { return UIStatusBarStyleLightContent; }

  // Creates the two layers, the content view and the icon view ("Icon-Production60x60@3x" from
  // the app bundle; empty when the bundle has no such image) and pins them.
  void setupScrollViews();

  // --- States -----------------------------------------------------------------------------------

  // "User", "Story", "Feed": one per state, in state order. A new list on every call.
  std::vector<std::string> getTitles() const;
  // The description text of each state, element i for state i. A new list on every call.
  std::vector<std::string> getDescriptionTitles() const;

  // --- Ways out, by message ---------------------------------------------------------------------

  // Opens the developer's Twitter profile: in Tweetbot when the application can open "tweetbot:",
  // else in the Twitter app when it can open "twitter:", else on Twitter's mobile web site, the
  // way openLink: opens. The application is asked and told by message.
  void openTwitter();
  // Opens the URL made from `address` (nothing when it is not a URL): from iOS 10.0 with
  // openURL:options:completionHandler: (empty options, no completion), before with openURL:.
  void openLink(NSString* address);

  // --- Properties -------------------------------------------------------------------------------

  // The accessor pair of the page's segmented control, by message; a derived page replaces both.
  // The base's own storage is empty unless something stores a control through it.
  RefPtr<SegmentedControl> segmentedControl() const { return segmentedControl_; }
  void setSegmentedControl(SegmentedControl* control) { segmentedControl_ = control; }
  // The layers; null until setupScrollViews, then held by the page.
  UIScrollView* backgroundScrollView() const { return backgroundScrollView_.get(); }
  void setBackgroundScrollView(UIScrollView* view) { backgroundScrollView_ = view; }
  UIScrollView* rectangleScrollView() const { return rectangleScrollView_.get(); }
  void setRectangleScrollView(UIScrollView* view) { rectangleScrollView_ = view; }

  // --- Segmented control data source and delegate, by message -----------------------------------
  // Each works on the control that the `segmentedControl` accessor answers, not on the one that
  // comes with the request.

  // The number of titles, 3.
  long long numberOfSegments(SegmentedControl* control);
  // The two colours of the state's gradient, first colour first; null outside the states.
  RefPtr<GradientColors> gradientColors(SegmentedControl* control, long long index);
  // Sets the control's title colour to grey (0.4) on every call, then answers the title in
  // "HelveticaNeue" 16; null outside the states.
  RefPtr<NSAttributedString> titleForSegment(SegmentedControl* control, long long index);
  // The title in "HelveticaNeue-Bold" 16; null outside the states.
  RefPtr<NSAttributedString> selectedTitleForSegment(SegmentedControl* control, long long index);
  // Moves the layers with the selector's progress from the first state (xOffset 0) to the last
  // (xOffset = segment width × (states − 1)), unclamped. A control without width or with fewer
  // than two states gives no progress: both layers stay where they are.
  void didScrollWithXOffset(SegmentedControl* control, double xOffset);

 protected:
  // The control through the accessor pair, by message.
  RefPtr<SegmentedControl> currentSegmentedControl();
  // `text` with the font `fontName` at `size` as its only attribute, or with no attribute where
  // the device has no font of that name.
  static Ref<NSAttributedString> textWithFont(const std::string& text, const std::string& fontName,
                                              CGFloat size);

 private:
  RefPtr<SegmentedControl> segmentedControl_;
  RefPtr<UIScrollView> backgroundScrollView_;
  RefPtr<UIScrollView> rectangleScrollView_;
};

}  // namespace vextor
