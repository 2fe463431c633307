#pragma once
// The topmost visible view controller, for the code that presents the tweak's sheets and screens.
// Known to the runtime as _TtC14VextorAppDylib5TopVC: hook code creates one by name, sends it
// `getTopVC` once and lets it go. Stateless; main thread only.

#include "objc/NSObject.h"

class UIViewController;

namespace vextor {

class TopVC : public NSObject {
  OBJC_CLASS_DECL
  // The topmost visible controller from the key window's root, or null (nothing to present on).
  RefPtr<UIViewController> getTopVC();
};

// Creates a TopVC by its runtime name and asks it by message, as the hooks do.
RefPtr<UIViewController> findTopViewController();

}  // namespace vextor
