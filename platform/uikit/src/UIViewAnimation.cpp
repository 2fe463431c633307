// UIView's animation calls: the changes apply at once, the completion follows after the time the
// animation would take.

#include <algorithm>

#include "dispatch/MainLoop.h"
#include "dispatch/dispatch.h"
#include "uikit/UIView.h"

namespace {

// Remembers the latest animation call and how many there have been, for the testing accessors. One
// log serves the whole process and is not reset here.
struct AnimationLog {
  std::optional<UIViewAnimationRecord> last;
  size_t count = 0;
};

AnimationLog& animationLog() {
  static AnimationLog log;
  return log;
}

}  // namespace

void UIView::animateWithDuration(double duration, double delay, UIViewAnimationOptions options,
                                 Closure<void()> animations,
                                 Closure<void(bool finished)> completion) {
  dispatch::assertMainThread("+[UIView animateWithDuration:delay:options:animations:completion:]");
  AnimationLog& log = animationLog();
  // Stored as passed, negative times included, and before the changes run. An animation started
  // inside the closure therefore replaces this record, and last then describes the inner call.
  log.last = UIViewAnimationRecord{duration, delay, options};
  ++log.count;
  if (animations) animations();
  // Negative times count as zero. A delay of -1 with a duration of 0.25 gives 0.25 seconds, which
  // is 250,000,000 nanoseconds for dispatch_time.
  const double seconds = std::max(0.0, delay) + std::max(0.0, duration);
  dispatch_after(dispatch_time(DISPATCH_TIME_NOW, static_cast<int64_t>(seconds * NSEC_PER_SEC)),
                 dispatch_get_main_queue(),
                 [animations = std::move(animations), completion = std::move(completion)] {
                   // The completion is optional and is told true, as nothing here interrupts an
                   // animation. Even with zero times it arrives through the main queue, not inside
                   // the call.
                   if (completion) completion(true);
                 });
}

void UIView::animateWithDuration(double duration, Closure<void()> animations,
                                 Closure<void(bool finished)> completion) {
  animateWithDuration(duration, 0, UIViewAnimationOptionCurveEaseInOut, std::move(animations),
                      std::move(completion));
}

void UIView::animateWithDuration(double duration, Closure<void()> animations) {
  animateWithDuration(duration, std::move(animations), nullptr);
}

std::optional<UIViewAnimationRecord> UIView::lastAnimationForTesting() {
  return animationLog().last;
}

size_t UIView::animationCountForTesting() {
  return animationLog().count;
}
