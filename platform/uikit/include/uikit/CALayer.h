#pragma once
// The layer behind a view (UIView::layer()): here it only runs animations under keys.
//
// Rules kept from the device:
// - Adding an animation under a key that already has one replaces it: the earlier one stops at
//   once and only the new one runs.
// - An animation runs from the moment it is added for its duration on the main loop's clock (a
//   duration of 0 runs for 0.25 s) and then leaves the layer by itself.
// The device adds a copy of the animation; this layer holds the object it is given, so an
// animation must not be changed once added.
//
// Threading: main thread only (asserted in debug builds).

#include <cstdint>
#include <string>
#include <vector>

#include "objc/NSObject.h"
#include "objc/Ref.h"
#include "uikit/CATransition.h"

class CALayer : public NSObject {
  OBJC_CLASS_DECL
  CALayer() = default;

  // addAnimation:forKey: (see the rules above). A null animation adds nothing.
  void addAnimation(CAAnimation* animation, const std::string& key);
  // The animation running under `key`; null when none is.
  CAAnimation* animationForKey(const std::string& key) const;
  void removeAnimationForKey(const std::string& key);
  void removeAllAnimations();
  // The keys of the running animations, the earliest added first.
  std::vector<std::string> animationKeys() const;

 private:
  struct Running {
    std::string key;
    Ref<CAAnimation> animation;
    uint64_t serial;  // tells the timer of this adding apart from that of a later one
  };
  void removeWhenDone(const std::string& key, uint64_t serial);

  std::vector<Running> running_;
  uint64_t nextSerial_ = 0;
};
