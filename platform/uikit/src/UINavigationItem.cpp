/*
 * Registers UINavigationItem with the runtime as a subclass of NSObject.
 */
#include "uikit/UINavigationItem.h"

#include "uikit/UIBarButtonItem.h"

OBJC_DEFINE_CLASS(UINavigationItem, "UINavigationItem", NSObject)
