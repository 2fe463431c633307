#pragma once
// How UIKit delivers a target-action pair (controls and gesture recognizers alike). Internal to
// the library.

#include "objc/NSObject.h"

namespace uikit_detail {

// Sends `action` to `target` by message, as the device does, so that overrides and hooks of the
// action see it. The action's own encoding decides what it is given: "v@:" nothing, "v@:@" the
// sender, "v@:@@" the sender and no event. A target that does not answer `action` is a programming
// error (the device crashes with an unrecognised selector).
void sendAction(NSObject* target, SEL action, NSObject* sender);

}  // namespace uikit_detail
