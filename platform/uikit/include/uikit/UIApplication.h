#pragma once
// The application: its windows and opening URLs.
//
// Opening URLs answers from the device's installed URL schemes (device::Settings::urlSchemes):
// canOpenURL: answers YES only for a scheme some installed app handles, compared without regard
// to case. Every request to open a URL is recorded, in order, with the form it came through, for
// tests and the loader to read; nothing is opened for real.
//
// Sent by message as well: `canOpenURL:`, `openURL:`, `openURL:options:completionHandler:` (whose
// options and completion cannot travel through a message: the message form takes nil for both
// and records empty options).
//
// Threading: main thread only (asserted in debug builds).

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "objc/Closure.h"
#include "objc/NSObject.h"
#include "uikit/UIView.h"

class NSURL;
class UIWindow;

// Opens this app's page in the system settings. A constant, never destroyed.
inline constexpr std::string_view UIApplicationOpenSettingsURLString = "app-settings:";

// Options of openURL:options:completionHandler:. The platform's one option,
// UIApplicationOpenURLOptionUniversalLinksOnly, is a boolean.
using UIApplicationOpenURLOptions = std::map<std::string, bool>;

// Whether the device's system is `major.minor` or later: the stand-in for an availability check
// (`if #available(iOS 10.0, *)`).
bool systemVersionAtLeast(int major, int minor = 0);

class UIApplication : public UIResponder {
  OBJC_CLASS_DECL
  // The one application object; lives for the whole process.
  static UIApplication* sharedApplication();

  // The key window, null when there is none. Windows are not held (see above).
  UIWindow* keyWindow() const { return keyWindow_; }
  // Every window made and not yet destroyed, oldest first.
  const std::vector<UIWindow*>& windows() const { return windows_; }

  bool canOpenURL(NSURL* url);
  // The form before iOS 10. Answers whether an installed app handles the URL.
  bool openURL(NSURL* url);
  // The form from iOS 10. The completion, when given, runs on a later turn of the main run loop
  // with whether an installed app handles the URL.
  void openURL(NSURL* url, const UIApplicationOpenURLOptions& options,
               Closure<void(bool)> completion);

  // One request to open a URL.
  struct OpenedURL {
    std::string url;   // the URL's absolute string
    bool withOptions;  // openURL:options:completionHandler: (else openURL:)
    UIApplicationOpenURLOptions options;
    bool handled;  // an installed app handles its scheme
  };
  const std::vector<OpenedURL>& openedURLs() const { return openedURLs_; }
  // Forgets the requests made so far, for a test case that runs after others in one process.
  void forgetOpenedURLsForTesting() { openedURLs_.clear(); }

  UIApplication() = default;

 private:
  friend class UIWindow;
  void openURLByMessage(NSURL* url, NSObject* options, NSObject* completion);

  std::vector<UIWindow*> windows_;  // a window adds itself when made and leaves when destroyed
  UIWindow* keyWindow_ = nullptr;   // cleared by the window when it is destroyed
  std::vector<OpenedURL> openedURLs_;
};
