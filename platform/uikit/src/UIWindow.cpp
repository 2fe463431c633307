/*
 * Implements a window that adds itself to the shared application's list while it lives, and keeps
 * the root controller's view filling its bounds. The appearance of root controllers follows the
 * window's visibility: a swap of roots reports it only while the window shows, and
 * makeKeyAndVisible reports it for a root set earlier. Each transition begins at once and is
 * handed to endAppearanceTransitionsLater to be ended.
 */
#include "uikit/UIWindow.h"

#include <algorithm>

#include "ControllerSupport.h"
#include "LayoutEngine.h"
#include "device/Device.h"
#include "dispatch/MainLoop.h"
#include "uikit/UIApplication.h"
#include "uikit/UIViewController.h"

OBJC_DEFINE_CLASS(UIWindow, "UIWindow", UIView,
                  objc::method<&UIWindow::layoutSubviews>("layoutSubviews"))

CGRect phoneScreenBounds() {
  if (!device::Device::isOpen()) {
    const device::Settings defaults;
    return CGRectMake(0, 0, defaults.screenWidth, defaults.screenHeight);
  }
  const device::Settings settings = device::Device::current().settings();
  return CGRectMake(0, 0, settings.screenWidth, settings.screenHeight);
}

UIWindow::UIWindow() : UIWindow(phoneScreenBounds()) {}

UIWindow::UIWindow(CGRect frame) : UIView(frame) {
  // Hidden until makeKeyAndVisible, so a root controller set before then gets its appearance
  // transition only when the window shows.
  setHidden(true);
  UIApplication::sharedApplication()->windows_.push_back(this);
}

UIWindow::~UIWindow() {
  UIApplication* application = UIApplication::sharedApplication();
  auto& windows = application->windows_;
  // The application holds plain pointers, so both the list and the key window must drop this one
  // here or they would dangle.
  windows.erase(std::remove(windows.begin(), windows.end(), this), windows.end());
  if (application->keyWindow_ == this) application->keyWindow_ = nullptr;
  layoutEngine_.reset();  // before the views go: it lets go of them
}

uikit_layout::LayoutEngine& UIWindow::layoutEngine() {
  if (!layoutEngine_) layoutEngine_ = std::make_unique<uikit_layout::LayoutEngine>(this);
  return *layoutEngine_;
}

void UIWindow::layoutSubviews() {
  const CGRect bounds = this->bounds();
  for (const Ref<UIView>& view : subviews())
    if (view->isViewControllerRoot() && view->frame() != bounds) view->setFrame(bounds);
}

void UIWindow::setRootViewController(UIViewController* controller) {
  dispatch::assertMainThread("-[UIWindow setRootViewController:]");
  if (controller == root_.get()) return;
  std::vector<Ref<UIViewController>> transitions;
  // The new root is stored before the old one is told, while the local reference keeps the old
  // controller alive to the end of this block.
  if (RefPtr<UIViewController> old = std::exchange(root_, controller)) {
    if (!isHidden()) old->beginAppearanceTransition(false, false);
    // Asking for viewIfLoaded avoids loading a view just to remove it.
    if (UIView* view = old->viewIfLoaded(); view && view->superview() == this)
      view->removeFromSuperview();
    if (!isHidden()) transitions.push_back(old.ref());
  }
  if (controller) {
    UIView* view = controller->view();
    view->setFrame(bounds());
    if (!isHidden()) controller->beginAppearanceTransition(true, false);
    // Index 0 puts the root's view beneath subviews already in the window.
    insertSubviewAtIndex(view, 0);
    if (!isHidden()) transitions.emplace_back(*controller);
  }
  if (!transitions.empty()) uikit_detail::endAppearanceTransitionsLater(std::move(transitions));
}

void UIWindow::makeKeyWindow() {
  dispatch::assertMainThread("-[UIWindow makeKeyWindow]");
  UIApplication::sharedApplication()->keyWindow_ = this;
}

void UIWindow::makeKeyAndVisible() {
  makeKeyWindow();
  // A window already showing has told its root of its appearance, so a second transition would be
  // a duplicate.
  if (!isHidden()) return;
  setHidden(false);
  if (root_) {
    root_->beginAppearanceTransition(true, false);
    uikit_detail::endAppearanceTransitionsLater({root_.ref()});
  }
}

bool UIWindow::isKeyWindow() const {
  return UIApplication::sharedApplication()->keyWindow() == this;
}
