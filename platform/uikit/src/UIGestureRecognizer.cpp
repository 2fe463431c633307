#include "uikit/UIGestureRecognizer.h"

OBJC_DEFINE_CLASS(UIGestureRecognizer, "UIGestureRecognizer", NSObject)
