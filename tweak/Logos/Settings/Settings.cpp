// Hook on the host's Edit Profile page: a moment after each load of its view, a "Settings" sheet
// offers the tweak's settings screen, presented on whatever controller is topmost then. Nothing is
// kept between loads. Main thread only.

#include "Extensions/TopVC.h"
#include "Extensions/UIViewController+Present.h"
#include "Logos/Hooks.h"
#include "Logos/Settings/Model/Tweaks.h"
#include "Logos/Settings/TweakTableController/TweakSettingsViewController.h"
#include "dispatch/dispatch.h"
#include "uikit/UIAlertController.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIViewController.h"

namespace {

// How long after the page's load the sheet comes up.
constexpr int64_t kSheetDelayNanoseconds = 400 * NSEC_PER_MSEC;

void presentOnTop(UIViewController* controller) {
  if (RefPtr<UIViewController> top = vextor::findTopViewController())
    vextor::presentAnimated(top, controller);
}

void presentSettingsScreen() {
  Ref<vextor::TweakSettingsViewController> settings =
      vextor::TweakSettingsViewController::create(UITableViewStyleGrouped);
  Ref<UINavigationController> navigation = make<UINavigationController>(settings.get());
  presentOnTop(navigation);
}

// A phone shows the sheet from the bottom of the screen; no popover anchor is needed.
void offerSettings() {
  Ref<UIAlertController> sheet = UIAlertController::alertControllerWithTitle(
      std::nullopt, "Settings", UIAlertControllerStyleActionSheet);
  sheet->addAction(UIAlertAction::actionWithTitle(vextor::emoji(vextor::Tweaks::byte) + " Vextor",
                                                  UIAlertActionStyleDefault,
                                                  [](UIAlertAction*) { presentSettingsScreen(); })
                       .get());
  sheet->addAction(
      UIAlertAction::actionWithTitle("Cancel", UIAlertActionStyleCancel, nullptr).get());
  presentOnTop(sheet);
}

}  // namespace

static void (*_logos_orig$_ungrouped$_TtC4byte25ProfileEditViewController$viewDidLoad)(id, SEL);
static void _logos_method$_ungrouped$_TtC4byte25ProfileEditViewController$viewDidLoad(id self,
                                                                                      SEL _cmd) {
  _logos_orig$_ungrouped$_TtC4byte25ProfileEditViewController$viewDidLoad(self, _cmd);
  dispatch_after(dispatch_time(DISPATCH_TIME_NOW, kSheetDelayNanoseconds),
                 dispatch_get_main_queue(), [] { offerSettings(); });
}

// The settings-entry initialiser, fourth of the tweak's four.
static __attribute__((constructor)) void _logosLocalInit() {
  Class profileEdit = objc_getClass("_TtC4byte25ProfileEditViewController");
  VEXTOR_HOOK(profileEdit, _TtC4byte25ProfileEditViewController, viewDidLoad, "viewDidLoad");
}
