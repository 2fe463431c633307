/*
 * Defines the class under its runtime name, with NSObject as parent.
 */
#include "foundation/NSCoder.h"

OBJC_DEFINE_CLASS(NSCoder, "NSCoder", NSObject)
