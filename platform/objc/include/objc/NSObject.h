#pragma once
// The root class. Every object that can receive a message derives from NSObject; it carries its
// runtime class (`isa`) and an atomic reference count. Create objects with make<T>() and hold them
// with Ref / RefPtr / WeakRef (objc/Ref.h).

#include <atomic>
#include <cstdint>
#include <string>
#include <utility>

#include "objc/ClassDef.h"
#include "objc/detail/Class.h"
#include "objc/runtime.h"

class NSObject {
  OBJC_CLASS_DECL

  NSObject(const NSObject&) = delete;
  NSObject& operator=(const NSObject&) = delete;
  virtual ~NSObject();

  Class isa() const { return isa_; }

  // `init` by message answers the receiver; subclasses that initialise by message override it.
  RefPtr<NSObject> init();
  bool isKindOfClass(Class cls);    // the class or a subclass
  bool isMemberOfClass(Class cls);  // exactly the class
  // Answered from the dispatch cache without a lock, as a send looks its method up (inline: the
  // platform's tables and controls ask it on every reload and layout).
  bool respondsToSelector(SEL sel) { return sel && objc::detail::responds(isa_, sel); }
  // "<ClassName: 0x…>", as the platform prints objects in messages such as its warnings.
  std::string debugDescription() const;

  long retainCount() const { return refs_.load(std::memory_order_relaxed); }

  // Public so that make<NSObject>() works; objects are created with make<T>() only.
  NSObject();

 private:
  friend void objc::retain(const NSObject*);
  friend void objc::release(const NSObject*);
  friend objc::WeakControl* objc::weakControlFor(const NSObject*);
  friend NSObject* objc::lockWeak(objc::WeakControl*);

  Class isa_;
  mutable std::atomic<long> refs_{1};
  mutable std::atomic<objc::WeakControl*> weak_{nullptr};  // created by the first weak reference
};
