#include "TweakLoader.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace testing_support {

void loadTweak() {
  static const bool loaded = [] {
    if (!dlopen(VEXTOR_TWEAK_LIBRARY, RTLD_NOW | RTLD_GLOBAL)) {
      std::fprintf(stderr, "cannot load the tweak: %s\n", dlerror());
      std::abort();
    }
    return true;
  }();
  (void)loaded;
}

}  // namespace testing_support
