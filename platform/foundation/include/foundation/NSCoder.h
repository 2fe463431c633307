#pragma once
// An archive being read: what initWithCoder: is given. The stand-in has no archives (no stored
// interface descriptions), so a coder holds and decodes nothing; it exists so that code that
// builds objects from an archive can be called, and can refuse.

#include "objc/NSObject.h"

class NSCoder : public NSObject {
  OBJC_CLASS_DECL
  NSCoder() = default;
};
