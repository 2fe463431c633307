#pragma once
// Small runtime classes for the runtime's own tests.

#include <string>

#include "objc/NSObject.h"
#include "objc/message.h"

class TestAnimal : public NSObject {
  OBJC_CLASS_DECL
  int legs() { return 4; }
  void setName(NSObject* tag) { lastTag = tag; }
  RefPtr<NSObject> tag() { return lastTag; }
  bool isLoud() const { return false; }
  void speak() { ++spoken; }
  RefPtr<NSObject> lastTag;
  int spoken = 0;
};

class TestDog : public TestAnimal {
  OBJC_CLASS_DECL
  bool isLoud() const { return true; }
  long long weight(double factor) { return static_cast<long long>(factor * 10); }
};

// Calls its superclass's `speak` as a method of a subclass does, after counting its own.
class TestPuppy : public TestDog {
  OBJC_CLASS_DECL
  void speak() {
    ++puppySpoken;
    superSend(this, sel<"speak">());
  }
  int puppySpoken = 0;
};

// A subclass that inherits TestPuppy's `speak`: its super-call must still go past TestPuppy.
class TestShowPuppy : public TestPuppy {
  OBJC_CLASS_DECL
};

// The host's Swift classes register under their mangled names.
class TestSwiftCell : public NSObject {
  OBJC_CLASS_DECL
};
