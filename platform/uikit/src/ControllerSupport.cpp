/*
 * Gives view controllers a container view that hands its layout to its owner, a deferred end to
 * appearance transitions, and a fatal stop for programming errors.
 */
#include "ControllerSupport.h"

#include <cstdio>
#include <cstdlib>

#include "dispatch/dispatch.h"
#include "uikit/UIViewController.h"

OBJC_DEFINE_CLASS(UILayoutContainerView, "UILayoutContainerView", UIView,
                  objc::method<&UILayoutContainerView::layoutSubviews>("layoutSubviews"))

UILayoutContainerView::UILayoutContainerView(CGRect frame, UIViewController* owner)
    : UIView(frame), owner_(owner) {}

void UILayoutContainerView::layoutSubviews() {
  // The view can outlive its controller; layout then does nothing.
  if (RefPtr<UIViewController> owner = owner_.lock()) owner->layoutChildViews();
}

namespace uikit_detail {

void endAppearanceTransitionsLater(std::vector<Ref<UIViewController>> controllers,
                                   Closure<void()> then) {
  dispatch_async(dispatch_get_main_queue(),
                 [controllers = std::move(controllers), then = std::move(then)] {
                   // Every controller's transition ends before the completion runs, so the
                   // completion sees them settled.
                   for (const Ref<UIViewController>& controller : controllers)
                     controller->endAppearanceTransition();
                   if (then) then();
                 });
}

void programmingError(const std::string& message) {
  std::fprintf(stderr, "*** Terminating app due to uncaught exception: %s\n", message.c_str());
  // Abort runs no destructors, but stderr is unbuffered, so the message is already out.
  std::abort();
}

}  // namespace uikit_detail
