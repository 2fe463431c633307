#pragma once
// Shared by the view controllers. Internal to the library.

#include <vector>

#include "objc/Closure.h"
#include "objc/Ref.h"
#include "uikit/UIView.h"

class UIViewController;

// The view of a container controller: laying it out sets the frames of the children's views, so
// that they follow the container's size.
class UILayoutContainerView : public UIView {
  OBJC_CLASS_DECL
  UILayoutContainerView() = default;
  UILayoutContainerView(CGRect frame, UIViewController* owner);
  void layoutSubviews();

 private:
  WeakRef<UIViewController> owner_;  // the controller holds its view, not the other way round
};

namespace uikit_detail {

// Ends the appearance transitions of `controllers`, in order, on a later turn of the main run
// loop, then runs `then`. The controllers are held until then.
void endAppearanceTransitionsLater(std::vector<Ref<UIViewController>> controllers,
                                   Closure<void()> then = nullptr);

// Stops the process with a programming error's message, as the device raises an exception.
[[noreturn]] void programmingError(const std::string& message);

}  // namespace uikit_detail
