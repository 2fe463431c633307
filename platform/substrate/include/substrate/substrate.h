#pragma once
// Method hooking.

#include "objc/runtime.h"

// From this call on, instances of `cls` answer `sel` with `replacement`, and `*result` holds the
// implementation they answered with before: the class's own, or the one it inherited (the
// superclass itself is left unchanged). Hooking a method again chains: the second call's slot
// holds the first replacement. When `cls` is null or does not answer `sel`, nothing is installed
// and `*result` is left as it was (empty, for a fresh slot). `result` may be null.
//
// Threading: call while libraries load, before the hooked messages are sent; it takes the
// runtime's lock.
void MSHookMessageEx(Class cls, SEL sel, IMP replacement, IMP* result);
