/*
 * Keeps a layer's running animations in a list by key and drops each once its duration has passed.
 * Adding one starts a main-queue timer carrying the key and a serial, and the timer removes the
 * entry only if both still match. Adding and removing assert the main thread; the lookups do not.
 */
#include "uikit/CALayer.h"

#include <algorithm>

#include "dispatch/MainLoop.h"
#include "dispatch/dispatch.h"

OBJC_DEFINE_CLASS(CALayer, "CALayer", NSObject)

namespace {

// What the device runs an animation of no duration for (the default transaction duration).
constexpr double kDefaultDurationSeconds = 0.25;

}  // namespace

void CALayer::addAnimation(CAAnimation* animation, const std::string& key) {
  dispatch::assertMainThread("-[CALayer addAnimation:forKey:]");
  if (!animation) return;
  // Leaves at most one entry per key, so animationForKey can stop at its first match. A null
  // animation has already returned, leaving the old one running.
  removeAnimationForKey(key);
  // Timers are not cancelled, so the serial tells addings apart: replace a 1 s animation after 0.5
  // s with another, and the first timer, at 1 s, removes nothing.
  const uint64_t serial = nextSerial_++;
  running_.push_back({key, Ref<CAAnimation>(*animation), serial});
  const double seconds =
      animation->duration() > 0 ? animation->duration() : kDefaultDurationSeconds;
  dispatch_after(dispatch_time(DISPATCH_TIME_NOW, static_cast<int64_t>(seconds * NSEC_PER_SEC)),
                 dispatch_get_main_queue(), [layer = WeakRef<CALayer>(this), key, serial] {
                   // The weak reference lets the layer go before its timer fires.
                   if (RefPtr<CALayer> alive = layer.lock()) alive->removeWhenDone(key, serial);
                 });
}

void CALayer::removeWhenDone(const std::string& key, uint64_t serial) {
  // Only the adding this timer belongs to: a replacement under the same key runs on.
  std::erase_if(running_, [&](const Running& r) { return r.key == key && r.serial == serial; });
}

CAAnimation* CALayer::animationForKey(const std::string& key) const {
  auto it = std::find_if(running_.begin(), running_.end(),
                         [&](const Running& r) { return r.key == key; });
  return it == running_.end() ? nullptr : it->animation.get();
}

void CALayer::removeAnimationForKey(const std::string& key) {
  dispatch::assertMainThread("-[CALayer removeAnimationForKey:]");
  std::erase_if(running_, [&](const Running& r) { return r.key == key; });
}

void CALayer::removeAllAnimations() {
  dispatch::assertMainThread("-[CALayer removeAllAnimations]");
  running_.clear();
}

std::vector<std::string> CALayer::animationKeys() const {
  std::vector<std::string> keys;
  for (const Running& r : running_) keys.push_back(r.key);
  return keys;
}
