#include "Extensions/UIViewController+Present.h"

#include "objc/message.h"
#include "uikit/UIViewController.h"

namespace vextor {

void presentAnimated(NSObject* presenter, UIViewController* controller) {
  msgSend(presenter, sel<"presentViewController:animated:completion:">(), controller, true,
          static_cast<NSObject*>(nullptr));
}

void dismissAnimated(NSObject* controller) {
  msgSend(controller, sel<"dismissViewControllerAnimated:completion:">(), true,
          static_cast<NSObject*>(nullptr));
}

}  // namespace vextor
