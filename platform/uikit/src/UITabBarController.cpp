/*
 * Keeps a set of child controllers and shows the selected one over the whole container. Both ways
 * of changing the selection end in select, which records it, swaps the views and starts the
 * appearance transitions. Before the view is loaded only selected_ changes, and loadView later
 * shows that controller.
 */
#include "uikit/UITabBarController.h"

#include <algorithm>

#include "ControllerSupport.h"
#include "dispatch/MainLoop.h"
#include "uikit/UIWindow.h"

OBJC_DEFINE_CLASS(UITabBarController, "UITabBarController", UIViewController,
                  objc::method<&UITabBarController::loadView>("loadView"))

void UITabBarController::setViewControllers(std::vector<Ref<UIViewController>> controllers) {
  dispatch::assertMainThread("-[UITabBarController setViewControllers:]");
  // Keeps the old selection alive while it is taken off its parent.
  RefPtr<UIViewController> previous = selected_;
  // A copy, because removing children changes the list that would otherwise be walked.
  const std::vector<Ref<UIViewController>> old = viewControllers();
  for (const Ref<UIViewController>& controller : old) controller->removeFromParentViewController();
  for (const Ref<UIViewController>& controller : controllers) addChildViewController(controller);
  UIViewController* next = nullptr;
  // The first tab is the default; the loop below prefers the previous selection if it is in the
  // new list too. Going from A, B with B selected to C, B keeps B.
  if (!controllers.empty()) next = controllers.front().get();
  for (const Ref<UIViewController>& controller : controllers)
    if (controller.get() == previous.get()) next = controller.get();
  select(next, previous.get());
}

void UITabBarController::setSelectedViewController(UIViewController* controller) {
  dispatch::assertMainThread("-[UITabBarController setSelectedViewController:]");
  if (!controller || controller->parentViewController() != this || controller == selected_.get())
    return;
  // Held here because select overwrites selected_ before it uses the previous controller.
  RefPtr<UIViewController> previous = selected_;
  select(controller, previous.get());
}

std::optional<size_t> UITabBarController::selectedIndex() const {
  const auto& tabs = viewControllers();
  auto it = std::find_if(tabs.begin(), tabs.end(), [&](const Ref<UIViewController>& c) {
    return c.get() == selected_.get();
  });
  // With nothing selected no tab matches, so the result is empty.
  if (it == tabs.end()) return std::nullopt;
  return static_cast<size_t>(it - tabs.begin());
}

void UITabBarController::setSelectedIndex(size_t index) {
  // An index past the last tab is ignored.
  if (index < viewControllers().size()) setSelectedViewController(viewControllers()[index].get());
}

void UITabBarController::select(UIViewController* controller, UIViewController* previous) {
  selected_ = controller;
  // An unchanged selection needs no transition, and its view stays where it is.
  if (!isViewLoaded() || controller == previous) return;
  if (controller) controller->view();  // loaded before its appearance callbacks
  std::vector<Ref<UIViewController>> transitions;
  if (previous) {
    if (isShown()) {
      previous->beginAppearanceTransition(false, false);
      transitions.emplace_back(*previous);
    }
    // Only a view still inside this container is taken out.
    if (UIView* view = previous->viewIfLoaded(); view && view->superview() == viewIfLoaded())
      view->removeFromSuperview();
  }
  if (controller) {
    if (isShown()) {
      controller->beginAppearanceTransition(true, false);
      transitions.emplace_back(*controller);
    }
    viewIfLoaded()->insertSubviewAtIndex(controller->view(), 0);
    layoutChildViews();
  }
  if (!transitions.empty()) uikit_detail::endAppearanceTransitionsLater(std::move(transitions));
}

void UITabBarController::loadView() {
  Ref<UIView> container = make<UILayoutContainerView>(phoneScreenBounds(), this);
  // Set before layoutChildViews, which looks the container up through viewIfLoaded.
  setView(container);
  if (selected_) {
    container->addSubview(selected_->view());
    layoutChildViews();
  }
}

std::vector<UIViewController*> UITabBarController::childrenShown() const {
  if (selected_) return {selected_.get()};
  return {};
}

void UITabBarController::layoutChildViews() {
  UIView* container = viewIfLoaded();
  if (!container || !selected_) return;
  // The superview check leaves the frame of a view hosted elsewhere untouched.
  if (UIView* view = selected_->viewIfLoaded(); view && view->superview() == container)
    view->setFrame(container->bounds());
}
