#pragma once
// How much of a property list the defaults can hold, checked on the file's bytes before the
// property-list library parses them: the library recurses once per level of nesting, so a deep file
// overflows the stack, and it copies an object once per reference to it, so a small binary file
// whose objects refer to shared ones can expand beyond memory. Internal to Foundation.

#include <cstddef>
#include <string_view>

namespace foundation::detail {

struct PlistLimits {
  size_t depth = 512;       // containers in one another, the outermost counting as one
  size_t values = 1 << 20;  // values of any kind, containers included, as parsed
};

// False when the binary or XML property list in `bytes` nests containers deeper than the limits
// allow, or (binary) refers to itself or parses to more values. True otherwise, also for bytes
// that are not a property list at all: the library then finds them unreadable itself. Takes time
// in proportion to the size of `bytes`, and memory to the number of objects in them.
bool fitsWithin(std::string_view bytes, const PlistLimits& limits = {});

}  // namespace foundation::detail
