#include "ViewExtensions/UIApplication+TopViewController.h"

#include "uikit/UIApplication.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITabBarController.h"
#include "uikit/UIViewController.h"
#include "uikit/UIWindow.h"

namespace vextor {

RefPtr<UIViewController> topViewController(UIViewController* controller) {
  if (!controller) return nullptr;
  if (controller->isKindOfClass(UINavigationController::class_()))
    return topViewController(
        static_cast<UINavigationController*>(controller)->visibleViewController());
  if (controller->isKindOfClass(UITabBarController::class_()))
    if (UIViewController* selected =
            static_cast<UITabBarController*>(controller)->selectedViewController())
      return topViewController(selected);
  if (UIViewController* presented = controller->presentedViewController())
    return topViewController(presented);
  return controller;
}

RefPtr<UIViewController> topViewController() {
  UIWindow* window = UIApplication::sharedApplication()->keyWindow();
  return topViewController(window ? window->rootViewController() : nullptr);
}

}  // namespace vextor
