#pragma once
// What every hook file shares: the slot and replacement of a pass-through hook, named as the
// tweak names every hook (`_logos_orig$_ungrouped$<Class>$<selector with $ for :>` for the slot,
// `_logos_method$_ungrouped$...` for the replacement). A pass-through calls the host's
// implementation with the same receiver, selector and arguments and returns its result unchanged.
//
// Implementations take the receiver as `id`, object arguments as `id` and answer object results as
// RefPtr<NSObject>, the runtime's calling form (objc/Encoding.h).

#include "objc/message.h"
#include "objc/runtime.h"
#include "substrate/substrate.h"

#define VEXTOR_SLOT(cls, name) _logos_orig$_ungrouped$##cls##$##name
#define VEXTOR_REPLACEMENT(cls, name) _logos_method$_ungrouped$##cls##$##name

// No argument.
#define VEXTOR_PASS_THROUGH_0(cls, name, Result)                   \
  static Result (*VEXTOR_SLOT(cls, name))(id, SEL);                \
  static Result VEXTOR_REPLACEMENT(cls, name)(id self, SEL _cmd) { \
    return VEXTOR_SLOT(cls, name)(self, _cmd);                     \
  }

// One object argument.
#define VEXTOR_PASS_THROUGH_1(cls, name, Result)                            \
  static Result (*VEXTOR_SLOT(cls, name))(id, SEL, id);                     \
  static Result VEXTOR_REPLACEMENT(cls, name)(id self, SEL _cmd, id arg1) { \
    return VEXTOR_SLOT(cls, name)(self, _cmd, arg1);                        \
  }

// Three object arguments.
#define VEXTOR_PASS_THROUGH_3(cls, name, Result)                                              \
  static Result (*VEXTOR_SLOT(cls, name))(id, SEL, id, id, id);                               \
  static Result VEXTOR_REPLACEMENT(cls, name)(id self, SEL _cmd, id arg1, id arg2, id arg3) { \
    return VEXTOR_SLOT(cls, name)(self, _cmd, arg1, arg2, arg3);                              \
  }

// Installs the replacement of `name` on `klass`, keeping the host's implementation in its slot.
#define VEXTOR_HOOK(klass, cls, name, selector)                                                 \
  MSHookMessageEx(klass, sel_registerName(selector), objc::imp(&VEXTOR_REPLACEMENT(cls, name)), \
                  reinterpret_cast<IMP*>(&VEXTOR_SLOT(cls, name)))
