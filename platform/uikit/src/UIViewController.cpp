/*
 * Runs a controller's life: loading its view on demand, passing appearance changes to its
 * children, and presenting or dismissing other controllers. Parents own their children and a
 * presenter owns what it presents; the pointers back are plain and are cleared when a link ends.
 * An appearance change has two halves: begin sends the will-message, and end sends the
 * did-message. Present and dismiss begin the change themselves and hand the second half, with the
 * caller's completion, to endAppearanceTransitionsLater.
 */
#include "uikit/UIViewController.h"

#include <algorithm>

#include "ControllerSupport.h"
#include "LayoutEngine.h"
#include "dispatch/MainLoop.h"
#include "foundation/NSLog.h"
#include "foundation/NSString.h"
#include "objc/message.h"
#include "uikit/UIApplication.h"
#include "uikit/UINavigationController.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UITabBarController.h"
#include "uikit/UIWindow.h"

OBJC_DEFINE_CLASS(
    UIViewController, "UIViewController", UIResponder,
    objc::method<&UIViewController::initWithNibName>("initWithNibName:bundle:"),
    objc::method<&UIViewController::initWithCoder>("initWithCoder:"),
    objc::method<&UIViewController::view>("view"),
    objc::method<&UIViewController::isViewLoaded>("isViewLoaded"),
    objc::method<&UIViewController::loadView>("loadView"),
    objc::method<&UIViewController::viewDidLoad>("viewDidLoad"),
    objc::method<&UIViewController::viewWillAppear>("viewWillAppear:"),
    objc::method<&UIViewController::viewDidAppear>("viewDidAppear:"),
    objc::method<&UIViewController::viewWillDisappear>("viewWillDisappear:"),
    objc::method<&UIViewController::viewDidDisappear>("viewDidDisappear:"),
    objc::method<&UIViewController::preferredStatusBarStyle>("preferredStatusBarStyle"),
    objc::method<&UIViewController::presentByMessage>("presentViewController:animated:completion:"),
    objc::method<&UIViewController::dismissByMessage>("dismissViewControllerAnimated:completion:"))

UIViewController::~UIViewController() {
  // A child held elsewhere may outlive its parent, and its plain parent pointer must not dangle.
  for (const Ref<UIViewController>& child : children_) child->parent_ = nullptr;
  // Views are left alone: the window holding them may be the one being destroyed. As on the
  // device, a presented controller's view stays where it is when its presenter goes.
  if (presented_) presented_->presenting_ = nullptr;
}

RefPtr<UIViewController> UIViewController::initWithNibName(NSString*, NSObject*) {
  return this;
}

RefPtr<UIViewController> UIViewController::initWithCoder(NSObject*) {
  return this;
}

// Loads the view on first use. The view is in place before viewDidLoad is sent, so a call to
// view() from there returns it and does not start loading again.
UIView* UIViewController::view() {
  dispatch::assertMainThread("-[UIViewController view]");
  if (!view_) {
    Ref<UIViewController> keep(*this);  // viewDidLoad may drop the last outside reference
    msgSend(this, sel<"loadView">());
    if (!view_) setView(make<UIView>(phoneScreenBounds()).get());  // an override that set none
    msgSend(this, sel<"viewDidLoad">());
  }
  return view_.get();
}

// Passing null drops the view, and the next call to view() loads a new one.
void UIViewController::setView(UIView* view) {
  if (view == view_.get()) return;
  RefPtr<UIView> old = std::exchange(view_, view);
  // A controller's view has the margins of a root view; layout takes the change up.
  for (UIView* v : {old.get(), view}) {
    if (!v) continue;
    // True for the incoming view and false for the outgoing one, which thereby loses its root view
    // margins.
    v->viewControllerRoot_ = v == view;
    if (uikit_layout::LayoutEngine* engine = uikit_layout::engineOf(v)) engine->viewChanged(v);
  }
}

void UIViewController::loadView() {
  setView(make<UIView>(phoneScreenBounds()).get());
}

// Records the direction, sends the will-message to this controller and then does the same for its
// children. A call for a state the controller is already in does nothing, so neither it nor its
// children get a second will-message.
void UIViewController::beginAppearanceTransition(bool appearing, bool animated) {
  Ref<UIViewController> keep(*this);
  if (appearing) {
    if (isShown()) return;
    appearance_ = Appearance::appearing;
    // Kept because the did-message sent by endAppearanceTransition has to carry the same animated
    // value.
    appearanceAnimated_ = animated;
    msgSend(this, sel<"viewWillAppear:">(), animated);
  } else {
    if (!isShown()) return;
    appearance_ = Appearance::disappearing;
    appearanceAnimated_ = animated;
    msgSend(this, sel<"viewWillDisappear:">(), animated);
  }
  for (UIViewController* child : childrenShown())
    child->beginAppearanceTransition(appearing, animated);
  // Catches presentations made before there was a window to hold them.
  if (appearing) showDetachedPresentations();
}

// Puts the views of the whole chain of presented controllers into a window, nearest first, so each
// later one lies above its presenter. The window is that of this controller's view, or else the
// key window. With neither, nothing happens until a later call.
void UIViewController::showDetachedPresentations() {
  UIWindow* window = view_ ? view_->window() : nullptr;
  if (!window) window = UIApplication::sharedApplication()->keyWindow();
  if (!window) return;
  for (UIViewController* c = presented_.get(); c; c = c->presented_.get()) {
    UIView* view = c->view();
    // Already placed, so neither its frame nor its position among the subviews is touched.
    if (view->superview()) continue;
    view->setFrame(window->bounds());
    window->addSubview(view);
  }
}

// Finishes whichever transition is current. If a disappearance begins before an appearance has
// ended, the first end call sends viewDidDisappear: and the second finds nothing to finish;
// viewDidAppear: is not sent.
void UIViewController::endAppearanceTransition() {
  Ref<UIViewController> keep(*this);
  if (appearance_ == Appearance::appearing) {
    // The state changes before the message, so a nested end call from a callback returns without
    // repeating it.
    appearance_ = Appearance::appeared;
    if (view_) view_->layoutIfNeeded();  // laid out before it appears, as on the device
    msgSend(this, sel<"viewDidAppear:">(), appearanceAnimated_);
  } else if (appearance_ == Appearance::disappearing) {
    appearance_ = Appearance::disappeared;
    msgSend(this, sel<"viewDidDisappear:">(), appearanceAnimated_);
  } else {
    return;  // ended already, or superseded by the opposite transition
  }
  for (UIViewController* child : childrenShown()) child->endAppearanceTransition();
}

void UIViewController::setTitle(std::optional<std::string> title) {
  // Comes first because the next line moves the string out of title.
  navigationItem()->setTitle(title);
  title_ = std::move(title);
}

UINavigationItem* UIViewController::navigationItem() {
  if (!navigationItem_) {
    navigationItem_ = make<UINavigationItem>();
    // Picks up a title set earlier, so the order of the two calls does not matter.
    navigationItem_->setTitle(title_);
  }
  return navigationItem_.get();
}

// Changes only the links between controllers: no view is moved and no appearance message is sent.
// A child of another parent is taken from it first.
void UIViewController::addChildViewController(UIViewController* child) {
  dispatch::assertMainThread("-[UIViewController addChildViewController:]");
  if (!child || child == this || child->parent_ == this) return;
  // The old parent's list may hold the last reference, which the removal would release.
  Ref<UIViewController> keep(*child);
  child->removeFromParentViewController();
  children_.push_back(keep);
  child->parent_ = this;
}

void UIViewController::removeFromParentViewController() {
  dispatch::assertMainThread("-[UIViewController removeFromParentViewController]");
  if (!parent_) return;
  Ref<UIViewController> keep(*this);
  auto& siblings = parent_->children_;
  siblings.erase(std::find_if(siblings.begin(), siblings.end(),
                              [&](const Ref<UIViewController>& c) { return c.get() == this; }));
  parent_ = nullptr;
}

// Finds the nearest enclosing navigation controller, subclasses included. The search starts at the
// parent, so a navigation controller does not find itself.
UINavigationController* UIViewController::navigationController() const {
  for (UIViewController* c = parent_; c; c = c->parent_)
    if (c->isKindOfClass(UINavigationController::class_()))
      return static_cast<UINavigationController*>(c);
  return nullptr;
}

UITabBarController* UIViewController::tabBarController() const {
  for (UIViewController* c = parent_; c; c = c->parent_)
    if (c->isKindOfClass(UITabBarController::class_())) return static_cast<UITabBarController*>(c);
  return nullptr;
}

// Here every child counts as shown. The appearance calls loop over this separate list, so a
// callback that adds or removes children does not upset the iteration.
std::vector<UIViewController*> UIViewController::childrenShown() const {
  std::vector<UIViewController*> shown;
  for (const Ref<UIViewController>& child : children_) shown.push_back(child.get());
  return shown;
}

// All checks come before any state changes. The two controllers are then linked, the view is
// loaded, the appearance begins and the view goes into the window, in that order.
void UIViewController::presentViewController(UIViewController* controller, bool animated,
                                             Closure<void()> completion) {
  dispatch::assertMainThread("-[UIViewController presentViewController:animated:completion:]");
  if (!controller)
    uikit_detail::programmingError(
        "Application tried to present a nil modal view controller on target " + debugDescription() +
        ".");
  if (controller->presenting_)
    uikit_detail::programmingError(
        "Application tried to present modally a view controller " + controller->debugDescription() +
        " that is already being presented by " + controller->presenting_->debugDescription() + ".");
  if (controller->parent_ || controller == this)
    uikit_detail::programmingError("Application tried to present modally an active controller " +
                                   controller->debugDescription() + ".");
  if (presented_) {
    NSLog("Warning: Attempt to present %s on %s which is already presenting %s",
          controller->debugDescription().c_str(), debugDescription().c_str(),
          presented_->debugDescription().c_str());
    return;  // the completion is dropped unrun, as on the device
  }
  Ref<UIViewController> presented(*controller);
  presented_ = presented;
  // Set before the view loads, so presentingViewController() already answers inside viewDidLoad.
  controller->presenting_ = this;
  controller->presentationAnimated_ = animated;

  controller->view();  // loads it: viewDidLoad comes first
  controller->beginAppearanceTransition(true, animated);
  // If there is no window yet, the view stays detached until this controller begins to appear.
  showDetachedPresentations();
  uikit_detail::endAppearanceTransitionsLater({presented}, std::move(completion));
}

void UIViewController::dismissViewControllerAnimated(bool animated, Closure<void()> completion) {
  dispatch::assertMainThread("-[UIViewController dismissViewControllerAnimated:completion:]");
  // A controller that presents something dismisses that; otherwise the request goes to its own
  // presenter. If A presents B and B presents C, dismissing on B or on C removes C, and dismissing
  // on A removes both B and C.
  UIViewController* presenter = presented_ ? this : presentingViewController();
  if (!presenter) return;  // nothing to dismiss: the completion does not run
  presenter->dismissPresented(animated, std::move(completion));
}

// Takes down everything above this controller, topmost first. With A presenting B and B presenting
// C, a call on A collects B, C, then handles C before B.
void UIViewController::dismissPresented(bool animated, Closure<void()> completion) {
  Ref<UIViewController> keep(*this);
  // The counted references keep the controllers alive once the links that own them are cleared
  // below.
  std::vector<Ref<UIViewController>> chain;  // bottom first
  for (UIViewController* c = presented_.get(); c; c = c->presented_.get()) chain.emplace_back(*c);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    UIViewController* controller = it->get();
    controller->beginAppearanceTransition(false, animated);
    // Uses viewIfLoaded so that a dismissal does not load a view just to remove it.
    if (UIView* view = controller->viewIfLoaded()) view->removeFromSuperview();
  }
  // The links are cut only after the loop above, so viewWillDisappear: can still ask who presented
  // the controller.
  for (const Ref<UIViewController>& controller : chain) {
    controller->presenting_ = nullptr;
    controller->presented_ = nullptr;
  }
  presented_ = nullptr;
  std::reverse(chain.begin(), chain.end());  // the did-callbacks go top first, as the will ones
  uikit_detail::endAppearanceTransitionsLater(std::move(chain), std::move(completion));
}

// Looks through the parents too: a child inside a presented container gets the container's
// presenter.
UIViewController* UIViewController::presentingViewController() const {
  for (const UIViewController* c = this; c; c = c->parent_)
    if (c->presenting_) return c->presenting_;
  return nullptr;
}

void UIViewController::presentByMessage(UIViewController* controller, bool animated,
                                        NSObject* completion) {
  // Only a nil completion is accepted, as an object arriving by message is not a Closure that
  // could be run.
  if (completion)
    uikit_detail::programmingError("a completion cannot be sent by message here; pass nil");
  presentViewController(controller, animated);
}

void UIViewController::dismissByMessage(bool animated, NSObject* completion) {
  if (completion)
    uikit_detail::programmingError("a completion cannot be sent by message here; pass nil");
  dismissViewControllerAnimated(animated);
}
