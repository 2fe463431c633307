#pragma once
// The object runtime: classes, selectors, methods, and the operations on them under their platform
// names. Every operation given a null class or selector does nothing and answers null / false.
//
// Ownership: classes, selectors and methods are created once and live until the process ends, so
// the raw handles below never dangle. Objects are owned through Ref / RefPtr (objc/Ref.h).
//
// Threading: lookups and message sends may run on any thread at once and take no lock on the cached
// path; adding or replacing methods takes the runtime's lock and is expected only while libraries
// load.

#include <string>

#include "objc/Ref.h"

class NSObject;
struct objc_class;
struct objc_selector;
struct objc_method;

using Class = objc_class*;
using SEL = const objc_selector*;
using Method = objc_method*;
// An implementation: a plain function taking (NSObject* self, SEL _cmd, arguments...). Stored in
// this erased form and cast back to its exact type by the caller (see objc/message.h).
using IMP = void (*)();
using id = NSObject*;

// Selectors. The same name always gives the same selector.
SEL sel_registerName(const char* name);
const char* sel_getName(SEL sel);  // "<null selector>" for null

// Classes.
// The class registered under `name`; a module-qualified name such as "byte.FeedCell" also finds
// the class registered under its mangled name ("_TtC4byte8FeedCell"). Null when there is none.
Class objc_getClass(const char* name);
const char* class_getName(Class cls);  // "nil" for null, as on the device
Class class_getSuperclass(Class cls);
Class object_getClass(const NSObject* object);

// Methods. class_getInstanceMethod searches the class, then its superclasses.
Method class_getInstanceMethod(Class cls, SEL sel);
// The implementation a message to an instance of `cls` runs; null when none answers.
IMP class_getMethodImplementation(Class cls, SEL sel);
bool class_respondsToSelector(Class cls, SEL sel);
// Adds a method to the class itself. Answers false and changes nothing when the class already
// has a method of that name of its own (an inherited one does not count).
bool class_addMethod(Class cls, SEL sel, IMP imp, const char* types);
// Replaces the class's own method of that name, or adds it; answers the class's own previous
// implementation (null when it had none of its own).
IMP class_replaceMethod(Class cls, SEL sel, IMP imp, const char* types);
SEL method_getName(Method m);
IMP method_getImplementation(Method m);
const char* method_getTypeEncoding(Method m);
IMP method_setImplementation(Method m, IMP imp);  // answers the previous implementation

// Creates an instance of a class found by name, not yet initialised (send it `init`). Null for a
// null class or one that cannot be created without arguments.
RefPtr<NSObject> class_createInstance(Class cls);

namespace objc {
// The mangled runtime name of a module-qualified class name: "byte.FeedCell" ->
// "_TtC4byte8FeedCell". Answers the name unchanged when it has no module part.
std::string mangledClassName(const std::string& qualifiedName);
}  // namespace objc
