#include "MessageSpy.h"

#include "TestSupport.h"
#include "foundation/NSURL.h"
#include "objc/message.h"
#include "uikit/UIApplication.h"
#include "uikit/UIViewController.h"

namespace testing_support {

namespace {

std::vector<URLMessage>& urlLog() {
  static std::vector<URLMessage> log;
  return log;
}

void recordURL(SEL selector, id url) {
  auto* typed = dynamic_cast<NSURL*>(url);
  urlLog().push_back({sel_getName(selector), typed ? typed->absoluteString() : std::string()});
}

bool (*originalCanOpenURL)(id, SEL, id);
bool spyCanOpenURL(id self, SEL cmd, id url) {
  recordURL(cmd, url);
  return originalCanOpenURL(self, cmd, url);
}

bool (*originalOpenURL)(id, SEL, id);
bool spyOpenURL(id self, SEL cmd, id url) {
  recordURL(cmd, url);
  return originalOpenURL(self, cmd, url);
}

void (*originalOpenURLWithOptions)(id, SEL, id, id, id);
void spyOpenURLWithOptions(id self, SEL cmd, id url, id options, id completion) {
  recordURL(cmd, url);
  originalOpenURLWithOptions(self, cmd, url, options, completion);
}

std::vector<std::string>& loadedLog() {
  static std::vector<std::string> log;
  return log;
}
std::vector<Presentation>& presentationLog() {
  static std::vector<Presentation> log;
  return log;
}
std::vector<WeakRef<UIViewController>>& dismissalLog() {
  static std::vector<WeakRef<UIViewController>> log;
  return log;
}

void (*originalViewDidLoad)(id, SEL);
void spyViewDidLoad(id self, SEL cmd) {
  loadedLog().push_back(class_getName(object_getClass(self)));
  originalViewDidLoad(self, cmd);
}

void (*originalPresent)(id, SEL, id, bool, id);
void spyPresent(id self, SEL cmd, id controller, bool animated, id completion) {
  presentationLog().push_back(
      {dynamic_cast<UIViewController*>(self), dynamic_cast<UIViewController*>(controller)});
  originalPresent(self, cmd, controller, animated, completion);
}

void (*originalDismiss)(id, SEL, bool, id);
void spyDismiss(id self, SEL cmd, bool animated, id completion) {
  dismissalLog().push_back(dynamic_cast<UIViewController*>(self));
  originalDismiss(self, cmd, animated, completion);
}

template <class F>
void hook(Class cls, const char* selector, F* spy, F** original) {
  hookOnce(cls, sel_registerName(selector), objc::imp(spy), reinterpret_cast<IMP*>(original));
}

}  // namespace

void spyOnURLMessages() {
  urlLog().clear();  // a case starts with nothing seen, also after others in the same process
  Class application = UIApplication::class_();
  hook(application, "canOpenURL:", &spyCanOpenURL, &originalCanOpenURL);
  hook(application, "openURL:", &spyOpenURL, &originalOpenURL);
  hook(application, "openURL:options:completionHandler:", &spyOpenURLWithOptions,
       &originalOpenURLWithOptions);
}

const std::vector<URLMessage>& urlMessages() {
  return urlLog();
}

std::vector<std::string> canOpenURLAsks() {
  std::vector<std::string> asks;
  for (const URLMessage& m : urlLog())
    if (m.selector == "canOpenURL:") asks.push_back(m.url);
  return asks;
}

::testing::AssertionResult everyOpeningWasSent() {
  std::vector<std::string> sent;
  for (const URLMessage& m : urlLog())
    if (m.selector != "canOpenURL:") sent.push_back(m.selector + " " + m.url);
  std::vector<std::string> opened;
  for (const UIApplication::OpenedURL& o : UIApplication::sharedApplication()->openedURLs())
    opened.push_back(
        std::string(o.withOptions ? "openURL:options:completionHandler:" : "openURL:") + " " +
        o.url);
  if (sent == opened) return ::testing::AssertionSuccess();
  auto list = [](const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) text += "\n  " + item;
    return items.empty() ? std::string(" nothing") : text;
  };
  return ::testing::AssertionFailure()
         << "the application opened:" << list(opened) << "\nhooks saw sent:" << list(sent);
}

void spyOnControllers() {
  loadedLog().clear();  // a case starts with nothing seen, also after others in the same process
  presentationLog().clear();
  dismissalLog().clear();
  Class controller = UIViewController::class_();
  hook(controller, "viewDidLoad", &spyViewDidLoad, &originalViewDidLoad);
  hook(controller, "presentViewController:animated:completion:", &spyPresent, &originalPresent);
  hook(controller, "dismissViewControllerAnimated:completion:", &spyDismiss, &originalDismiss);
}

const std::vector<std::string>& controllersLoaded() {
  return loadedLog();
}

const std::vector<Presentation>& presentations() {
  return presentationLog();
}

bool presentedByMessage(UIViewController* controller) {
  for (const Presentation& p : presentationLog())
    if (controller && p.presented.lock().get() == controller) return true;
  return false;
}

const std::vector<WeakRef<UIViewController>>& dismissals() {
  return dismissalLog();
}

}  // namespace testing_support
