// Hooks on the host's feed controller: the first time a feed controller loads its view, switch
// video saving on, welcome the user and deal with the photo permission that saving needs.
// "isFirstTimeUser" records that this has happened. Main thread, except the permission request's
// completion, which only logs.

#include <string>

#include "Extensions/UIApplication+Open.h"
#include "Extensions/UIViewController+Present.h"
#include "Logos/Hooks.h"
#include "Logos/Settings/Model/TweakInfo.h"
#include "dispatch/dispatch.h"
#include "foundation/NSLog.h"
#include "foundation/NSURL.h"
#include "foundation/NSUserDefaults.h"
#include "photos/PHPhotoLibrary.h"
#include "uikit/UIAlertController.h"
#include "uikit/UIApplication.h"
#include "uikit/UIViewController.h"

namespace {

// Eight lines; each check mark is U+2714 with the text-presentation selector U+FE0E.
const std::string kWelcomeMessage =
    "Main Features: \n"
    "\u2714\uFE0E Very Lightweight \n"
    "\u2714\uFE0E Download videos \n"
    "\u2714\uFE0E Auto dislike feature \n"
    "\u2714\uFE0E Auto follow users \n"
    "\u2714\uFE0E Auto like feature \n"
    "\n"
    "- Configure tweak options in Byte \"Edit Profile\" Page.";

// How often a waiting alert checks whether its presenter has become free.
constexpr int64_t kPresenterPollNanoseconds = 100 * NSEC_PER_MSEC;

std::string welcomeTitle() {
  RefPtr<NSObject> info = class_createInstance(objc_getClass("_TtC14VextorAppDylib9TweakInfo"));
  info = msgSend<RefPtr<NSObject>>(info, sel<"init">());
  RefPtr<NSString> title = msgSend<RefPtr<NSString>>(info, sel<"shortDescription">());
  return title ? title->UTF8String() : "";
}

void openAppSettings() {
  vextor::openURLForSystemVersion(NSURL::URLWithString(UIApplicationOpenSettingsURLString).get());
}

Ref<UIAlertController> deniedAlert() {
  Ref<UIAlertController> alert = UIAlertController::alertControllerWithTitle(
      "Error",
      "In order to save videos and images through Jumbra, please allow access to your photos.",
      UIAlertControllerStyleAlert);
  alert->addAction(
      UIAlertAction::actionWithTitle("Close", UIAlertActionStyleCancel, nullptr).get());
  alert->addAction(
      UIAlertAction::actionWithTitle("Settings", UIAlertActionStyleDefault, [](UIAlertAction*) {
        openAppSettings();
      }).get());
  return alert;
}

// On a first run the feed controller is still presenting the welcome alert, and a presenter shows
// one controller at a time: the alert waits until the presenter is free, then is presented. A
// presenter that goes away first takes the wait with it.
void presentWhenFree(WeakRef<UIViewController> presenter, Ref<UIAlertController> alert) {
  RefPtr<UIViewController> controller = presenter.lock();
  if (!controller) return;
  if (!controller->presentedViewController()) {
    vextor::presentAnimated(controller, alert);
    return;
  }
  dispatch_after(dispatch_time(DISPATCH_TIME_NOW, kPresenterPollNanoseconds),
                 dispatch_get_main_queue(),
                 [presenter = std::move(presenter), alert = std::move(alert)]() mutable {
                   presentWhenFree(std::move(presenter), std::move(alert));
                 });
}

}  // namespace

static void _logos_method$_ungrouped$_TtC4byte14FeedController$enableAuthorization(id self, SEL) {
  auto* controller = static_cast<UIViewController*>(self);
  switch (PHPhotoLibrary::authorizationStatus()) {
    case PHAuthorizationStatusNotDetermined:
      PHPhotoLibrary::requestAuthorization([](PHAuthorizationStatus status) {
        if (status != PHAuthorizationStatusAuthorized) NSLog("Access has been denied.!");
      });
      return;
    case PHAuthorizationStatusRestricted:
      NSLog("StatusRestricted!");
      return;
    case PHAuthorizationStatusDenied:
      presentWhenFree(controller, deniedAlert());
      return;
    default:
      return;
  }
}

static void (*_logos_orig$_ungrouped$_TtC4byte14FeedController$viewDidLoad)(id, SEL);
static void _logos_method$_ungrouped$_TtC4byte14FeedController$viewDidLoad(id self, SEL _cmd) {
  _logos_orig$_ungrouped$_TtC4byte14FeedController$viewDidLoad(self, _cmd);
  Ref<NSUserDefaults> defaults = NSUserDefaults::standardUserDefaults();
  if (defaults->boolForKey("isFirstTimeUser")) return;
  defaults->setBool(true, "isFirstTimeUser");
  defaults->setBool(true, "saveVideos");

  Ref<UIAlertController> welcome = UIAlertController::alertControllerWithTitle(
      welcomeTitle(), kWelcomeMessage, UIAlertControllerStyleAlert);
  welcome->addAction(
      UIAlertAction::actionWithTitle("Thanks Dorwin!", UIAlertActionStyleCancel, nullptr).get());
  vextor::presentAnimated(self, welcome);
  msgSend(self, sel<"enableAuthorization">());
}

// The welcome initialiser, second of the tweak's four.
static __attribute__((constructor)) void _logosLocalInit() {
  Class feedController = objc_getClass("_TtC4byte14FeedController");
  objc::addMethod(feedController, sel_registerName("enableAuthorization"),
                  &_logos_method$_ungrouped$_TtC4byte14FeedController$enableAuthorization);
  VEXTOR_HOOK(feedController, _TtC4byte14FeedController, viewDidLoad, "viewDidLoad");
}
