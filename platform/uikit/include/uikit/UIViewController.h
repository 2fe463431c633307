#pragma once
// View controllers: a view made on first use, appearance callbacks, presentation and containment.
//
// Sent by message, so that subclasses and hooks see them:
// - `loadView`, then `viewDidLoad`, once, on the first access of `view`. The default loadView
//   makes a plain view the size of the screen.
// - `viewWillAppear:`, `viewDidAppear:`, `viewWillDisappear:`, `viewDidDisappear:` as the view
//   comes on screen and leaves it; the view is laid out (layoutIfNeeded) just before
//   `viewDidAppear:`. Containers forward them to the children they show, whether or
//   not an override calls the base class.
//
// Presentation rules kept from the device:
// - A controller presents one controller at a time. Asked to present while it is presenting, it
//   logs "Warning: Attempt to present <X: 0x…> on <Y: 0x…> which is already presenting
//   <Z: 0x…>", shows nothing and never runs that call's completion.
// - Presenting nil, a controller that is already presented or a child of a container is a
//   programming error: the process stops with the platform's message.
// - The presented controller's view goes on top of the presenter's window, or the key window
//   when the presenter's view is in none; with neither (a presentation from the viewDidLoad of a
//   controller still being put on screen at launch), it goes there once the presenter appears.
// - `dismissViewControllerAnimated:completion:` sent to a presenter dismisses what it presents,
//   together with everything presented from that in turn; sent to a presented controller, or to
//   a child inside one, it is passed on to the presenter. With nothing to dismiss nothing happens
//   and the completion does not run.
//
// Timing, the same whether animated or not: presenting and dismissing change
// presentedViewController, presentingViewController and the window's views at once and send
// viewWillAppear: / viewWillDisappear: at once; the transition ends on a later turn of the main
// run loop, which sends viewDidAppear: / viewDidDisappear: and then runs the completion. So a
// presentation's completion runs after the presented controller's viewDidAppear:, and the
// presenter is free to present again as soon as a dismissal has begun.
//
// The presenter's own appearance callbacks are not sent, as for the sheets and alerts of the
// device; and the controller asked to present is the presenter (the stand-in does not pass the
// presentation up to a container).
//
// Completions are C++ closures and cannot travel through a message: the message forms
// `presentViewController:animated:completion:` and `dismissViewControllerAnimated:completion:`
// are registered for code that sends them and for hooks, and take nil as the completion.
//
// Threading: main thread only (asserted in debug builds).

#include <optional>
#include <string>
#include <vector>

#include "foundation/NSString.h"
#include "objc/Closure.h"
#include "objc/NSObject.h"
#include "objc/Ref.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UIView.h"

class UINavigationController;
class UITabBarController;

// The look of the status bar's content (the platform's values).
enum UIStatusBarStyle : long long {
  UIStatusBarStyleDefault = 0,
  UIStatusBarStyleLightContent = 1,  // for dark backgrounds
  UIStatusBarStyleDarkContent = 3,
};

class UIViewController : public UIResponder {
  OBJC_CLASS_DECL
  UIViewController() = default;
  ~UIViewController() override;

  // initWithNibName:bundle: and initWithCoder:, for subclasses that override them and call the
  // base class. The stand-in has no nibs and no archives: both answer the receiver as it is.
  RefPtr<UIViewController> initWithNibName(NSString* nibName, NSObject* bundle);
  RefPtr<UIViewController> initWithCoder(NSObject* coder);

  // The view, loaded on first access (see above); held by the controller.
  UIView* view();
  UIView* viewIfLoaded() const { return view_.get(); }
  bool isViewLoaded() const { return view_ != nullptr; }
  // Replaces the view; a view set before the first access counts as loaded (no viewDidLoad).
  void setView(UIView* view);

  // Overridable, sent by message. The base implementations do nothing but make the view.
  void loadView();
  void viewDidLoad() {}
  void viewWillAppear(bool /*animated*/) {}
  void viewDidAppear(bool /*animated*/) {}
  void viewWillDisappear(bool /*animated*/) {}
  void viewDidDisappear(bool /*animated*/) {}
  // Overridable, sent by message: the status bar look the controller wants while it is shown.
  // UIStatusBarStyleDefault here.
  UIStatusBarStyle preferredStatusBarStyle() const { return UIStatusBarStyleDefault; }

  // Sends viewWillAppear: (appearing) or viewWillDisappear: and forwards to the children shown;
  // endAppearanceTransition sends the matching did-callback. Each callback is sent once per change:
  // asking again for the state under way does nothing.
  void beginAppearanceTransition(bool appearing, bool animated);
  void endAppearanceTransition();
  // Whether the view is on screen or on its way there (viewWillAppear: sent, viewWillDisappear:
  // not since).
  bool isShown() const {
    return appearance_ == Appearance::appearing || appearance_ == Appearance::appeared;
  }

  // Empty by default; setting it also sets the navigation item's title.
  const std::optional<std::string>& title() const { return title_; }
  void setTitle(std::optional<std::string> title);
  // Made on first use; held by the controller.
  UINavigationItem* navigationItem();

  // Containment. A parent holds its children; a child does not hold its parent.
  UIViewController* parentViewController() const { return parent_; }
  const std::vector<Ref<UIViewController>>& childViewControllers() const { return children_; }
  void addChildViewController(UIViewController* child);  // from any other parent
  void removeFromParentViewController();
  // The nearest navigation (tab bar) controller among the parents; null when there is none.
  UINavigationController* navigationController() const;
  UITabBarController* tabBarController() const;

  // Presentation (see the rules above). The presenter holds what it presents.
  void presentViewController(UIViewController* controller, bool animated,
                             Closure<void()> completion = nullptr);
  void dismissViewControllerAnimated(bool animated, Closure<void()> completion = nullptr);
  // What this controller presents; null when nothing.
  UIViewController* presentedViewController() const { return presented_.get(); }
  // The controller that presents this one or, for a child, its nearest presented parent; null
  // when neither is presented.
  UIViewController* presentingViewController() const;
  // Whether the presentation that put this controller up was asked for animated. Nothing is
  // drawn, so this is only recorded, for tests; NO for a controller never presented.
  bool presentationAnimated() const { return presentationAnimated_; }

 protected:
  // The children whose views the controller shows now; the appearance callbacks go to them.
  // By default every child.
  virtual std::vector<UIViewController*> childrenShown() const;
  // Sets the frames of the children's views when the controller's view is laid out (containers).
  virtual void layoutChildViews() {}
  friend class UILayoutContainerView;

 private:
  enum class Appearance { disappeared, appearing, appeared, disappearing };

  // The message forms, whose completion must be nil.
  void presentByMessage(UIViewController* controller, bool animated, NSObject* completion);
  void dismissByMessage(bool animated, NSObject* completion);
  void dismissPresented(bool animated, Closure<void()> completion);
  // Puts the views of what this controller presents, and what that presents in turn, into the
  // window where they are in none yet.
  void showDetachedPresentations();

  RefPtr<UIView> view_;
  std::optional<std::string> title_;
  RefPtr<UINavigationItem> navigationItem_;
  UIViewController* parent_ = nullptr;  // cleared by the parent when it lets go
  std::vector<Ref<UIViewController>> children_;
  RefPtr<UIViewController> presented_;
  UIViewController* presenting_ = nullptr;  // cleared by the presenter at dismissal or its end
  Appearance appearance_ = Appearance::disappeared;
  bool appearanceAnimated_ = false;
  bool presentationAnimated_ = false;
};
