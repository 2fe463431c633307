#pragma once
// Navigation items: what a navigation bar shows while its controller is on top of the stack, a
// title and bar button items on either side. Each view controller has one (navigationItem).
//
// Threading: main thread only.

#include <optional>
#include <string>

#include "objc/NSObject.h"
#include "objc/Ref.h"
#include "uikit/UIBarButtonItem.h"

class UINavigationItem : public NSObject {
  OBJC_CLASS_DECL
  UINavigationItem() = default;

  // Follows the controller's title (setting the controller's title sets it); empty by default.
  const std::optional<std::string>& title() const { return title_; }
  void setTitle(std::optional<std::string> title) { title_ = std::move(title); }
  // Held by the item; null by default.
  UIBarButtonItem* leftBarButtonItem() const { return left_.get(); }
  void setLeftBarButtonItem(UIBarButtonItem* item) { left_ = item; }
  UIBarButtonItem* rightBarButtonItem() const { return right_.get(); }
  void setRightBarButtonItem(UIBarButtonItem* item) { right_ = item; }

 private:
  std::optional<std::string> title_;
  RefPtr<UIBarButtonItem> left_;
  RefPtr<UIBarButtonItem> right_;
};
