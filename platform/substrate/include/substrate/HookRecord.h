#pragma once
// What MSHookMessageEx has installed in this process, in installation order: the class's name and
// the selector of every hook that went in. Hooks that installed nothing (a null class, a selector
// the class does not answer) are not listed. For tests, which check what a library's initialisers
// hooked and in which order.
//
// Threading: any thread; the record has its own lock.

#include <string>
#include <vector>

namespace substrate {

struct InstalledHook {
  std::string className;
  std::string selector;
  bool operator==(const InstalledHook&) const = default;
};

std::vector<InstalledHook> installedHooks();

}  // namespace substrate
