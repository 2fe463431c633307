#pragma once
// Windows: the root of a view tree on screen, showing its root view controller's view.
//
// A window starts hidden; makeKeyAndVisible shows it and makes it the application's key window.
// The root controller's view fills the window, beneath everything presented over it, and so do the
// views of controllers presented in it: each layout of the window sizes them. The root gets its
// appearance callbacks while the window is visible (viewWillAppear: at once, viewDidAppear: on a
// later turn of the main run loop, as every transition here).
//
// The application does not hold its windows: whoever makes a window keeps it (the app delegate
// on the device).
//
// Threading: main thread only (asserted in debug builds).

#include <memory>

#include "objc/Ref.h"
#include "uikit/UIView.h"

class UIViewController;

// The simulated device is a phone whose screen size the device's settings give, 375 by 667 points
// unless set (the default without an open device). A window made without a frame covers the
// screen, and a controller's default view starts at that size. Being a phone, it shows action
// sheets at the bottom of the screen, so they need no popover anchor.
CGRect phoneScreenBounds();

class UIWindow : public UIView {
  OBJC_CLASS_DECL
  UIWindow();
  explicit UIWindow(CGRect frame);
  ~UIWindow() override;

  // Held by the window; null by default. Setting it puts the controller's view into the window
  // (loading it) in place of the previous root's.
  UIViewController* rootViewController() const { return root_.get(); }
  void setRootViewController(UIViewController* controller);

  void makeKeyWindow();
  // Shows the window (and its root controller) and makes it the key window.
  void makeKeyAndVisible();
  bool isKeyWindow() const;

  // Overridable, sent by message: the controllers' views fill the window.
  void layoutSubviews();

  // Solves the constraints of the window's views (internal to UIKit; see uikit/UIView.h).
  uikit_layout::LayoutEngine& layoutEngine();

 protected:
  bool isWindow() const override { return true; }

 private:
  RefPtr<UIViewController> root_;
  std::unique_ptr<uikit_layout::LayoutEngine> layoutEngine_;  // made on first use
};
