#pragma once
// The tweak inserted into the benchmark program at run time, as the device's loader inserts it.
// Once inserted it stays: benchmarks of the app alone run before the first insertion.

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace bench {

inline void insertTweak() {
  static const bool inserted = [] {
    if (!dlopen(VEXTOR_TWEAK_LIBRARY, RTLD_NOW | RTLD_GLOBAL)) {
      std::fprintf(stderr, "cannot load the tweak: %s\n", dlerror());
      std::abort();
    }
    return true;
  }();
  (void)inserted;
}

}  // namespace bench
