#pragma once
// Windows: the root of a view tree on screen, showing its root view controller's view.
//
// A window starts hidden; makeKeyAndVisible shows it and makes it the application's key window.
// The root controller's view fills the window, beneath everything presented over it; it gets its
// appearance callbacks while the window is visible (viewWillAppear: at once, viewDidAppear: on a
// later turn of the main run loop, as every transition here).
//
// The application does not hold its windows: whoever makes a window keeps it (the app delegate
// on the device).
//
// Threading: main thread only (asserted in debug builds).

#include "objc/Ref.h"
#include "uikit/UIView.h"

class UIViewController;

// The simulated device is a phone, 390 by 844 points. A window made without a frame covers its
// screen, and a controller's default view starts at that size. Being a phone, it shows action
// sheets at the bottom of the screen, so they need no popover anchor.
inline constexpr CGRect kPhoneScreenBounds = {{0, 0}, {390, 844}};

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

 protected:
  bool isWindow() const override { return true; }

 private:
  RefPtr<UIViewController> root_;
};
