// Class table, selectors, methods and the dispatch cache.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <unordered_map>

#include "objc/NSObject.h"
#include "objc/detail/Class.h"
#include "objc/runtime.h"

namespace objc::detail {

// Registers classes and selectors by name, keeps each class's method list, and turns a class and
// selector into the implementation a send runs. A lookup that finds no current table entry takes
// the runtime lock, walks the superclass chain and publishes a new table holding the answer.
// Adding or replacing a method raises this counter, so tables stamped with an earlier value are
// ignored and rebuilt on demand. It starts at 1 and is constant-initialised, so classes can
// register from static initialisers in other source files.
std::atomic<uint64_t> gMethodGeneration{1};

namespace {

// Guards class registration, every class's method list and cache publication.
std::mutex& runtimeLock() {
  // Created on first use, because classes register during static initialisation, possibly before
  // this file's own dynamic initialisers run. The mutex is not recursive: functions named
  // ...Locked expect it held and must not take it.
  static auto* lock = new std::mutex;
  return *lock;
}

// The runtime's tables live for the whole process, like the classes they hold: never destroyed,
// so that sends during exit still work and leak checkers see what they hold as reachable.
std::unordered_map<std::string, Class>& classTable() {
  static auto* table = new std::unordered_map<std::string, Class>;
  return *table;
}

// Tables replaced in a cache may still be read by another thread's send in progress; they are
// kept here (reachable, never reused) rather than freed.
std::vector<const Cache*>& retiredCaches() {
  static auto* retired = new std::vector<const Cache*>;
  return *retired;
}

// Header and slots share one allocation, with the slots directly after the header, where entries()
// looks for them. The capacity must be a power of two, or capacity - 1 would not work as a mask.
Cache* newCache(uint64_t generation, size_t capacity) {
  void* memory = ::operator new(sizeof(Cache) + capacity * sizeof(CacheEntry));
  Cache* cache = new (memory) Cache{generation, capacity - 1, 0};
  for (size_t i = 0; i < capacity; ++i)
    new (&cache->entries()[i]) CacheEntry{nullptr, nullptr, nullptr};
  return cache;
}

// Shared by every class until its first send: generation 0 is always stale.
const Cache* emptyCache() {
  static const Cache* empty = newCache(0, 1);
  return empty;
}

// Needs a free slot, or the probe never ends. The starting slot must be computed exactly as
// findCached does it, otherwise stored selectors would not be found.
void insert(Cache* cache, const CacheEntry& entry) {
  uintptr_t i = (reinterpret_cast<uintptr_t>(entry.sel) >> 4) & cache->mask;
  while (cache->entries()[i].sel) i = (i + 1) & cache->mask;
  cache->entries()[i] = entry;
  ++cache->count;
}

Method findOwnMethod(Class cls, SEL sel) {
  for (auto it = cls->methods.rbegin(); it != cls->methods.rend(); ++it)
    if ((*it)->name == sel) return *it;
  return nullptr;
}

// The nearest class wins, so a subclass's own method hides an inherited one.
Method findMethodLocked(Class cls, SEL sel) {
  for (; cls; cls = cls->superclass)
    if (Method m = findOwnMethod(cls, sel)) return m;
  return nullptr;
}

// The counter is global because subclasses may have cached an inherited implementation, and a
// class keeps no list of its subclasses.
void methodsChangedLocked() {
  gMethodGeneration.fetch_add(1, std::memory_order_acq_rel);
}

// Does not check for an existing method of that name; callers do so first under the same lock. The
// encoding is copied, and null becomes an empty string.
Method addMethodLocked(Class cls, SEL sel, IMP imp, const char* types) {
  Method m = new objc_method{sel, {imp}, types ? types : ""};
  cls->methods.push_back(m);
  methodsChangedLocked();
  return m;
}

}  // namespace

namespace {

// Publishes a copy of `table` with `entry` added, or a fresh table when it is stale; answers the
// entry's place in it. The replaced table is retired, not freed. Under the runtime lock.
const CacheEntry* publishLocked(std::atomic<const Cache*>& table, const CacheEntry& entry) {
  const uint64_t generation = gMethodGeneration.load(std::memory_order_acquire);
  const Cache* old = table.load(std::memory_order_acquire);
  const bool keep = old->generation == generation;
  // A stale table contributes nothing: its entries may name replaced implementations, so counting
  // restarts at zero with 8 slots.
  const size_t count = keep ? old->count : 0;
  // Doubles before the table would be more than half full. With 3 entries in 8 slots, a fourth
  // gives 4 * 2 = 8 and fits; a fifth gives 10 and moves to 16.
  size_t capacity = keep ? old->mask + 1 : 8;
  while ((count + 1) * 2 > capacity) capacity *= 2;
  Cache* fresh = newCache(generation, capacity);
  if (keep)
    for (size_t i = 0; i <= old->mask; ++i)
      if (old->entries()[i].sel) insert(fresh, old->entries()[i]);
  insert(fresh, entry);
  // The release store pairs with the acquire load in findCached, so a reader that sees the new
  // pointer also sees its filled slots.
  table.store(fresh, std::memory_order_release);
  // The empty table is shared between classes and still in use, so it is not retired.
  if (old != emptyCache()) retiredCaches().push_back(old);
  for (uintptr_t i = 0;; ++i)
    if (fresh->entries()[i].sel == entry.sel) return &fresh->entries()[i];
}

}  // namespace

const CacheEntry* lookUpAndFill(Class cls, SEL sel) {
  std::lock_guard guard(runtimeLock());
  Method m = findMethodLocked(cls, sel);
  if (!m) {
    publishLocked(cls->misses, {sel, nullptr, nullptr});
    return nullptr;
  }
  // The entry borrows the encoding's characters, which stay valid because a method's types never
  // change.
  return publishLocked(cls->cache, {sel, m->imp.load(std::memory_order_acquire), m->types.c_str()});
}

[[noreturn]] void unrecognizedSelector(NSObject* receiver, SEL sel) {
  std::fprintf(stderr, "-[%s %s]: unrecognized selector sent to instance %p\n",
               class_getName(object_getClass(receiver)), sel_getName(sel),
               static_cast<void*>(receiver));
  std::abort();
}

[[noreturn]] void nilReceiverForNonNullResult(SEL sel) {
  std::fprintf(stderr, "%s sent to nil where a non-null object result is required\n",
               sel_getName(sel));
  std::abort();
}

// Compares the full text, so integer width matters: a call encoded "v@:i" to a method encoded
// "v@:q" aborts.
void checkEncoding(NSObject* receiver, SEL sel, const char* methodTypes, const char* callTypes) {
  if (std::strcmp(methodTypes, callTypes) == 0) return;
  std::fprintf(stderr,
               "-[%s %s]: message sent with C++ signature \"%s\" to a method encoded \"%s\"\n",
               class_getName(object_getClass(receiver)), sel_getName(sel), callTypes, methodTypes);
  std::abort();
}

}  // namespace objc::detail

using namespace objc::detail;

SEL sel_registerName(const char* name) {
  if (!name) return nullptr;
  // Separate from the runtime lock, which defineClass already holds when it registers selectors.
  static auto* lock = new std::mutex;
  static auto* selectors = new std::unordered_map<std::string, objc_selector*>;
  std::lock_guard guard(*lock);
  auto [it, inserted] = selectors->try_emplace(name, nullptr);
  // Allocates only for a new name, which is what lets selectors be compared by pointer.
  if (inserted) it->second = new objc_selector{name};
  return it->second;
}

const char* sel_getName(SEL sel) {
  return sel ? sel->name.c_str() : "<null selector>";
}

std::string objc::mangledClassName(const std::string& qualifiedName) {
  const size_t dot = qualifiedName.find('.');
  // An empty module or class part, as in ".Cell" or "app.", leaves the name unchanged, as does a
  // second dot. "app.Cell" becomes "_TtC3app4Cell".
  if (dot == std::string::npos || dot == 0 || dot + 1 == qualifiedName.size()) return qualifiedName;
  const std::string module = qualifiedName.substr(0, dot);
  const std::string name = qualifiedName.substr(dot + 1);
  if (name.find('.') != std::string::npos) return qualifiedName;
  return "_TtC" + std::to_string(module.size()) + module + std::to_string(name.size()) + name;
}

Class objc_getClass(const char* name) {
  if (!name) return nullptr;
  std::lock_guard guard(runtimeLock());
  auto& table = classTable();
  if (auto it = table.find(name); it != table.end()) return it->second;
  if (auto it = table.find(objc::mangledClassName(name)); it != table.end()) return it->second;
  return nullptr;
}

const char* class_getName(Class cls) {
  return cls ? cls->name.c_str() : "nil";
}
Class class_getSuperclass(Class cls) {
  return cls ? cls->superclass : nullptr;
}
Class object_getClass(const NSObject* object) {
  return object ? object->isa() : nullptr;
}

Method class_getInstanceMethod(Class cls, SEL sel) {
  if (!cls || !sel) return nullptr;
  std::lock_guard guard(runtimeLock());
  return findMethodLocked(cls, sel);
}

IMP class_getMethodImplementation(Class cls, SEL sel) {
  if (!cls || !sel) return nullptr;
  const CacheEntry* entry = lookUp(cls, sel);
  return entry ? entry->imp : nullptr;
}

// From the dispatch cache, as a send finds its method: no lock once the answer is cached, and the
// same generation check makes an added or replaced method change the next answer.
bool class_respondsToSelector(Class cls, SEL sel) {
  return cls && sel && responds(cls, sel);
}

bool class_addMethod(Class cls, SEL sel, IMP imp, const char* types) {
  if (!cls || !sel || !imp) return false;
  std::lock_guard guard(runtimeLock());
  if (findOwnMethod(cls, sel)) return false;
  addMethodLocked(cls, sel, imp, types);
  return true;
}

// When the class has its own method, its Method handle and encoding stay and only the
// implementation changes; `types` is used only when a method is added.
IMP class_replaceMethod(Class cls, SEL sel, IMP imp, const char* types) {
  if (!cls || !sel || !imp) return nullptr;
  std::lock_guard guard(runtimeLock());
  if (Method own = findOwnMethod(cls, sel)) {
    IMP previous = own->imp.exchange(imp, std::memory_order_acq_rel);
    methodsChangedLocked();
    return previous;
  }
  addMethodLocked(cls, sel, imp, types);
  return nullptr;
}

SEL method_getName(Method m) {
  return m ? m->name : nullptr;
}
IMP method_getImplementation(Method m) {
  return m ? m->imp.load(std::memory_order_acquire) : nullptr;
}
const char* method_getTypeEncoding(Method m) {
  return m ? m->types.c_str() : nullptr;
}

// Also affects subclasses that inherit this method. A null implementation is refused.
IMP method_setImplementation(Method m, IMP imp) {
  if (!m || !imp) return nullptr;
  std::lock_guard guard(runtimeLock());
  IMP previous = m->imp.exchange(imp, std::memory_order_acq_rel);
  methodsChangedLocked();
  return previous;
}

RefPtr<NSObject> class_createInstance(Class cls) {
  if (!cls || !cls->create) return nullptr;
  // Takes over the count of one that a new object starts with, so it is not retained again.
  return RefPtr<NSObject>::adopt(cls->create());
}

Class objc::defineClass(const char* name, Class superclass, NSObject* (*create)(),
                        std::initializer_list<MethodDef> methods) {
  std::lock_guard guard(runtimeLock());
  auto& table = classTable();
  if (auto it = table.find(name); it != table.end()) {
    std::fprintf(stderr, "Class %s is implemented twice. One of the two will be used.\n", name);
    // The first registration wins; the later superclass, creator and methods are dropped.
    return it->second;
  }
  Class cls = new objc_class{name, superclass, create, {}, {emptyCache()}, {emptyCache()}};
  for (const MethodDef& def : methods)
    if (!findOwnMethod(cls, sel_registerName(def.selector)))
      addMethodLocked(cls, sel_registerName(def.selector), def.imp, def.types);
  // The lock is held from the name check to here, so no lookup by name finds a class with only
  // some of its methods.
  table.emplace(name, cls);
  return cls;
}
