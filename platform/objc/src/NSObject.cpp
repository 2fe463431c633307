// The root class, reference counting and zeroing weak references.

#include "objc/NSObject.h"

#include <cassert>
#include <cstdio>
#include <mutex>

#include "objc/message.h"

namespace objc {

// One per object that has ever been weakly referenced. `object` is cleared, under `lock`, before
// the object is destroyed; a weak reference takes a strong one only under the same lock and only
// while the count is above zero, so it never revives an object that is being destroyed.
struct WeakControl {
  std::mutex lock;
  NSObject* object;              // guarded by lock
  std::atomic<long> references;  // weak references plus one for the live object
};

thread_local objc_class* pendingClass = nullptr;

void setPendingClass(objc_class* cls) {
  pendingClass = cls;
}

void retain(const NSObject* object) {
  if (object) object->refs_.fetch_add(1, std::memory_order_relaxed);
}

void release(const NSObject* object) {
  if (!object || object->refs_.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
  if (WeakControl* control = object->weak_.load(std::memory_order_acquire)) {
    {
      std::lock_guard guard(control->lock);
      control->object = nullptr;
    }
    releaseWeakControl(control);
  }
  delete object;
}

WeakControl* weakControlFor(const NSObject* object) {
  // An object being destroyed (a destructor that hands out `this`) gets a reference that is
  // already cleared; installing one now would outlive the object's own clean-up.
  if (object->refs_.load(std::memory_order_acquire) == 0) return new WeakControl{{}, nullptr, {1}};
  WeakControl* control = object->weak_.load(std::memory_order_acquire);
  if (!control) {
    auto* fresh = new WeakControl{{}, const_cast<NSObject*>(object), {1}};
    if (object->weak_.compare_exchange_strong(control, fresh, std::memory_order_acq_rel))
      control = fresh;
    else
      delete fresh;  // another thread installed one first; `control` now holds it
  }
  retainWeakControl(control);
  return control;
}

void retainWeakControl(WeakControl* control) {
  control->references.fetch_add(1, std::memory_order_relaxed);
}

void releaseWeakControl(WeakControl* control) {
  if (control->references.fetch_sub(1, std::memory_order_acq_rel) == 1) delete control;
}

NSObject* lockWeak(WeakControl* control) {
  std::lock_guard guard(control->lock);
  NSObject* object = control->object;
  if (!object) return nullptr;
  long count = object->refs_.load(std::memory_order_relaxed);
  while (count > 0 &&
         !object->refs_.compare_exchange_weak(count, count + 1, std::memory_order_acq_rel)) {
  }
  return count > 0 ? object : nullptr;
}

}  // namespace objc

NSObject::NSObject() : isa_(std::exchange(objc::pendingClass, nullptr)) {
  // Created with make<T>() only, which names the class first.
  assert(isa_ && "create runtime objects with make<T>()");
}

NSObject::~NSObject() = default;

RefPtr<NSObject> NSObject::init() {
  return this;
}

bool NSObject::isKindOfClass(Class cls) {
  for (Class c = isa_; c; c = class_getSuperclass(c))
    if (c == cls) return cls != nullptr;
  return false;
}

bool NSObject::isMemberOfClass(Class cls) {
  return cls && isa_ == cls;
}

std::string NSObject::debugDescription() const {
  char text[256];
  std::snprintf(text, sizeof text, "<%s: %p>", class_getName(isa_), static_cast<const void*>(this));
  return text;
}

Class NSObject::class_() {
  static const Class cls =
      objc::defineClass("NSObject", nullptr, objc::creatorFor<NSObject>(),
                        {objc::method<&NSObject::init>("init"),
                         objc::method<&NSObject::isKindOfClass>("isKindOfClass:"),
                         objc::method<&NSObject::isMemberOfClass>("isMemberOfClass:"),
                         objc::method<&NSObject::respondsToSelector>("respondsToSelector:")});
  return cls;
}
[[maybe_unused]] static const Class objcRegistration_NSObject = NSObject::class_();
