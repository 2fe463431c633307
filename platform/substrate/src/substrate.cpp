#include "substrate/substrate.h"

#include <mutex>

#include "substrate/HookRecord.h"

namespace {

std::mutex gRecordLock;
std::vector<substrate::InstalledHook>& record() {
  static auto* hooks = new std::vector<substrate::InstalledHook>;  // lives for the process
  return *hooks;
}

}  // namespace

void MSHookMessageEx(Class cls, SEL sel, IMP replacement, IMP* result) {
  Method answering = class_getInstanceMethod(cls, sel);
  if (!answering || !replacement) return;
  const char* types = method_getTypeEncoding(answering);
  // The slot is written before the replacement goes in, so the replacement never sees it empty.
  if (result) *result = method_getImplementation(answering);
  // Its own method is replaced in place; an inherited one gets an override on this class alone.
  if (!class_addMethod(cls, sel, replacement, types))
    class_replaceMethod(cls, sel, replacement, types);
  std::lock_guard guard(gRecordLock);
  record().push_back({class_getName(cls), sel_getName(sel)});
}

std::vector<substrate::InstalledHook> substrate::installedHooks() {
  std::lock_guard guard(gRecordLock);
  return record();
}
