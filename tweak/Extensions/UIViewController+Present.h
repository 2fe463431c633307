#pragma once
// Presenting the tweak's alerts, sheets and screens: by message, as the app's own code presents, so
// that the app's overrides and other hooks of presentViewController:animated:completion: see it.

class NSObject;
class UIViewController;

namespace vextor {

// `presenter` presents `controller`, animated, with no completion. Main thread.
void presentAnimated(NSObject* presenter, UIViewController* controller);

}  // namespace vextor
