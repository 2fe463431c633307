#include "Extensions/TopVC.h"

#include "ViewExtensions/UIApplication+TopViewController.h"
#include "objc/message.h"
#include "uikit/UIViewController.h"

namespace vextor {

OBJC_DEFINE_CLASS(TopVC, "_TtC14VextorAppDylib5TopVC", NSObject,
                  objc::method<&TopVC::getTopVC>("getTopVC"))

RefPtr<UIViewController> TopVC::getTopVC() {
  return topViewController();
}

RefPtr<UIViewController> findTopViewController() {
  RefPtr<NSObject> finder = class_createInstance(objc_getClass("_TtC14VextorAppDylib5TopVC"));
  finder = msgSend<RefPtr<NSObject>>(finder, sel<"init">());
  return msgSend<RefPtr<UIViewController>>(finder, sel<"getTopVC">());
}

}  // namespace vextor
