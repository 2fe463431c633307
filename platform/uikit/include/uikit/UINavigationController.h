#pragma once
// Navigation controllers: a stack of controllers, the top one shown beneath a navigation bar that
// shows its navigation item (title and bar button items).
//
// Pushing and popping while the navigation controller is shown sends the appearance callbacks of
// the controllers that come and go, with the same timing as a presentation (the will-callbacks at
// once, the did-callbacks on a later turn of the main run loop).
//
// Threading: main thread only (asserted in debug builds).

#include <vector>

#include "objc/Ref.h"
#include "uikit/UIView.h"
#include "uikit/UIViewController.h"

class UINavigationItem;

// The bar at the top of a navigation controller's view: shows the items of the stack, the top
// one's title and buttons.
class UINavigationBar : public UIView {
  OBJC_CLASS_DECL
  static constexpr CGFloat height = 44;
  UINavigationBar() = default;
  explicit UINavigationBar(CGRect frame) : UIView(frame) {}

  // One per controller of the stack, bottom first; held by the bar.
  const std::vector<Ref<UINavigationItem>>& items() const { return items_; }
  void setItems(std::vector<Ref<UINavigationItem>> items) { items_ = std::move(items); }
  UINavigationItem* topItem() const { return items_.empty() ? nullptr : items_.back().get(); }

 private:
  std::vector<Ref<UINavigationItem>> items_;
};

class UINavigationController : public UIViewController {
  OBJC_CLASS_DECL
  UINavigationController() = default;
  // initWithRootViewController:
  explicit UINavigationController(UIViewController* rootViewController);
  // The message form, for an instance made through the runtime.
  RefPtr<UINavigationController> initWithRootViewController(UIViewController* rootViewController);

  // The stack, bottom (the root) first: the navigation controller's children.
  const std::vector<Ref<UIViewController>>& viewControllers() const {
    return childViewControllers();
  }
  UIViewController* topViewController() const;
  // What is seen: the controller presented by the navigation controller or by its top, if any,
  // else the top; null for an empty stack.
  UIViewController* visibleViewController() const;

  // Pushing a controller already in a stack is a programming error.
  void pushViewController(UIViewController* controller, bool animated);
  // Answers the popped controller; null when only the root is left.
  RefPtr<UIViewController> popViewControllerAnimated(bool animated);

  // The bar (loads the view).
  UINavigationBar* navigationBar();

  void loadView();  // by message: a container with the bar and the top's view

 protected:
  std::vector<UIViewController*> childrenShown() const override;
  void layoutChildViews() override;

 private:
  void showTop(UIViewController* previousTop, bool animated);
  void updateBarItems();

  RefPtr<UINavigationBar> navigationBar_;
};
