#pragma once
// Queues of work: the main queue, run by the main run loop (dispatch/MainLoop.h), and serial
// queues, each on a thread of its own. Work is a move-only callable in place of a block.
//
// Guarantees:
// - Posting never runs the work synchronously, also when posted from the queue's own thread.
// - A queue runs its work one item at a time, in the order posted.
// - Delayed work on the main queue runs in time order once due, after the work already due; equal
//   times run in posting order. Its clock is the main loop's (manual in tests).
// - Delayed work on a serial queue waits in real time.
// - A serial queue whose last reference goes away still runs the work already posted to it.
// Not guaranteed: when, in real time, a serial queue runs its work relative to the main thread.

#include <cstdint>
#include <string>

#include "objc/Closure.h"
#include "objc/NSObject.h"
#include "objc/Ref.h"

using dispatch_time_t = uint64_t;  // nanoseconds on the main loop's clock
inline constexpr dispatch_time_t DISPATCH_TIME_NOW = 0;
inline constexpr dispatch_time_t DISPATCH_TIME_FOREVER = ~0ull;
inline constexpr int64_t NSEC_PER_SEC = 1000000000;
inline constexpr int64_t NSEC_PER_MSEC = 1000000;

using DispatchWork = Closure<void()>;

class DispatchQueue : public NSObject {
  OBJC_CLASS_DECL
  ~DispatchQueue() override;

  virtual void async(DispatchWork work) = 0;
  virtual void after(dispatch_time_t when, DispatchWork work) = 0;
  virtual bool isMain() const { return false; }
  const char* label() const;

 protected:
  explicit DispatchQueue(const char* label);

 private:
  std::string label_;
};

using dispatch_queue_t = DispatchQueue*;  // borrowed; the main queue lives for the process

dispatch_queue_t dispatch_get_main_queue();
// A new serial queue with a thread of its own.
Ref<DispatchQueue> dispatch_queue_create(const char* label);
void dispatch_async(dispatch_queue_t queue, DispatchWork work);
void dispatch_after(dispatch_time_t when, dispatch_queue_t queue, DispatchWork work);
// `base` (DISPATCH_TIME_NOW for the main loop's current time) plus `delta` nanoseconds.
dispatch_time_t dispatch_time(dispatch_time_t base, int64_t delta);
