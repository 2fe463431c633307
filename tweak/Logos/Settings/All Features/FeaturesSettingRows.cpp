// The feature overview page's setting rows: three switches with their labels, each bound to a
// boolean in the standard user defaults, and the alert that turning one on shows.

#include <array>
#include <string>

#include "Extensions/UIViewController+Present.h"
#include "Logos/Settings/All Features/FeaturesViewController.h"
#include "Logos/Settings/Cells/Fonts.h"
#include "dispatch/MainLoop.h"
#include "foundation/NSUserDefaults.h"
#include "objc/message.h"
#include "uikit/NSLayoutConstraint.h"
#include "uikit/UIAlertController.h"
#include "uikit/UIColor.h"

namespace vextor {

namespace {

struct SettingRow {
  const char* label;
  const char* key;  // a boolean in the standard user defaults; a missing key reads NO
  const char* alertTitle;
  const char* alertMessage;
  const char* alertButton;
};

constexpr SettingRow kIncognito{
    "Incognito Mode", "incognitoModeActivated", "Activated Incognito mode \U0001F47B",
    "Incognito mode will not alert other users you've seen their stories", "Done"};
constexpr SettingRow kSmartGrid{
    "Enable Smart Grid", "enableSmartGrid", "Enabled Smart Grid \U0001F575\U0001F3FB\u2642\uFE0F",
    "View the like count and date of each post in a user's grid feed.", "Done"};
constexpr SettingRow kSeen{
    "Disable Marking Messages", "disableMessageMark",
    "Disabled Marking Messages as Seen \U0001F3AF",
    "You will be able to view inbox messages without marking messages as read.", "Thanks Dorwin!"};

constexpr CGFloat kRowInset = 25;
constexpr CGFloat kRowSpacing = 16;

// Stores the switch's state under the row's key; turned on, presents the row's alert on `page`.
void settingChanged(UIViewController* page, UISwitch* theSwitch, const SettingRow& row) {
  if (!theSwitch) return;
  const bool on = theSwitch->isOn();
  NSUserDefaults::standardUserDefaults()->setBool(on, row.key);
  if (!on) return;
  Ref<UIAlertController> alert = UIAlertController::alertControllerWithTitle(
      row.alertTitle, row.alertMessage, UIAlertControllerStyleAlert);
  alert->addAction(UIAlertAction::actionWithTitle(row.alertButton, UIAlertActionStyleCancel).get());
  presentAnimated(page, alert);
}

void activate(Ref<NSLayoutConstraint> constraint) {
  constraint->setActive(true);
}

}  // namespace

void FeaturesViewController::setupSwitchesAndTopLabels() {
  dispatch::assertMainThread("-[FeaturesViewController setupSwitchesAndTopLabels]");
  UIView* root = view();

  auto makeSwitch = [this](SEL action) {
    Ref<UISwitch> control = make<UISwitch>();
    control->setFrame(CGRectMake(0, 0, 51, 31));
    control->addTarget(this, action, UIControlEventValueChanged);
    control->setTranslatesAutoresizingMaskIntoConstraints(false);
    return control;
  };
  incognitoSwitch_ = makeSwitch(sel<"changedIncognitoValue:">());
  smartGridSwitch_ = makeSwitch(sel<"changedStoryInboxValue:">());
  seenSwitch_ = makeSwitch(sel<"changedSeenValue:">());
  const std::array<std::pair<UISwitch*, const SettingRow*>, 3> switches{
      {{incognitoSwitch_, &kIncognito}, {smartGridSwitch_, &kSmartGrid}, {seenSwitch_, &kSeen}}};
  for (auto [control, row] : switches) root->addSubview(control);
  for (auto [control, row] : switches)
    msgSend(control, sel<"setOn:animated:">(),
            NSUserDefaults::standardUserDefaults()->boolForKey(row->key), false);

  activate(incognitoSwitch_->topAnchor()->constraintEqualToAnchor(
      root->layoutMarginsGuide()->topAnchor().get(), 45));
  activate(incognitoSwitch_->rightAnchor()->constraintEqualToAnchor(root->rightAnchor().get(),
                                                                    -kRowInset));
  for (auto [above, below] : {std::pair<UISwitch*, UISwitch*>{incognitoSwitch_, smartGridSwitch_},
                              std::pair<UISwitch*, UISwitch*>{smartGridSwitch_, seenSwitch_}}) {
    activate(below->topAnchor()->constraintEqualToAnchor(above->bottomAnchor().get(), kRowSpacing));
    activate(below->rightAnchor()->constraintEqualToAnchor(above->rightAnchor().get()));
  }

  Ref<UILabel> incognito = make<UILabel>(CGRectMake(0, 0, 100, 31));
  incognito->setTextColor(UIColor::whiteColor().get());
  setFontIfFound(incognito, "HelveticaNeue-Bold", 15);
  Ref<UILabel> smartGrid = make<UILabel>(CGRectMake(0, 0, 100, 31));
  Ref<UILabel> seen = make<UILabel>(CGRectMake(0, 0, 100, 31));
  for (UILabel* label : {smartGrid.get(), seen.get()}) {
    label->setTextColor(incognito->textColor());
    label->setFont(incognito->font());
  }
  incognitoLabel_ = incognito;
  smartGridLabel_ = smartGrid;
  seenLabel_ = seen;
  const std::array<std::pair<UILabel*, UISwitch*>, 3> rows{
      {{incognito, incognitoSwitch_}, {smartGrid, smartGridSwitch_}, {seen, seenSwitch_}}};
  for (size_t i = 0; i < rows.size(); ++i) {
    rows[i].first->setText(switches[i].second->label);
    rows[i].first->setTranslatesAutoresizingMaskIntoConstraints(false);
  }
  for (auto [label, control] : rows) root->addSubview(label);
  for (auto [label, control] : rows) {
    activate(label->topAnchor()->constraintEqualToAnchor(control->topAnchor().get()));
    activate(label->bottomAnchor()->constraintEqualToAnchor(control->bottomAnchor().get()));
    activate(label->leftAnchor()->constraintEqualToAnchor(root->leftAnchor().get(), kRowInset));
  }

  const Ref<ViewList> views = getAllSwitchesAndLabels();
  for (const Ref<UIView>& view : views->views()) view->setHidden(true);
}

Ref<ViewList> FeaturesViewController::getAllSwitchesAndLabels() const {
  // In row order; the list ends before the first field that is empty.
  std::vector<Ref<UIView>> views;
  for (UIView* view :
       {static_cast<UIView*>(incognitoLabel_.get()), static_cast<UIView*>(incognitoSwitch_.get()),
        static_cast<UIView*>(smartGridLabel_.get()), static_cast<UIView*>(smartGridSwitch_.get()),
        static_cast<UIView*>(seenLabel_.get()), static_cast<UIView*>(seenSwitch_.get())}) {
    if (!view) break;
    views.emplace_back(*view);
  }
  return make<ViewList>(std::move(views));
}

void FeaturesViewController::changedIncognitoValue(UISwitch* theSwitch) {
  settingChanged(this, theSwitch, kIncognito);
}

void FeaturesViewController::changedStoryInboxValue(UISwitch* theSwitch) {
  settingChanged(this, theSwitch, kSmartGrid);
}

void FeaturesViewController::changedSeenValue(UISwitch* theSwitch) {
  settingChanged(this, theSwitch, kSeen);
}

}  // namespace vextor
