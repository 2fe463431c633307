#include <algorithm>
#include <condition_variable>
#include <deque>
#include <iterator>
#include <memory>
#include <mutex>
#include <thread>

#include "dispatch/MainLoop.h"
#include "dispatch/dispatch.h"

OBJC_DEFINE_CLASS(DispatchQueue, "OS_dispatch_queue", NSObject)

DispatchQueue::DispatchQueue(const char* label) : label_(label ? label : "") {}
DispatchQueue::~DispatchQueue() = default;
const char* DispatchQueue::label() const {
  return label_.c_str();
}

namespace {

class MainQueue final : public DispatchQueue {
  OBJC_CLASS_DECL
  MainQueue() : DispatchQueue("com.apple.main-thread") {}
  void async(DispatchWork work) override { dispatch::MainLoop::shared().post(std::move(work)); }
  void after(dispatch_time_t when, DispatchWork work) override {
    dispatch::MainLoop::shared().postAt(dispatch::Nanoseconds(when), std::move(work));
  }
  bool isMain() const override { return true; }
};

// A serial queue: one thread that runs its work in order. The thread owns the shared state, so it
// can finish the work already posted after the queue object itself has gone.
class SerialQueue final : public DispatchQueue {
  OBJC_CLASS_DECL
  explicit SerialQueue(const char* label)
      : DispatchQueue(label), state_(std::make_shared<State>()) {
    thread_ = std::thread([state = state_] { state->run(); });
  }

  ~SerialQueue() override {
    {
      std::lock_guard guard(state_->lock);
      state_->closing = true;
    }
    state_->wake.notify_all();
    // The last reference may go on the queue's own thread (work that lets go of its queue).
    if (thread_.get_id() == std::this_thread::get_id())
      thread_.detach();
    else
      thread_.join();
  }

  void async(DispatchWork work) override {
    afterTime(std::chrono::steady_clock::now(), std::move(work));
  }

  void after(dispatch_time_t when, DispatchWork work) override {
    const auto delay = dispatch::Nanoseconds(when) - dispatch::MainLoop::shared().now();
    afterTime(std::chrono::steady_clock::now() +
                  std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                      std::max(delay, dispatch::Nanoseconds(0))),
              std::move(work));
  }

 private:
  struct Item {
    std::chrono::steady_clock::time_point when;
    DispatchWork work;
  };
  struct State {
    std::mutex lock;
    std::condition_variable wake;
    std::deque<Item> items;  // kept in time order; equal times in posting order
    bool closing = false;

    void run() {
      std::unique_lock guard(lock);
      for (;;) {
        if (items.empty()) {
          if (closing) return;
          wake.wait(guard);
          continue;
        }
        if (items.front().when > std::chrono::steady_clock::now()) {
          wake.wait_until(guard, items.front().when);
          continue;
        }
        DispatchWork work = std::move(items.front().work);
        items.pop_front();
        guard.unlock();
        work();
        work = nullptr;
        guard.lock();
      }
    }
  };

  void afterTime(std::chrono::steady_clock::time_point when, DispatchWork work) {
    {
      std::lock_guard guard(state_->lock);
      auto it = state_->items.end();
      while (it != state_->items.begin() && std::prev(it)->when > when) --it;
      state_->items.insert(it, Item{when, std::move(work)});
    }
    state_->wake.notify_all();
  }

  std::shared_ptr<State> state_;
  std::thread thread_;
};

// The queue kinds under the names the device gives them.
OBJC_DEFINE_CLASS(MainQueue, "OS_dispatch_queue_main", DispatchQueue)
OBJC_DEFINE_CLASS(SerialQueue, "OS_dispatch_queue_serial", DispatchQueue)

}  // namespace

dispatch_queue_t dispatch_get_main_queue() {
  static DispatchQueue* main = make<MainQueue>().leak();  // lives for the process
  return main;
}

Ref<DispatchQueue> dispatch_queue_create(const char* label) {
  return make<SerialQueue>(label);
}

// The queue is held for the call: the work may hold its last reference and run, and let go of it,
// on the queue's thread before the posting call has returned.
void dispatch_async(dispatch_queue_t queue, DispatchWork work) {
  if (!queue || !work) return;
  Ref<DispatchQueue> keep(*queue);
  queue->async(std::move(work));
}

void dispatch_after(dispatch_time_t when, dispatch_queue_t queue, DispatchWork work) {
  if (!queue || !work) return;
  Ref<DispatchQueue> keep(*queue);
  queue->after(when, std::move(work));
}

dispatch_time_t dispatch_time(dispatch_time_t base, int64_t delta) {
  if (base == DISPATCH_TIME_FOREVER) return DISPATCH_TIME_FOREVER;
  const int64_t start = base == DISPATCH_TIME_NOW ? dispatch::MainLoop::shared().now().count()
                                                  : static_cast<int64_t>(base);
  return static_cast<dispatch_time_t>(std::max<int64_t>(0, start + delta));
}
