/*
 * Answers whether a URL can be opened and keeps a record of the requests to open one. The answer
 * comes from comparing the URL's scheme, without regard to case, with the schemes in the current
 * device's settings. Both openURL forms use it, record the URL with that answer, and return it or
 * pass it to a completion; neither launches anything here.
 */
#include "uikit/UIApplication.h"

#include <algorithm>
#include <cctype>

#include "ControllerSupport.h"
#include "device/Device.h"
#include "dispatch/MainLoop.h"
#include "dispatch/dispatch.h"
#include "foundation/NSURL.h"

OBJC_DEFINE_CLASS(
    UIApplication, "UIApplication", UIResponder,
    objc::method<&UIApplication::canOpenURL>("canOpenURL:"),
    objc::method<static_cast<bool (UIApplication::*)(NSURL*)>(&UIApplication::openURL)>("openURL:"),
    objc::method<&UIApplication::openURLByMessage>("openURL:options:completionHandler:"))

namespace {

std::string lowercase(std::string text) {
  // Takes unsigned char because tolower is undefined for negative values, which a plain char can
  // hold.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return text;
}

}  // namespace

bool systemVersionAtLeast(int major, int minor) {
  return device::Device::current().systemVersionAtLeast(major, minor);
}

UIApplication* UIApplication::sharedApplication() {
  static UIApplication* const application = make<UIApplication>().leak();  // lives for the process
  return application;
}

bool UIApplication::canOpenURL(NSURL* url) {
  dispatch::assertMainThread("-[UIApplication canOpenURL:]");
  if (!url) return false;
  const std::string scheme = lowercase(url->scheme());
  // A URL without a scheme can't match, even if the settings hold an empty entry.
  if (scheme.empty()) return false;
  const std::vector<std::string> installed = device::Device::current().settings().urlSchemes;
  return std::any_of(installed.begin(), installed.end(),
                     [&](const std::string& s) { return lowercase(s) == scheme; });
}

bool UIApplication::openURL(NSURL* url) {
  dispatch::assertMainThread("-[UIApplication openURL:]");
  if (!url) return false;
  const bool handled = canOpenURL(url);
  // Refused URLs are recorded too, with handled false.
  openedURLs_.push_back({url->absoluteString(), false, {}, handled});
  return handled;
}

void UIApplication::openURL(NSURL* url, const UIApplicationOpenURLOptions& options,
                            Closure<void(bool)> completion) {
  dispatch::assertMainThread("-[UIApplication openURL:options:completionHandler:]");
  // A null URL leaves no record, but the completion still hears false. The completion is queued,
  // so it runs after this call has returned, never inside it.
  const bool handled = canOpenURL(url);
  if (url) openedURLs_.push_back({url->absoluteString(), true, options, handled});
  if (completion)
    dispatch_async(dispatch_get_main_queue(),
                   [completion = std::move(completion), handled] { completion(handled); });
}

void UIApplication::openURLByMessage(NSURL* url, NSObject* options, NSObject* completion) {
  if (options || completion)
    uikit_detail::programmingError(
        "options and a completion cannot be sent by message here; pass nil");
  openURL(url, {}, nullptr);
}
