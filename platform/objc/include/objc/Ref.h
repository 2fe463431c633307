#pragma once
// Ownership handles for runtime objects (everything derived from NSObject).
//
//   Ref<T>      a strong reference that is never null (a moved-from Ref may only be destroyed or
//               assigned to).
//   RefPtr<T>   a strong reference that may be null.
//   WeakRef<T>  a zeroing weak reference: lock() gives a RefPtr that is null once the object is
//   gone. make<T>()   creates an object with its runtime class set and hands back the only
//   reference.
//
// A raw T* never owns: it is borrowed for the duration of a call. All three handles may be copied
// and destroyed on any thread; the count is atomic.

#include <cassert>
#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>

class NSObject;
struct objc_class;

namespace objc {
void retain(const NSObject* object);
void release(const NSObject* object);
// The runtime class the next NSObject constructed on this thread takes (see make<T>).
void setPendingClass(objc_class* cls);
}  // namespace objc

template <class T>
class RefPtr;

template <class T>
class Ref {
 public:
  using element_type = T;

  // Takes over a reference the caller already owns (make<T> and the runtime use this).
  static Ref adopt(T* object) { return Ref(object, AdoptTag{}); }

  explicit Ref(T& object) : ptr_(&object) { objc::retain(ptr_); }
  Ref(const Ref& other) : ptr_(other.ptr_) { objc::retain(ptr_); }
  Ref(Ref&& other) noexcept : ptr_(std::exchange(other.ptr_, nullptr)) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : ptr_(other.get()) {
    objc::retain(ptr_);
  }
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(Ref<U>&& other)
  noexcept : ptr_(other.leak()) {}
  ~Ref() {
    if (ptr_) objc::release(ptr_);
  }

  Ref& operator=(Ref other) noexcept {
    std::swap(ptr_, other.ptr_);
    return *this;
  }

  T* get() const { return ptr_; }
  T* operator->() const { return ptr_; }
  T& operator*() const { return *ptr_; }
  // Borrow for a call. Not from a temporary, whose object may go with it: keep the handle.
  operator T*() const& { return ptr_; }
  operator T*() const&& = delete;

  // Gives up ownership without releasing; the caller now owns the reference.
  [[nodiscard]] T* leak() { return std::exchange(ptr_, nullptr); }

 private:
  struct AdoptTag {};
  Ref(T* object, AdoptTag) : ptr_(object) { assert(object); }
  T* ptr_;
};

template <class T>
class RefPtr {
 public:
  using element_type = T;

  static RefPtr adopt(T* object) {
    RefPtr r;
    r.ptr_ = object;
    return r;
  }

  RefPtr() = default;
  RefPtr(std::nullptr_t) {}
  RefPtr(T* object) : ptr_(object) {  // retains: a raw pointer never owns
    if (ptr_) objc::retain(ptr_);
  }
  RefPtr(const RefPtr& other) : RefPtr(other.ptr_) {}
  RefPtr(RefPtr&& other) noexcept : ptr_(std::exchange(other.ptr_, nullptr)) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> RefPtr(const RefPtr<U>& other) : RefPtr(other.get()) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> RefPtr(RefPtr<U>&& other)
  noexcept : ptr_(other.leak()) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> RefPtr(const Ref<U>& other) : RefPtr(other.get()) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> RefPtr(Ref<U>&& other)
  noexcept : ptr_(other.leak()) {}
  ~RefPtr() {
    if (ptr_) objc::release(ptr_);
  }

  RefPtr& operator=(RefPtr other) noexcept {
    std::swap(ptr_, other.ptr_);
    return *this;
  }

  T* get() const { return ptr_; }
  T* operator->() const {
    assert(ptr_);
    return ptr_;
  }
  T& operator*() const {
    assert(ptr_);
    return *ptr_;
  }
  // Borrow for a call. Not from a temporary, whose object may go with it: keep the handle.
  operator T*() const& { return ptr_; }
  operator T*() const&& = delete;
  explicit operator bool() const { return ptr_ != nullptr; }
  bool operator==(std::nullptr_t) const { return ptr_ == nullptr; }
  void reset() { *this = nullptr; }

  // Gives up ownership without releasing; the caller now owns the reference.
  [[nodiscard]] T* leak() { return std::exchange(ptr_, nullptr); }

  // Strong, never-null form; the pointer must not be null.
  Ref<T> ref() const {
    assert(ptr_);
    return Ref<T>(*ptr_);
  }

 private:
  T* ptr_ = nullptr;
};

namespace objc {
// Shared between an object and the weak references to it; see NSObject.cpp.
struct WeakControl;
WeakControl* weakControlFor(const NSObject* object);  // counted for the caller
void retainWeakControl(WeakControl* control);
void releaseWeakControl(WeakControl* control);
NSObject* lockWeak(WeakControl* control);  // a new strong reference, or null once deallocated
}  // namespace objc

template <class T>
class WeakRef {
 public:
  WeakRef() = default;
  WeakRef(T* object) : control_(object ? objc::weakControlFor(object) : nullptr) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> WeakRef(const Ref<U>& object)
      : WeakRef(static_cast<T*>(object.get())) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> WeakRef(const RefPtr<U>& object)
      : WeakRef(static_cast<T*>(object.get())) {}
  WeakRef(const WeakRef& other) : control_(other.control_) {
    if (control_) objc::retainWeakControl(control_);
  }
  WeakRef(WeakRef&& other) noexcept : control_(std::exchange(other.control_, nullptr)) {}
  ~WeakRef() {
    if (control_) objc::releaseWeakControl(control_);
  }
  WeakRef& operator=(WeakRef other) noexcept {
    std::swap(control_, other.control_);
    return *this;
  }

  // A strong reference while the object lives, null after it has been deallocated.
  RefPtr<T> lock() const {
    if (!control_) return nullptr;
    return RefPtr<T>::adopt(static_cast<T*>(objc::lockWeak(control_)));
  }

 private:
  objc::WeakControl* control_ = nullptr;
};

namespace objc {
// Whether T itself, not only a base of it, declares a runtime class (OBJC_CLASS_DECL).
template <class T>
concept DeclaresRuntimeClass = requires {
  &T::objcDeclaresClass_;
}
&&std::is_same_v<decltype(&T::objcDeclaresClass_), void (T::*)() const>;
// Whether T says on purpose that its instances are of its superclass's runtime class
// (OBJC_SHARES_SUPERCLASS_CLASS).
template <class T>
concept SharesSuperclassClass = requires {
  &T::objcSharesSuperclassClass_;
}
&&std::is_same_v<decltype(&T::objcSharesSuperclassClass_), void (T::*)() const>;
// What make<T> accepts: a type that would otherwise silently take its parent's runtime class,
// and with it the parent's methods in place of its own overrides, does not compile.
template <class T>
concept HasRuntimeClass = DeclaresRuntimeClass<T> || SharesSuperclassClass<T>;
}  // namespace objc

// Creates a T whose runtime class is T's (see OBJC_CLASS_DECL); the constructor already sees it,
// so a message the constructor sends to itself is dispatched as the finished object's would be.
template <class T, class... Args>
requires objc::HasRuntimeClass<T> Ref<T> make(Args&&... args) {
  objc::setPendingClass(T::class_());
  return Ref<T>::adopt(new T(std::forward<Args>(args)...));
}

template <class T>
struct std::hash<RefPtr<T>> {
  size_t operator()(const RefPtr<T>& r) const { return std::hash<T*>()(r.get()); }
};
