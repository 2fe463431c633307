/*
 * Keeps a stack of child controllers and shows the last one beneath a navigation bar. Push and pop
 * change the child list first and then go through showTop, which swaps the views and starts the
 * appearance transitions. Until the view is loaded only the list changes; loadView then builds the
 * bar and inserts whichever controller is on top. The bar's items are rebuilt from the whole stack
 * after each change.
 */
#include "uikit/UINavigationController.h"

#include <algorithm>

#include "ControllerSupport.h"
#include "LayoutEngineParts.h"
#include "dispatch/MainLoop.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UIWindow.h"

OBJC_DEFINE_CLASS(UINavigationBar, "UINavigationBar", UIView)
OBJC_DEFINE_CLASS(UINavigationController, "UINavigationController", UIViewController,
                  objc::method<&UINavigationController::initWithRootViewController>(
                      "initWithRootViewController:"),
                  objc::method<&UINavigationController::loadView>("loadView"))

UINavigationController::UINavigationController(UIViewController* rootViewController) {
  initWithRootViewController(rootViewController);
}

RefPtr<UINavigationController> UINavigationController::initWithRootViewController(
    UIViewController* rootViewController) {
  // The stack must be empty, so a second initialisation does not push another root.
  if (rootViewController && viewControllers().empty())
    pushViewController(rootViewController, false);
  return this;
}

UIViewController* UINavigationController::topViewController() const {
  return viewControllers().empty() ? nullptr : viewControllers().back().get();
}

UIViewController* UINavigationController::visibleViewController() const {
  // A controller presented by this one comes before one presented by the top child.
  if (UIViewController* presented = presentedViewController()) return presented;
  UIViewController* top = topViewController();
  if (top && top->presentedViewController()) return top->presentedViewController();
  return top;
}

void UINavigationController::pushViewController(UIViewController* controller, bool animated) {
  dispatch::assertMainThread("-[UINavigationController pushViewController:animated:]");
  if (!controller) return;
  // A popped controller has lost its parent, so it can be pushed again.
  if (controller->parentViewController())
    uikit_detail::programmingError(
        "Pushing the same view controller instance more than once is not supported (" +
        controller->debugDescription() + ")");
  // Holds the controller for the whole push, whatever the calls below release.
  Ref<UIViewController> keep(*controller);
  // Read before the child is added, as the new child becomes the top.
  UIViewController* previousTop = topViewController();
  addChildViewController(controller);
  showTop(previousTop, animated);
}

RefPtr<UIViewController> UINavigationController::popViewControllerAnimated(bool animated) {
  dispatch::assertMainThread("-[UINavigationController popViewControllerAnimated:]");
  // The root stays: with one controller or none there is nothing to pop.
  if (viewControllers().size() < 2) return nullptr;
  // A strong reference, because leaving the parent may drop the last other one while showTop and
  // the caller still need it.
  RefPtr<UIViewController> popped(topViewController());
  popped->removeFromParentViewController();
  showTop(popped.get(), animated);
  return popped;
}

void UINavigationController::showTop(UIViewController* previousTop, bool animated) {
  updateBarItems();
  if (!isViewLoaded()) return;  // the view shows the top once it loads
  UIViewController* top = topViewController();
  if (top) top->view();  // loaded before its appearance callbacks
  std::vector<Ref<UIViewController>> transitions;
  if (previousTop) {
    // Appearance callbacks are sent only while this controller is itself shown; the views are
    // swapped either way.
    if (isShown()) {
      previousTop->beginAppearanceTransition(false, animated);
      transitions.emplace_back(*previousTop);
    }
    // The view is removed only if it still sits in this container, so one that has been moved
    // elsewhere is left alone.
    if (UIView* view = previousTop->viewIfLoaded(); view && view->superview() == viewIfLoaded())
      view->removeFromSuperview();
  }
  if (top) {
    if (isShown()) {
      top->beginAppearanceTransition(true, animated);
      transitions.emplace_back(*top);
    }
    viewIfLoaded()->insertSubviewAtIndex(top->view(), 0);  // beneath the bar
    layoutChildViews();
  }
  // Both transitions begun above are ended together later, and the vector keeps the controllers
  // alive until then.
  if (!transitions.empty()) uikit_detail::endAppearanceTransitionsLater(std::move(transitions));
}

void UINavigationController::updateBarItems() {
  // The bar exists only after loadView, which calls this again to catch up with earlier pushes.
  if (!navigationBar_) return;
  std::vector<Ref<UINavigationItem>> items;
  for (const Ref<UIViewController>& controller : viewControllers())
    items.emplace_back(*controller->navigationItem());
  navigationBar_->setItems(std::move(items));
}

UINavigationBar* UINavigationController::navigationBar() {
  // Loads the view if needed, which creates the bar returned below.
  view();
  return navigationBar_.get();
}

void UINavigationController::loadView() {
  Ref<UIView> container = make<UILayoutContainerView>(phoneScreenBounds(), this);
  navigationBar_ = make<UINavigationBar>();
  container->addSubview(navigationBar_);
  // Set before the layout below, which finds the container through viewIfLoaded.
  setView(container);
  updateBarItems();
  if (UIViewController* top = topViewController()) container->insertSubviewAtIndex(top->view(), 0);
  layoutChildViews();
}

std::vector<UIViewController*> UINavigationController::childrenShown() const {
  if (UIViewController* top = topViewController()) return {top};
  return {};
}

// The bar stands below the status bar (the safe area's top from iOS 11); the top controller's view
// fills what is left below the bar, down to the safe area's bottom. The navigation controller's
// view is taken to fill the screen, as every one does here (the root, a tab, a full-screen
// presentation).
void UINavigationController::layoutChildViews() {
  UIView* container = viewIfLoaded();
  if (!container) return;
  const CGRect bounds = container->bounds();
  const UIEdgeInsets bars = uikit_layout::systemBarInsets();
  // With a top inset of 20, a bar height of 44, no bottom inset and a container 568 high, the bar
  // would start at 20 and the content at 64, with 504 left for it.
  navigationBar_->setFrame(CGRectMake(0, bars.top, bounds.width(), UINavigationBar::height));
  const CGFloat contentTop = bars.top + UINavigationBar::height;
  if (UIViewController* top = topViewController())
    if (UIView* view = top->viewIfLoaded(); view && view->superview() == container)
      view->setFrame(CGRectMake(0, contentTop, bounds.width(),
                                std::max<CGFloat>(0, bounds.height() - contentTop - bars.bottom)));
}
