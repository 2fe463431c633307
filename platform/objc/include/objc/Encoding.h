#pragma once
// Type encodings derived from C++ types ("v@:", "v@:@", "B@:" ...) and the calling convention of
// implementations.
//
// Every implementation is called as R'(NSObject* self, SEL _cmd, A'...) where each type is mapped
// to its calling form (AbiType): any object pointer or handle travels as NSObject* (borrowed), an
// object result as RefPtr<NSObject> (owned by the caller), enums as their underlying type, and
// other scalars as themselves.

#include <concepts>
#include <cstdint>
#include <string>
#include <type_traits>

#include "objc/Ref.h"

class NSObject;
struct objc_class;
struct objc_selector;

namespace objc {

template <class T>
struct IsHandle : std::false_type {};
template <class T>
struct IsHandle<Ref<T>> : std::true_type {};
template <class T>
struct IsHandle<RefPtr<T>> : std::true_type {};

template <class T>
concept ObjectPointer =
    std::is_pointer_v<T> && std::derived_from<std::remove_cv_t<std::remove_pointer_t<T>>, NSObject>;
template <class T>
concept ObjectHandle = IsHandle<std::remove_cvref_t<T>>::value;
template <class T>
concept ObjectValue = ObjectPointer<std::remove_cvref_t<T>> || ObjectHandle<T> ||
    std::is_same_v<std::remove_cvref_t<T>, std::nullptr_t>;

// A struct passed by value through messages declares its encoding by specialising this.
template <class T>
struct StructEncoding;

template <class T>
std::string encodingOf() {
  using U = std::remove_cvref_t<T>;
  if constexpr (std::is_void_v<U>)
    return "v";
  else if constexpr (ObjectValue<U>)
    return "@";
  else if constexpr (std::is_same_v<U, bool>)
    return "B";
  else if constexpr (std::is_enum_v<U>)
    return encodingOf<std::underlying_type_t<U>>();
  else if constexpr (std::is_same_v<U, objc_selector*> || std::is_same_v<U, const objc_selector*>)
    return ":";
  else if constexpr (std::is_same_v<U, objc_class*>)
    return "#";
  else if constexpr (std::is_same_v<U, const char*>)
    return "*";
  else if constexpr (std::is_same_v<U, float>)
    return "f";
  else if constexpr (std::is_same_v<U, double>)
    return "d";
  else if constexpr (std::is_integral_v<U>) {
    constexpr bool s = std::is_signed_v<U>;
    if constexpr (sizeof(U) == 1)
      return s ? "c" : "C";
    else if constexpr (sizeof(U) == 2)
      return s ? "s" : "S";
    else if constexpr (sizeof(U) == 4)
      return s ? "i" : "I";
    else
      return s ? "q" : "Q";
  } else
    return StructEncoding<U>::value;
}

// The encoding of a method with result R and arguments A...: result, "@:", then each argument.
template <class R, class... A>
const char* methodEncoding() {
  // Never destroyed: classes may be looked at by threads still running at exit.
  static const std::string* encoding =
      new std::string(encodingOf<R>() + "@:" + (std::string() + ... + encodingOf<A>()));
  return encoding->c_str();
}

// The calling form of an argument or result type.
template <class T, bool IsResult>
struct AbiOf {
  using U = std::remove_cvref_t<T>;
  using type = typename std::conditional_t<std::is_enum_v<U>, std::underlying_type<U>,
                                           std::type_identity<U>>::type;
};
template <class T, bool IsResult>
requires ObjectValue<T>
struct AbiOf<T, IsResult> {
  using type = std::conditional_t<IsResult, RefPtr<NSObject>, NSObject*>;
};
template <class T>
using ArgAbi = typename AbiOf<T, false>::type;
template <class T>
using ResultAbi = typename AbiOf<T, true>::type;

template <class T>
ArgAbi<T> toArgAbi(const T& value) {
  if constexpr (ObjectHandle<T>)
    return static_cast<NSObject*>(value.get());
  else if constexpr (ObjectValue<T>)
    return static_cast<NSObject*>(value);
  else
    return static_cast<ArgAbi<T>>(value);
}

// Back from the calling form to the type the implementation declares.
template <class T>
T fromArgAbi(ArgAbi<T> value) {
  using U = std::remove_cvref_t<T>;
  if constexpr (ObjectPointer<U>)
    return static_cast<U>(value);
  else
    return static_cast<U>(value);
}

template <class T>
ResultAbi<T> toResultAbi(T&& value) {
  using U = std::remove_cvref_t<T>;
  if constexpr (ObjectHandle<U>)
    return RefPtr<NSObject>(std::forward<T>(value));
  else
    return static_cast<ResultAbi<T>>(value);
}

template <class T>
T fromResultAbi(ResultAbi<T>&& value) {
  using U = std::remove_cvref_t<T>;
  if constexpr (ObjectHandle<U>) {
    using E = typename U::element_type;
    RefPtr<E> typed = RefPtr<E>::adopt(static_cast<E*>(value.leak()));
    if constexpr (std::is_same_v<U, Ref<E>>)
      return typed.ref();
    else
      return typed;
  } else
    return static_cast<U>(value);
}

}  // namespace objc
