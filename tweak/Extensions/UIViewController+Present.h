#pragma once
// Presenting and dismissing the tweak's alerts, sheets and screens: by message, as the app's own
// code does, so that the app's overrides and other hooks of
// presentViewController:animated:completion: and dismissViewControllerAnimated:completion: see it.

class NSObject;
class UIViewController;

namespace vextor {

// `presenter` presents `controller`, animated, with no completion. Main thread.
void presentAnimated(NSObject* presenter, UIViewController* controller);

// `controller` dismisses what it presents (or is passed on to its presenter), animated, with no
// completion. Main thread.
void dismissAnimated(NSObject* controller);

}  // namespace vextor
