// The selection of a segmented control: the user's taps, the moving selector and what the
// delegate is told of them.

#include <cmath>
#include <cstdlib>
#include <utility>

#include "components/SegmentedControl.h"
#include "dispatch/MainLoop.h"
#include "dispatch/dispatch.h"
#include "objc/message.h"

namespace {

// An animated selection shows this many frames a second, each reporting the selector's offset.
constexpr int kFramesPerSecond = 60;

constexpr int frameCount() {
  return static_cast<int>(SegmentedControl::kSelectionAnimationDuration.count() * kFramesPerSecond /
                          1000);
}

// Eases in and out: slow at both ends, as the platform's default animation curve.
double eased(double progress) {
  return progress * progress * (3 - 2 * progress);
}

}  // namespace

CGFloat SegmentedControl::segmentWidth() const {
  if (segments_.empty()) return 0;
  return frame().size.width / static_cast<CGFloat>(segments_.size());
}

double SegmentedControl::selectedLookOfSegmentAtIndex(long long index) const {
  if (!segmentAt(index)) return 0;
  if (!shouldFadeTitles_) return index == selectedIndex_ ? 1 : 0;
  const double distance = std::abs(position_ - static_cast<double>(index));
  return distance < 1 ? 1 - distance : 0;
}

void SegmentedControl::selectSegmentAtIndex(long long index, bool animated) {
  dispatch::assertMainThread("-[SegmentedControl selectSegmentAtIndex:animated:]");
  if (!isEnabled() || !segmentAt(index)) return;
  Ref<SegmentedControl> keep(*this);  // the delegate or a target may let go of the control
  if (index == selectedIndex_) {
    // The selector stays; a resting one still reports the choice, from the segment to itself. One
    // on its way there reports the change when it arrives.
    if (!movement_) reportChange(index, index);
    return;
  }
  if (movement_) {
    // The movement being cut short: its change is reported before the next one starts.
    const Movement cut = *std::exchange(movement_, std::nullopt);
    ++movementToken_;
    reportChange(cut.fromIndex, cut.toIndex);
    if (!segmentAt(index) || index == selectedIndex_) return;  // the delegate changed things
  }
  const long long fromIndex = std::exchange(selectedIndex_, index);
  if (!animated) {
    position_ = static_cast<double>(index);
    reportOffset();
    reportChange(fromIndex, index);
    return;
  }
  movement_ = Movement{fromIndex, index, position_, dispatch_time(DISPATCH_TIME_NOW, 0), 0};
  scheduleFrame(1);
}

void SegmentedControl::scheduleFrame(int frame) {
  // Frame times are counted from the start, so that the last frame lands on the duration.
  const auto offset = std::chrono::nanoseconds(kSelectionAnimationDuration) * frame / frameCount();
  dispatch_after(movement_->start + static_cast<dispatch_time_t>(offset.count()),
                 dispatch_get_main_queue(),
                 [weak = WeakRef<SegmentedControl>(this), token = movementToken_] {
                   if (RefPtr<SegmentedControl> control = weak.lock()) control->showFrame(token);
                 });
}

void SegmentedControl::showFrame(unsigned long long token) {
  if (token != movementToken_ || !movement_) return;  // overtaken by a later tap or a load
  Ref<SegmentedControl> keep(*this);
  Movement& movement = *movement_;
  ++movement.frame;
  if (movement.frame >= frameCount()) {
    completeMovement();
    return;
  }
  const double progress = eased(static_cast<double>(movement.frame) / frameCount());
  position_ = movement.startPosition +
              (static_cast<double>(movement.toIndex) - movement.startPosition) * progress;
  scheduleFrame(movement.frame + 1);
  reportOffset();
}

void SegmentedControl::completeMovement() {
  if (!movement_) return;
  const Movement done = *std::exchange(movement_, std::nullopt);
  ++movementToken_;
  position_ = static_cast<double>(done.toIndex);
  reportOffset();
  reportChange(done.fromIndex, done.toIndex);
}

void SegmentedControl::reportOffset() {
  RefPtr<NSObject> delegate = delegate_.lock();
  if (delegate && delegate->respondsToSelector(sel<"segmentedControl:didScrollWithXOffset:">()))
    msgSend(delegate, sel<"segmentedControl:didScrollWithXOffset:">(), this,
            static_cast<double>(selectorXOffset()));
}

void SegmentedControl::reportChange(long long fromIndex, long long toIndex) {
  RefPtr<NSObject> delegate = delegate_.lock();
  SEL didChange = sel<"segmentedControl:didChangeFromSegmentAtIndex:toSegmentAtIndex:">();
  if (delegate && delegate->respondsToSelector(didChange))
    msgSend(delegate, didChange, this, fromIndex, toIndex);
  msgSend(this, sel<"sendActionsForControlEvents:">(), UIControlEventValueChanged);
}
