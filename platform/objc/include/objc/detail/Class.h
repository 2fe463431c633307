#pragma once
// The runtime's class structure and dispatch cache. Internal: included by objc/message.h so that
// the cached path of a message send is inlined at the call site.

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "objc/runtime.h"

struct objc_selector {
  std::string name;
};

struct objc_method {
  SEL name;
  std::atomic<IMP> imp;  // replaced by method_setImplementation; read without the lock
  std::string types;     // never changes once the method exists
};

namespace objc::detail {

struct CacheEntry {
  SEL sel;  // null marks an empty slot
  IMP imp;  // null in a class's misses
  const char* types;
};

// An open-addressing table from selector to implementation. A published table is never changed
// or freed; a miss or a method change publishes a new one. At most half full, so every probe ends
// at an empty slot.
struct Cache {
  uint64_t generation;  // methodGeneration() when the table was built
  uintptr_t mask;       // capacity - 1, capacity a power of two
  size_t count;
  CacheEntry* entries() { return reinterpret_cast<CacheEntry*>(this + 1); }
  const CacheEntry* entries() const { return reinterpret_cast<const CacheEntry*>(this + 1); }
};

}  // namespace objc::detail

struct objc_class {
  std::string name;
  Class superclass;             // null for the root class
  NSObject* (*create)();        // makes an uninitialised instance; null when the class cannot
  std::vector<Method> methods;  // own methods, oldest first; guarded by the runtime lock
  std::atomic<const objc::detail::Cache*> cache;  // selectors the class answers
  // Selectors it was asked about and answers none of: respondsToSelector: asks often for what a
  // class lacks. Kept apart so that a send's cached path stays as short as it was.
  std::atomic<const objc::detail::Cache*> misses;
};

namespace objc::detail {

// Bumped under the runtime lock on every method addition or replacement anywhere, which makes
// every cache stale at once: a cached lookup is checked with one compare.
extern std::atomic<uint64_t> gMethodGeneration;

// Looks the selector up through the class chain and records the answer in the class's cache, or
// in its misses when no class answers it (takes the runtime lock). Null when no class answers it.
const CacheEntry* lookUpAndFill(Class cls, SEL sel);

// The entry for `sel` in a table that is not stale; null otherwise.
inline const CacheEntry* findCached(const std::atomic<const Cache*>& table, SEL sel) {
  const Cache* cache = table.load(std::memory_order_acquire);
  if (cache->generation != gMethodGeneration.load(std::memory_order_acquire)) return nullptr;
  const CacheEntry* entries = cache->entries();
  uintptr_t i = (reinterpret_cast<uintptr_t>(sel) >> 4) & cache->mask;
  for (;;) {
    const CacheEntry& e = entries[i];
    if (e.sel == sel) return &e;
    if (!e.sel) return nullptr;
    i = (i + 1) & cache->mask;
  }
}

// The implementation a send runs: cached, or found and recorded. Null when no class answers.
inline const CacheEntry* lookUp(Class cls, SEL sel) {
  if (const CacheEntry* entry = findCached(cls->cache, sel)) return entry;
  return lookUpAndFill(cls, sel);
}

// Whether a class answers `sel`: cached either way once asked, and kept valid as sends are.
inline bool responds(Class cls, SEL sel) {
  if (findCached(cls->cache, sel)) return true;
  if (findCached(cls->misses, sel)) return false;
  return lookUpAndFill(cls, sel) != nullptr;
}

}  // namespace objc::detail
