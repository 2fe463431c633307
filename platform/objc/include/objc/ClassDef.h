#pragma once
// Declaring a C++ class to the runtime.
//
// In the class body:      OBJC_CLASS_DECL            (leaves the following members public)
// In one source file:     OBJC_DEFINE_CLASS(UIView, "UIView", UIResponder,
//                             objc::method<&UIView::layoutSubviews>("layoutSubviews"), ...)
//
// Each listed member function is dispatched by selector, with its type encoding derived from its
// C++ signature. The class is registered while its image loads (a static initialiser of that
// source file), superclass first, so a library loaded later finds it with objc_getClass.
//
// A C++ subclass that is not a runtime class of its own (a helper that only adds C++ state or
// convenience, and overrides nothing that is dispatched by selector) says so with
// OBJC_SHARES_SUPERCLASS_CLASS in its body; make<T> refuses a subclass that does neither.

#include <initializer_list>
#include <type_traits>

#include "objc/Encoding.h"
#include "objc/runtime.h"

namespace objc {

struct MethodDef {
  const char* selector;
  IMP imp;
  const char* types;
};

template <auto Member>
struct MemberImp;

template <class C, class R, class... A, R (C::*Member)(A...)>
struct MemberImp<Member> {
  static ResultAbi<R> call(NSObject* self, SEL, ArgAbi<A>... args) {
    C* receiver = static_cast<C*>(self);
    if constexpr (std::is_void_v<R>)
      (receiver->*Member)(fromArgAbi<A>(args)...);
    else
      return toResultAbi<R>((receiver->*Member)(fromArgAbi<A>(args)...));
  }
  static const char* types() { return methodEncoding<R, A...>(); }
};

template <class C, class R, class... A, R (C::*Member)(A...) const>
struct MemberImp<Member> {
  static ResultAbi<R> call(NSObject* self, SEL, ArgAbi<A>... args) {
    const C* receiver = static_cast<const C*>(self);
    if constexpr (std::is_void_v<R>)
      (receiver->*Member)(fromArgAbi<A>(args)...);
    else
      return toResultAbi<R>((receiver->*Member)(fromArgAbi<A>(args)...));
  }
  static const char* types() { return methodEncoding<R, A...>(); }
};

// A member function dispatched under `selector`.
template <auto Member>
MethodDef method(const char* selector) {
  return {selector, reinterpret_cast<IMP>(&MemberImp<Member>::call), MemberImp<Member>::types()};
}

// Erases a plain implementation function R(NSObject* self, SEL _cmd, ...) for class_addMethod.
template <class F>
IMP imp(F* function) {
  return reinterpret_cast<IMP>(function);
}

// The type encoding of a plain implementation function, derived from its signature: "v@:@" for
// void(id self, SEL _cmd, id).
template <class R, class... A>
const char* typesOf(R (*)(NSObject*, SEL, A...)) {
  return methodEncoding<R, A...>();
}

// class_addMethod with the encoding derived from the implementation's signature.
template <class R, class... A>
bool addMethod(Class cls, SEL sel, R (*function)(NSObject*, SEL, A...)) {
  return class_addMethod(cls, sel, imp(function), typesOf(function));
}

// Registers a class (internal to OBJC_DEFINE_CLASS).
Class defineClass(const char* name, Class superclass, NSObject* (*create)(),
                  std::initializer_list<MethodDef> methods);

template <class T>
auto creatorFor() -> NSObject* (*)() {
  if constexpr (std::is_default_constructible_v<T>)
    return []() -> NSObject* { return make<T>().leak(); };
  else
    return nullptr;
}

}  // namespace objc

// objcDeclaresClass_ and objcSharesSuperclassClass_ are declared only, never defined: the class
// that declares them is read from their member-pointer type (objc::DeclaresRuntimeClass, Ref.h).
#define OBJC_CLASS_DECL  \
 public:                 \
  static Class class_(); \
  void objcDeclaresClass_() const;

#define OBJC_SHARES_SUPERCLASS_CLASS \
 public:                             \
  void objcSharesSuperclassClass_() const;

#define OBJC_DEFINE_CLASS(Self, Name, Super, ...)                                              \
  Class Self::class_() {                                                                       \
    static const Class cls =                                                                   \
        ::objc::defineClass(Name, Super::class_(), ::objc::creatorFor<Self>(), {__VA_ARGS__}); \
    return cls;                                                                                \
  }                                                                                            \
  [[maybe_unused]] static const Class objcRegistration_##Self = Self::class_();
