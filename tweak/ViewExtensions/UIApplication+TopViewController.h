#pragma once
// Finding the topmost visible view controller: from a controller, follow navigation controllers to
// their visible controller, tab bar controllers to their selected controller and presented
// controllers to the last one. Main thread only; nothing is cached between calls.

#include "objc/Ref.h"

class UIViewController;

namespace vextor {

// The controller the walk ends on, starting at `controller`; null for a null start, and for a
// navigation controller without a visible controller.
RefPtr<UIViewController> topViewController(UIViewController* controller);
// The same walk from the shared application's key window's root controller, read now.
RefPtr<UIViewController> topViewController();

}  // namespace vextor
