#include "Extensions/UIApplication+Open.h"

#include "foundation/NSURL.h"
#include "objc/message.h"
#include "uikit/UIApplication.h"

namespace vextor {

bool canOpenURL(NSURL* url) {
  return msgSend<bool>(UIApplication::sharedApplication(), sel<"canOpenURL:">(), url);
}

void openURL(NSURL* url) {
  if (!url) return;
  msgSend<bool>(UIApplication::sharedApplication(), sel<"openURL:">(), url);
}

void openURLForSystemVersion(NSURL* url) {
  if (!url) return;
  if (!systemVersionAtLeast(10, 0)) return openURL(url);
  // Empty options and no completion: nil for both, the message form's spelling of that.
  msgSend(UIApplication::sharedApplication(), sel<"openURL:options:completionHandler:">(), url,
          static_cast<NSObject*>(nullptr), static_cast<NSObject*>(nullptr));
}

}  // namespace vextor
