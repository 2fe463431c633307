#pragma once
// The feature overview page: a full-screen page that presents the tweak's features in three
// states, chosen with a segmented control along the bottom. For each state a description text
// fades in above the control; under the text a contact button opens the developer's Twitter
// profile. A separate operation builds three setting rows (a label and a switch each, stored as
// booleans in the standard user defaults) that the third state shows; the page's own loading
// does not build them.
//
// It builds on FeaturesBaseController (backdrop, layers, the control's titles, colours and
// scroll offsets, the description texts, openTwitter), whose `segmentedControl` accessor pair it
// replaces with its own. It is the control's data source and delegate and answers its
// state-change notification itself.
//
// Known to the runtime as FeaturesViewController, so that it can be created by name; nothing in
// the tweak creates or presents it. UIKit, the control and the switches call it by message.
// Main thread only.

#include <vector>

#include "Logos/Settings/All Features/FeaturesBaseController.h"
#include "Logos/Settings/All Features/ViewList.h"
#include "objc/Ref.h"
#include "uikit/CATransition.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UISwitch.h"

namespace vextor {

class FeaturesViewController : public FeaturesBaseController {
  OBJC_CLASS_DECL
  // Every view field empty, hasShownView NO: the views are built when the view loads.
  FeaturesViewController() = default;

  // By message, from UIKit. The base's viewDidLoad, then the segmented control, the description
  // label and the contact button, in this order (each is placed against the ones before).
  void viewDidLoad();
  // The first appearance: over 1.0 s, linear, the layers move to the first state, its text fades
  // in and the contact button fades in; hasShownView turns YES on completion, after which
  // appearances change nothing.
  void viewDidAppear(bool animated);

  void setupSegmentedControl();
  void setupDescriptionLabel();
  void setupContactButton();

  // By message. Builds the three setting rows, hidden, with each switch showing its stored value.
  // Nothing in the tweak calls it.
  void setupSwitchesAndTopLabels();
  // By message. incognitoLabel, incognitoSwitch, smartGridLabel, smartGridSwitch, seenLabel,
  // seenSwitch, ending before the first that is empty: empty while the rows are not built.
  Ref<ViewList> getAllSwitchesAndLabels() const;

  // By message: the switches' value-changed actions. Each stores the switch's state under its
  // row's key; turned on, it also presents the row's alert.
  void changedIncognitoValue(UISwitch* theSwitch);
  void changedStoryInboxValue(UISwitch* theSwitch);
  void changedSeenValue(UISwitch* theSwitch);

  // By message, the control's state-change notification: shows the new state's text.
  void didChangeSegment(SegmentedControl* control, long long fromIndex, long long toIndex);
  // By message. Fades the state's description text in (0.75 s, under "kCATransitionFade") and
  // shows the setting rows for the third state (index 2), hiding them for the others.
  void animateWithNewText(long long index);
  // By message. Adds `transition` to the layer of every view of getAllSwitchesAndLabels, in list
  // order, under "kCATransitionFade", then sets the view's hidden flag.
  void animateViews(CATransition* transition, bool hidden);

  // --- Fields: plain getters and setters; views are held by the page ----------------------------

  UILabel* incognitoLabel() const { return incognitoLabel_.get(); }
  void setIncognitoLabel(UILabel* label) { incognitoLabel_ = label; }
  UISwitch* incognitoSwitch() const { return incognitoSwitch_.get(); }
  void setIncognitoSwitch(UISwitch* control) { incognitoSwitch_ = control; }
  UILabel* smartGridLabel() const { return smartGridLabel_.get(); }
  void setSmartGridLabel(UILabel* label) { smartGridLabel_ = label; }
  UISwitch* smartGridSwitch() const { return smartGridSwitch_.get(); }
  void setSmartGridSwitch(UISwitch* control) { smartGridSwitch_ = control; }
  UILabel* seenLabel() const { return seenLabel_.get(); }
  void setSeenLabel(UILabel* label) { seenLabel_ = label; }
  UISwitch* seenSwitch() const { return seenSwitch_.get(); }
  void setSeenSwitch(UISwitch* control) { seenSwitch_ = control; }
  UILabel* descriptionLabel() const { return descriptionLabel_.get(); }
  void setDescriptionLabel(UILabel* label) { descriptionLabel_ = label; }
  UIButton* contactButton() const { return contactButton_.get(); }
  void setContactButton(UIButton* button) { contactButton_ = button; }
  // By message: these take the place of the base's accessor pair.
  RefPtr<SegmentedControl> segmentedControl() const { return segmentedControl_; }
  void setSegmentedControl(SegmentedControl* control) { segmentedControl_ = control; }
  bool hasShownView() const { return hasShownView_; }
  void setHasShownView(bool shown) { hasShownView_ = shown; }

 private:
  RefPtr<UILabel> incognitoLabel_;
  RefPtr<UISwitch> incognitoSwitch_;
  RefPtr<UILabel> smartGridLabel_;
  RefPtr<UISwitch> smartGridSwitch_;
  RefPtr<UILabel> seenLabel_;
  RefPtr<UISwitch> seenSwitch_;
  RefPtr<UILabel> descriptionLabel_;
  RefPtr<UIButton> contactButton_;
  RefPtr<SegmentedControl> segmentedControl_;
  bool hasShownView_ = false;
};

}  // namespace vextor
