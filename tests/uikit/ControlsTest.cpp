/*
 * Checks how controls turn a user's touches into action messages, then how buttons, fonts, images
 * and dynamic colours answer for the device as it is configured. The fixture puts controls in a
 * visible window, because user::tap and user::flip refuse a control that a finger could not reach.
 * Small probe objects registered with the runtime act as targets and write down what arrives and
 * in what state. Tests that need no touch send control events straight to the control. Device
 * settings are changed in the middle of some tests to show that lookups follow the current
 * settings.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "objc/message.h"
#include "substrate/substrate.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIControl.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UISwitch.h"
#include "uikit/UITraitCollection.h"
#include "uikit/UIWindow.h"
#include "user/Touch.h"

namespace {

// Writes down the actions it receives, in order.
class ActionLog : public NSObject {
  // The three methods differ in shape on purpose: a selector with a colon receives the sender, one
  // without it receives nothing, and a control must deliver both kinds.
  OBJC_CLASS_DECL
  void tapped(NSObject* sender) {
    entries.push_back("tapped");
    senders.push_back(sender);
  }
  void changed() { entries.push_back("changed"); }
  void either(NSObject*) { entries.push_back("either"); }
  std::vector<std::string> entries;
  // Not retained, so an entry can outlive its object. Compare the addresses and do not dereference
  // them.
  std::vector<NSObject*> senders;  // identities only
};
OBJC_DEFINE_CLASS(ActionLog, "ControlsTestActionLog", NSObject,
                  objc::method<&ActionLog::tapped>("tapped:"),
                  objc::method<&ActionLog::changed>("changed"),
                  objc::method<&ActionLog::either>("either:"))

// A device with a window, and a log to send actions to.
// Controls in a visible window, where a user's touch can reach them.
class Controls : public testing_support::WindowTest {
 protected:
  void SetUp() override {
    // The window comes from the base fixture, so the base has to be set up before the window is
    // shown.
    WindowTest::SetUp();
    showEmpty();
  }
  template <class Control>
  Ref<Control> onScreen() {
    // The window holds the control as a subview and the caller gets its own reference to it.
    Ref<Control> control = make<Control>();
    window->addSubview(control);
    return control;
  }
  Ref<ActionLog> log = make<ActionLog>();
};

TEST_F(Controls, TargetsAreNotRetainedAndATargetThatIsGoneIsSkipped) {
  Ref<UIButton> button = onScreen<UIButton>();
  RefPtr<ActionLog> leaving = make<ActionLog>();
  button->addTarget(leaving.get(), sel<"tapped:">(), UIControlEventTouchUpInside);
  button->addTarget(log, sel<"tapped:">(), UIControlEventTouchUpInside);
  // The count is still 1 after registering, so the variable is the sole owner and the reset that
  // follows destroys the target.
  EXPECT_EQ(leaving->retainCount(), 1);
  leaving.reset();
  EXPECT_TRUE(user::tap(button));
  // Both targets were registered for this event, but one sender is recorded: the vanished target
  // is passed over and the next one still gets its action.
  ASSERT_EQ(log->senders.size(), 1u);
  EXPECT_EQ(log->senders[0], button.get());
}

struct EventCase {
  UIControlEvents sent;
  std::vector<std::string> received;
};

// An action is sent when its mask shares a bit with the events sent. "either" is registered for
// two events, yet sending both at once delivers it once, as the third case shows. Touch-down
// shares no bit with the masks used, so nothing arrives.
TEST_F(Controls, SendActionsSendsEveryActionWhoseMaskMatchesInRegistrationOrder) {
  const std::vector<EventCase> cases = {
      {UIControlEventTouchUpInside, {"tapped", "either"}},
      {UIControlEventValueChanged, {"changed", "either"}},
      {UIControlEventTouchUpInside | UIControlEventValueChanged, {"tapped", "changed", "either"}},
      {UIControlEventTouchDown, {}},
  };
  for (const EventCase& c : cases) {
    // A new control and a new log for each case keep the entries of one from showing up in the
    // next.
    Ref<UIControl> control = make<UIControl>();
    Ref<ActionLog> target = make<ActionLog>();
    control->addTarget(target, sel<"tapped:">(), UIControlEventTouchUpInside);
    control->addTarget(target, sel<"changed">(), UIControlEventValueChanged);
    control->addTarget(target, sel<"either:">(),
                       UIControlEventTouchUpInside | UIControlEventValueChanged);
    msgSend(control, sel<"sendActionsForControlEvents:">(), c.sent);
    EXPECT_EQ(target->entries, c.received) << "events " << c.sent;
  }
}

TEST_F(Controls, RemovingAnEventKeepsTheRegistrationForTheOthers) {
  Ref<UIControl> control = make<UIControl>();
  control->addTarget(log, sel<"either:">(), UIControlEventTouchUpInside);
  control->addTarget(log, sel<"either:">(), UIControlEventValueChanged);  // merged into one
  // The merged registration covers both events. Taking one bit out of its mask leaves it in place
  // for value-changed.
  control->removeTarget(log, sel<"either:">(), UIControlEventTouchUpInside);
  control->sendActionsForControlEvents(UIControlEventTouchUpInside);
  EXPECT_TRUE(log->entries.empty());
  control->sendActionsForControlEvents(UIControlEventValueChanged);
  // A single entry, not two, which also shows that adding the same target and action twice did not
  // make two registrations.
  EXPECT_EQ(log->entries, std::vector<std::string>{"either"});
}

TEST_F(Controls, ATapGoesByMessageSoHooksOnTheControlAndTheActionSeeIt) {
  // Static for the hooks' sake: both lambdas become plain function pointers and cannot capture.
  // The list is emptied before the tap because it outlives the test body.
  static std::vector<std::string> seen;
  static void (*originalSend)(id, SEL, UIControlEvents) = nullptr;
  static void (*originalTapped)(id, SEL, id) = nullptr;
  testing_support::hookOnce(UIControl::class_(), sel<"sendActionsForControlEvents:">(),
                            objc::imp(+[](id self, SEL cmd, UIControlEvents events) {
                              // Recorded before calling through. The action is sent from inside
                              // the original, so recording afterwards would put "tapped" ahead of
                              // its "send".
                              seen.push_back("send " + std::to_string(events));
                              originalSend(self, cmd, events);
                            }),
                            reinterpret_cast<IMP*>(&originalSend));
  testing_support::hookOnce(ActionLog::class_(), sel<"tapped:">(),
                            objc::imp(+[](id self, SEL cmd, id sender) {
                              seen.push_back("tapped");
                              originalTapped(self, cmd, sender);
                            }),
                            reinterpret_cast<IMP*>(&originalTapped));
  seen.clear();
  Ref<UIButton> button = onScreen<UIButton>();
  button->addTarget(log, sel<"tapped:">(), UIControlEventTouchUpInside);
  ASSERT_TRUE(user::tap(button));
  // One tap sends two events: 1 is touch-down and 64 is touch-up-inside. The action is registered
  // for the second, so "tapped" follows that one.
  EXPECT_EQ(seen, (std::vector<std::string>{"send 1", "send 64", "tapped"}));
  EXPECT_EQ(log->entries, std::vector<std::string>{"tapped"});  // the hook called through
}

// Sees whether its control is highlighted when each action arrives.
class HighlightProbe : public NSObject {
  OBJC_CLASS_DECL
  void record(UIControl* sender) { highlighted.push_back(sender->isHighlighted()); }
  std::vector<bool> highlighted;
};
OBJC_DEFINE_CLASS(HighlightProbe, "ControlsTestHighlightProbe", NSObject,
                  objc::method<&HighlightProbe::record>("record:"))

TEST_F(Controls, ATapHighlightsTheControlOnlyWhileTheFingerIsDown) {
  Ref<UIButton> button = onScreen<UIButton>();
  Ref<HighlightProbe> probe = make<HighlightProbe>();
  // One registration with two bits, so the probe is called at both ends of the tap.
  button->addTarget(probe, sel<"record:">(), UIControlEventTouchDown | UIControlEventTouchUpInside);
  ASSERT_TRUE(user::tap(button));
  // True on touch-down and false on touch-up: the highlight is cleared before the touch-up action
  // goes out.
  EXPECT_EQ(probe->highlighted, (std::vector<bool>{true, false}));
  EXPECT_FALSE(button->isHighlighted());
}

struct UntouchableCase {
  const char* name;
  // Makes an otherwise reachable button unreachable. It takes the container as well as the
  // control, because some cases spoil the parent and leave the button itself unchanged.
  void (*spoil)(UIView* window, UIView* container, UIControl* control);
  // A part of the expected reason, looked up as a substring of the one the tap reports.
  const char* reason;
};

TEST_F(Controls, ATapLandsOnlyOnAControlTheUserCanTouch) {
  // A control is as unreachable through its container as through its own settings. Zero alpha is
  // reported with the same reason as being hidden.
  const std::vector<UntouchableCase> cases = {
      {"outside any window", [](UIView*, UIView* c, UIControl*) { c->removeFromSuperview(); },
       "not in a window"},
      {"hidden", [](UIView*, UIView*, UIControl* b) { b->setHidden(true); }, "hidden"},
      {"in a hidden view", [](UIView*, UIView* c, UIControl*) { c->setHidden(true); }, "hidden"},
      {"transparent", [](UIView*, UIView*, UIControl* b) { b->setAlpha(0); }, "hidden"},
      {"disabled", [](UIView*, UIView*, UIControl* b) { b->setEnabled(false); }, "disabled"},
      {"not taking touches",
       [](UIView*, UIView*, UIControl* b) { b->setUserInteractionEnabled(false); },
       "does not take touches"},
      {"in a view not taking touches",
       [](UIView*, UIView* c, UIControl*) { c->setUserInteractionEnabled(false); },
       "inside a view that does not take touches"},
  };
  for (const UntouchableCase& c : cases) {
    Ref<UIView> container = make<UIView>();
    Ref<UIButton> button = make<UIButton>();
    window->addSubview(container);
    container->addSubview(button);
    Ref<ActionLog> target = make<ActionLog>();
    button->addTarget(target, sel<"tapped:">(), UIControlEventTouchUpInside);
    // Applied last, when the button is in the window with a target, so the single change is what
    // makes the tap fail.
    c.spoil(window, container, button);
    // The result converts to bool and carries a reason, so the test can tell a refusal on the
    // expected ground from some other failure.
    const user::TouchResult result = user::tap(button);
    EXPECT_FALSE(result) << c.name;
    EXPECT_NE(result.reason.find(c.reason), std::string::npos) << c.name << ": " << result.reason;
    EXPECT_TRUE(target->entries.empty()) << c.name;
  }
}

// Reads the switch's value when its value-changed action arrives.
class SwitchProbe : public NSObject {
  OBJC_CLASS_DECL
  void switchToggleWithTheSwitch(UISwitch* theSwitch) { values.push_back(theSwitch->isOn()); }
  std::vector<bool> values;
};
OBJC_DEFINE_CLASS(
    SwitchProbe, "ControlsTestSwitchProbe", NSObject,
    objc::method<&SwitchProbe::switchToggleWithTheSwitch>("switchToggleWithTheSwitch:"))

TEST_F(Controls, AFlipTogglesTheSwitchAndSendsValueChangedWhileSettingItInCodeSendsNothing) {
  Ref<UISwitch> toggle = onScreen<UISwitch>();
  Ref<SwitchProbe> probe = make<SwitchProbe>();
  toggle->addTarget(probe, sel<"switchToggleWithTheSwitch:">(), UIControlEventValueChanged);
  // The switch starts off, so the first flip records true. The call to setOn adds no entry, and
  // the second flip turns it off and records false.
  ASSERT_TRUE(user::flip(toggle));
  toggle->setOn(true, false);
  ASSERT_TRUE(user::flip(toggle));
  EXPECT_EQ(probe->values, (std::vector<bool>{true, false}));
  toggle->setEnabled(false);
  // A disabled switch refuses the flip and keeps its value, which is still off from the second
  // flip.
  EXPECT_FALSE(user::flip(toggle));
  EXPECT_FALSE(toggle->isOn());
}

TEST_F(Controls, AButtonTitleForAStateFallsBackToTheNormalOne) {
  Ref<UIButton> button = UIButton::buttonWithType(UIButtonTypeSystem);
  // With no titles at all there is nothing to fall back to, so the answer is an empty optional and
  // not an empty string.
  EXPECT_EQ(button->currentTitle(), std::nullopt);
  button->setTitle("Cancel", UIControlStateNormal);
  button->setTitle("Liked", UIControlStateSelected);
  // The highlighted state has no title of its own, so it takes the normal one, and not the title
  // of the selected state.
  EXPECT_EQ(button->titleForState(UIControlStateHighlighted), "Cancel");
  EXPECT_EQ(button->currentTitle(), "Cancel");
  button->setSelected(true);
  EXPECT_EQ(button->currentTitle(), "Liked");
  // An empty optional removes the title for that state. The button is still selected, so the
  // fallback is what it now shows.
  button->setTitle(std::nullopt, UIControlStateSelected);
  EXPECT_EQ(button->currentTitle(), "Cancel");
}

struct FontCase {
  const char* name;
  bool found;
};

// The lookup is an exact match on the device's list, case included: "HelveticaNeue" is found and
// "helveticaneue" is not.
TEST_F(Controls, FontsByNameAreOnlyThoseTheDeviceHas) {
  const std::vector<FontCase> cases = {
      {"SanFranciscoText-Regular", false},    {"SanFranciscoText-Semibold", false},
      {"SanFranciscoDisplay-Regular", false}, {"HelveticaNeue", true},
      {"HelveticaNeue-Bold", true},           {"helveticaneue", false},
  };
  for (const FontCase& c : cases) {
    RefPtr<UIFont> font = UIFont::fontWithName(c.name, 16);
    // Stops the test on a mismatch. The checks inside the branch then run only for the names that
    // are expected to exist.
    ASSERT_EQ(static_cast<bool>(font), c.found) << c.name;
    if (font) {
      EXPECT_EQ(font->fontName(), c.name);
      EXPECT_EQ(font->pointSize(), 16);
    }
  }
  // The list is read at the time of the call, so a font added to the settings can be found
  // straight away.
  configure([](device::Settings& s) { s.fonts.push_back("SanFranciscoText-Regular"); });
  EXPECT_TRUE(UIFont::fontWithName("SanFranciscoText-Regular", 12));
  EXPECT_EQ(UIFont::boldSystemFontOfSize(12)->pointSize(), 12);
}

TEST_F(Controls, ImagesAreFoundByNameInTheBundleFolderOnly) {
  // Asked before the file exists. The same name is found after the file is written, so a failed
  // lookup must not be remembered.
  EXPECT_FALSE(UIImage::imageNamed("KCheckmark.png"));
  testing_support::writePngHeader(device().bundlePath() / "KCheckmark.png", 74, 60);
  testing_support::writePngHeader(device().bundlePath() / "Icon-Production60x60@3x.png", 180, 180);
  RefPtr<UIImage> checkmark = UIImage::imageNamed("KCheckmark.png");
  ASSERT_TRUE(checkmark);
  EXPECT_EQ(checkmark->name(), "KCheckmark.png");
  EXPECT_EQ(checkmark->size(), (CGSize{74, 60}));
  RefPtr<UIImage> icon = UIImage::imageNamed("Icon-Production60x60@3x");  // ".png" implied
  ASSERT_TRUE(icon);
  // The file is 180 pixels wide and high, and the "@3x" in its name makes that 180 / 3 = 60
  // points. The checkmark has no such suffix, so its size stays at 74 x 60.
  EXPECT_EQ(icon->size(), (CGSize{60, 60}));
  EXPECT_FALSE(UIImage::imageNamed("../Device.plist"));  // exists, outside the bundle folder
  // An absolute path to an existing file is refused in the same way as a relative one that climbs
  // out of the folder.
  EXPECT_FALSE(UIImage::imageNamed((device().folder() / "Device.plist").string()));
}

TEST_F(Controls, ARenderingModeCopyLeavesTheOriginalAlone) {
  testing_support::writePngHeader(device().bundlePath() / "KCheckmark.png", 74, 60);
  RefPtr<UIImage> image = UIImage::imageNamed("KCheckmark.png");
  ASSERT_TRUE(image);
  // Returns a separate image with the same name and the new mode. The mode of the first image is
  // checked again below, as other holders of it must not see a change.
  Ref<UIImage> original = image->imageWithRenderingMode(UIImageRenderingModeAlwaysOriginal);
  EXPECT_EQ(original->renderingMode(), UIImageRenderingModeAlwaysOriginal);
  EXPECT_EQ(original->name(), "KCheckmark.png");
  EXPECT_EQ(image->renderingMode(), UIImageRenderingModeAutomatic);
  Ref<UIImageView> view = make<UIImageView>(original.get());
  EXPECT_EQ(view->image(), original.get());
  // An image view made from an image takes that image's size as its own.
  EXPECT_EQ(view->frame().size, (CGSize{74, 60}));
}

// Dark: white; anything else: black. Counts the styles it is asked for.
Ref<UIColor> textColor(std::vector<UIUserInterfaceStyle>* asked) {
  // The provider captures the pointer, not the vector, so the vector must outlive the colour and
  // whatever else holds it.
  return UIColor::colorWithDynamicProvider([asked](UITraitCollection* traits) {
    asked->push_back(traits->userInterfaceStyle());
    return traits->userInterfaceStyle() == UIUserInterfaceStyleDark ? UIColor::whiteColor()
                                                                    : UIColor::blackColor();
  });
}

struct AppearanceCase {
  const char* systemVersion;
  device::Appearance appearance;
  UIUserInterfaceStyle style;
  const char* drawn;
};

// The style comes from both settings: dark appearance counts from iOS 13 on, so on 12.4 a dark
// device still reports light and the text is drawn black.
TEST_F(Controls, ADynamicColourResolvesByTheDevicesAppearance) {
  const std::vector<AppearanceCase> cases = {
      {"14.0", device::Appearance::light, UIUserInterfaceStyleLight, "#000000"},
      {"14.0", device::Appearance::dark, UIUserInterfaceStyleDark, "#FFFFFF"},
      {"13.0", device::Appearance::dark, UIUserInterfaceStyleDark, "#FFFFFF"},
      {"12.4", device::Appearance::dark, UIUserInterfaceStyleLight, "#000000"},  // no dark mode yet
  };
  // Declared before the colour and the view, and so destroyed after them, which keeps the
  // provider's pointer valid.
  std::vector<UIUserInterfaceStyle> asked;
  Ref<UIColor> color = textColor(&asked);
  Ref<UIView> view = make<UIView>();
  view->setBackgroundColor(color);  // held as the dynamic colour, drawn as the device is now
  for (const AppearanceCase& c : cases) {
    configure([&](device::Settings& s) {
      s.systemVersion = c.systemVersion;
      s.appearance = c.appearance;
    });
    EXPECT_EQ(view->traitCollection()->userInterfaceStyle(), c.style) << c.systemVersion;
    // The view is not touched between cases. Its colour changes because it is resolved again each
    // time for the current device.
    EXPECT_EQ(view->backgroundColor()->hexDescription(), c.drawn) << c.systemVersion;
    EXPECT_TRUE(view->backgroundColor()->isEqual(
        color->resolvedColorWithTraitCollection(view->traitCollection().get()).get()));
  }
  // The loop resolved the colour several times, so the list is emptied in order to count the next
  // resolution alone.
  asked.clear();
  Ref<UIColor> unspecified = color->resolvedColorWithTraitCollection(
      UITraitCollection::traitCollectionWithUserInterfaceStyle(UIUserInterfaceStyleUnspecified)
          .get());
  // The result is a fixed colour. An unspecified style is not dark, so the provider chose black.
  EXPECT_FALSE(unspecified->isDynamic());
  EXPECT_EQ(unspecified->hexDescription(), "#000000");
  // The provider ran once and received the traits it was given, not those of the device.
  EXPECT_EQ(asked, std::vector<UIUserInterfaceStyle>{UIUserInterfaceStyleUnspecified});
}

}  // namespace
