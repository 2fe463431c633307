/*
 * Picks how many arguments an action message carries from the type encoding of the target's
 * method. A target without the method gets an empty encoding and so falls to the one-argument
 * send, which reports it.
 */
#include "TargetAction.h"

#include <cstring>

#include "objc/message.h"

namespace uikit_detail {

void sendAction(NSObject* target, SEL action, NSObject* sender) {
  if (!target || !action) return;
  const Method method = class_getInstanceMethod(object_getClass(target), action);
  const char* types = method ? method_getTypeEncoding(method) : "";
  if (std::strcmp(types, "v@:") == 0) {
    msgSend(target, action);
  } else if (std::strcmp(types, "v@:@@") == 0) {
    msgSend(target, action, sender, static_cast<NSObject*>(nullptr));
  } else {
    msgSend(target, action, sender);  // "v@:@"; anything else is reported by the send itself
  }
}

}  // namespace uikit_detail
