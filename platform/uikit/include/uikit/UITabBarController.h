#pragma once
// Tab bar controllers: a set of controllers of which the selected one is shown.
//
// Changing the selection while the tab bar controller is shown sends the appearance callbacks of
// the controllers that come and go, with the same timing as a presentation.
//
// Threading: main thread only (asserted in debug builds).

#include <optional>
#include <vector>

#include "objc/Ref.h"
#include "uikit/UIViewController.h"

class UITabBarController : public UIViewController {
  OBJC_CLASS_DECL
  UITabBarController() = default;

  // The tabs, in order: the tab bar controller's children. Setting them selects the previously
  // selected controller if it is among them, else the first (none for an empty list).
  const std::vector<Ref<UIViewController>>& viewControllers() const {
    return childViewControllers();
  }
  void setViewControllers(std::vector<Ref<UIViewController>> controllers);

  // Null when there are no tabs.
  UIViewController* selectedViewController() const { return selected_.get(); }
  // Selects one of the tabs; any other controller is ignored.
  void setSelectedViewController(UIViewController* controller);
  // Empty when there are no tabs (NSNotFound on the device).
  std::optional<size_t> selectedIndex() const;
  void setSelectedIndex(size_t index);  // an index beyond the tabs is ignored

  void loadView();  // by message: a container showing the selected controller's view

 protected:
  std::vector<UIViewController*> childrenShown() const override;
  void layoutChildViews() override;

 private:
  void select(UIViewController* controller, UIViewController* previous);

  RefPtr<UIViewController> selected_;
};
