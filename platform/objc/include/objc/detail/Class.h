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
  IMP imp;  // null records that no class in the chain answers `sel`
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
  std::atomic<const objc::detail::Cache*> cache;
};

namespace objc::detail {

// Bumped under the runtime lock on every method addition or replacement anywhere, which makes
// every cache stale at once: a cached lookup is checked with one compare.
extern std::atomic<uint64_t> gMethodGeneration;

// Looks the selector up through the class chain and records the answer in the class's cache,
// found or not (takes the runtime lock). Null when no class in the chain answers it.
const CacheEntry* lookUpAndFill(Class cls, SEL sel);

// The cached answer, or lookUpAndFill on a miss or a stale cache. Null when no class in the chain
// answers `sel`: respondsToSelector: asks often for what a class lacks, so that is cached too.
inline const CacheEntry* lookUp(Class cls, SEL sel) {
  const Cache* cache = cls->cache.load(std::memory_order_acquire);
  if (cache->generation == gMethodGeneration.load(std::memory_order_acquire)) {
    const CacheEntry* entries = cache->entries();
    uintptr_t i = (reinterpret_cast<uintptr_t>(sel) >> 4) & cache->mask;
    for (;;) {
      const CacheEntry& e = entries[i];
      if (e.sel == sel) return e.imp ? &e : nullptr;
      if (!e.sel) break;
      i = (i + 1) & cache->mask;
    }
  }
  return lookUpAndFill(cls, sel);
}

}  // namespace objc::detail
