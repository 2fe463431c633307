#include "substrate/substrate.h"

void MSHookMessageEx(Class cls, SEL sel, IMP replacement, IMP* result) {
  Method answering = class_getInstanceMethod(cls, sel);
  if (!answering || !replacement) return;
  const char* types = method_getTypeEncoding(answering);
  // The slot is written before the replacement goes in, so the replacement never sees it empty.
  if (result) *result = method_getImplementation(answering);
  // Its own method is replaced in place; an inherited one gets an override on this class alone.
  if (!class_addMethod(cls, sel, replacement, types))
    class_replaceMethod(cls, sel, replacement, types);
}
