#pragma once
// Typed message sends.
//
//   msgSend<R>(receiver, sel<"addSubview:">(), view)
//
// looks the implementation up through the receiver's class (cached per class, no lock on a hit)
// and calls it. Messaging null answers a zero result. The C++ types of the call must match the
// method's encoding: a debug build reports a mismatch at once, where the device would crash. An
// object result is owned by the caller: ask for RefPtr<T> (or Ref<T> when it cannot be null).

#include <algorithm>
#include <cstddef>
#include <type_traits>

#include "objc/Encoding.h"
#include "objc/NSObject.h"
#include "objc/detail/Class.h"

namespace objc {

namespace detail {
[[noreturn]] void unrecognizedSelector(NSObject* receiver, SEL sel);
[[noreturn]] void nilReceiverForNonNullResult(SEL sel);

// What a message to null answers: zero, or null for an object.
template <class R>
R nilResult(SEL sel) {
  if constexpr (std::is_void_v<R>)
    return;
  else if constexpr (std::is_default_constructible_v<R>)
    return R{};
  else
    nilReceiverForNonNullResult(sel);  // a Ref<T> result cannot be null
}
void checkEncoding(NSObject* receiver, SEL sel, const char* methodTypes, const char* callTypes);

template <size_t N>
struct SelectorName {
  constexpr SelectorName(const char (&text)[N]) { std::copy_n(text, N, chars); }
  char chars[N];
};

template <class R, class... A>
R invoke(NSObject* self, SEL sel, const CacheEntry* entry, const A&... args) {
  static_assert(!ObjectPointer<R>, "an object result is owned: ask for RefPtr<T> or Ref<T>");
  if (!entry) unrecognizedSelector(self, sel);
#ifndef NDEBUG
  checkEncoding(self, sel, entry->types, methodEncoding<R, A...>());
#endif
  using Fn = ResultAbi<R> (*)(NSObject*, SEL, ArgAbi<A>...);
  Fn fn = reinterpret_cast<Fn>(entry->imp);
  if constexpr (std::is_void_v<R>)
    fn(self, sel, toArgAbi(args)...);
  else
    return fromResultAbi<R>(fn(self, sel, toArgAbi(args)...));
}
}  // namespace detail

// The selector of a literal name, registered once per call site.
template <detail::SelectorName Name>
SEL sel() {
  static const SEL s = sel_registerName(Name.chars);
  return s;
}

template <class R = void, class Receiver, class... A>
R msgSend(const Receiver& receiver, SEL sel, const A&... args) {
  NSObject* self = toArgAbi(receiver);
  if (!self) return detail::nilResult<R>(sel);
  return detail::invoke<R>(self, sel, detail::lookUp(self->isa(), sel), args...);
}

// Sends to the implementation `superclass` answers with, as a method calls its superclass's.
template <class R = void, class Receiver, class... A>
R msgSendSuper(const Receiver& receiver, Class superclass, SEL sel, const A&... args) {
  NSObject* self = toArgAbi(receiver);
  if (!self || !superclass) return detail::nilResult<R>(sel);
  return detail::invoke<R>(self, sel, detail::lookUp(superclass, sel), args...);
}

// `[super ...]`: sends to the implementation that the superclass of Self's runtime class answers
// with, so that a hook or an added method there is seen. `self` is the calling method's `this`: its
// static type names the class whose method makes the call, as `super` does, whatever the
// receiver's own class is.
//
//   void TweakCell::setSelected(bool selected, bool animated) {
//     superSend(this, sel<"setSelected:animated:">(), selected, animated);
template <class R = void, class Self, class... A>
R superSend(Self* self, SEL sel, const A&... args) {
  using C = std::remove_cv_t<Self>;
  static_assert(DeclaresRuntimeClass<C>, "super is the superclass of a runtime class of its own");
  return msgSendSuper<R>(const_cast<C*>(self), class_getSuperclass(C::class_()), sel, args...);
}

}  // namespace objc

using objc::msgSend;
using objc::msgSendSuper;
using objc::sel;
using objc::superSend;
