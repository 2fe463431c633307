/*
 * Defines the runtime classes for timing functions, animations and transitions, and makes a timing
 * function from its name.
 */
#include "uikit/CATransition.h"

OBJC_DEFINE_CLASS(CAMediaTimingFunction, "CAMediaTimingFunction", NSObject)
OBJC_DEFINE_CLASS(CAAnimation, "CAAnimation", NSObject)
OBJC_DEFINE_CLASS(CATransition, "CATransition", CAAnimation)

Ref<CAMediaTimingFunction> CAMediaTimingFunction::functionWithName(std::string name) {
  return make<CAMediaTimingFunction>(std::move(name));
}
