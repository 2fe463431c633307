#include "dispatch/MainLoop.h"

#include <algorithm>
#include <cassert>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace dispatch {

namespace {
struct Timed {
  Nanoseconds when;
  uint64_t order;  // posting order, for equal times
  Closure<void()> work;
};
constexpr int kDrainTurnLimit = 10000;
constexpr auto kPollInterval = std::chrono::milliseconds(5);
}  // namespace

struct MainLoop::State {
  std::thread::id mainThread = std::this_thread::get_id();
  std::chrono::steady_clock::time_point realStart = std::chrono::steady_clock::now();

  mutable std::mutex lock;  // guards everything below
  std::condition_variable wake;
  bool manualClock = false;
  Nanoseconds manualNow{0};
  std::deque<Closure<void()>> due;
  std::vector<Timed> delayed;  // unordered; few at a time
  uint64_t nextOrder = 0;
  std::vector<std::function<void()>> observers;  // main thread only

  Nanoseconds nowLocked() const {
    if (manualClock) return manualNow;
    return std::chrono::duration_cast<Nanoseconds>(std::chrono::steady_clock::now() - realStart);
  }

  // Moves delayed work that is due into `due`, in time order, after what is already there.
  void promoteDueLocked() {
    const Nanoseconds now = nowLocked();
    std::vector<Timed> ready;
    for (auto it = delayed.begin(); it != delayed.end();) {
      if (it->when <= now) {
        ready.push_back(std::move(*it));
        it = delayed.erase(it);
      } else {
        ++it;
      }
    }
    std::sort(ready.begin(), ready.end(), [](const Timed& a, const Timed& b) {
      return a.when != b.when ? a.when < b.when : a.order < b.order;
    });
    for (Timed& t : ready) due.push_back(std::move(t.work));
  }

  std::optional<Nanoseconds> nextTimeLocked() const {
    std::optional<Nanoseconds> next;
    for (const Timed& t : delayed)
      if (!next || t.when < *next) next = t.when;
    return next;
  }
};

MainLoop::MainLoop() : state_(new State) {}

MainLoop& MainLoop::shared() {
  static MainLoop* loop = new MainLoop;  // lives for the process: queued work may outlive main()
  return *loop;
}

// Binds the main thread while the library loads, on the loading thread.
[[maybe_unused]] static MainLoop& bindMainThreadAtLoad = MainLoop::shared();

void MainLoop::discardPendingWorkForTesting() {
  std::deque<Closure<void()>> due;
  std::vector<Timed> delayed;
  {
    std::lock_guard guard(state_->lock);
    due.swap(state_->due);
    delayed.swap(state_->delayed);
  }
  // Destroyed here, outside the lock: what the work held may post more work as it goes.
}

bool MainLoop::isMainThread() const {
  return std::this_thread::get_id() == state_->mainThread;
}

void MainLoop::useManualClock() {
  std::lock_guard guard(state_->lock);
  state_->manualClock = true;
  state_->manualNow = Nanoseconds{0};
}

bool MainLoop::usesManualClock() const {
  std::lock_guard guard(state_->lock);
  return state_->manualClock;
}

Nanoseconds MainLoop::now() const {
  std::lock_guard guard(state_->lock);
  return state_->nowLocked();
}

void MainLoop::post(Closure<void()> work) {
  {
    std::lock_guard guard(state_->lock);
    state_->due.push_back(std::move(work));
  }
  state_->wake.notify_all();
}

void MainLoop::postAt(Nanoseconds when, Closure<void()> work) {
  {
    std::lock_guard guard(state_->lock);
    state_->delayed.push_back({when, state_->nextOrder++, std::move(work)});
  }
  state_->wake.notify_all();
}

bool MainLoop::runOnce() {
  assertMainThread("MainLoop::runOnce");
  std::deque<Closure<void()>> turn;
  {
    std::lock_guard guard(state_->lock);
    state_->promoteDueLocked();
    turn.swap(state_->due);
  }
  for (Closure<void()>& work : turn) {
    work();
    work = nullptr;  // let go of what the work captured before the next item runs
  }
  for (const auto& observer : state_->observers) observer();
  return !turn.empty();
}

bool MainLoop::runUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    const bool ran = runOnce();
    if (done()) return true;
    if (ran) continue;
    std::unique_lock guard(state_->lock);
    state_->promoteDueLocked();
    if (!state_->due.empty()) continue;
    // Wakes at least every few milliseconds: `done()` may depend on other threads' work that
    // posts nothing here.
    auto until = std::min(deadline, std::chrono::steady_clock::now() + kPollInterval);
    if (!state_->manualClock)
      if (auto next = state_->nextTimeLocked())
        until = std::min(
            until, state_->realStart +
                       std::chrono::duration_cast<std::chrono::steady_clock::duration>(*next));
    if (std::chrono::steady_clock::now() >= deadline) return done();
    state_->wake.wait_until(guard, until);
  }
}

void MainLoop::drain() {
  // A turn's observers (the layout pass) may post work of their own: go on until a turn leaves
  // nothing due.
  auto somethingDue = [this] {
    std::lock_guard guard(state_->lock);
    state_->promoteDueLocked();
    return !state_->due.empty();
  };
  for (int turns = 0; runOnce() || somethingDue(); ++turns) {
    if (turns == kDrainTurnLimit) {
      std::fprintf(stderr, "MainLoop: work keeps re-posting itself; stopped draining\n");
      return;
    }
  }
}

void MainLoop::advance(Nanoseconds duration) {
  if (!usesManualClock()) {
    runUntil([] { return false; }, std::chrono::duration_cast<std::chrono::milliseconds>(duration));
    return;
  }
  Nanoseconds target;
  {
    std::lock_guard guard(state_->lock);
    target = state_->manualNow + duration;
  }
  for (;;) {
    drain();
    std::lock_guard guard(state_->lock);
    auto next = state_->nextTimeLocked();
    if (!next || *next > target) {
      state_->manualNow = target;
      break;
    }
    state_->manualNow = std::max(state_->manualNow, *next);
  }
  drain();
}

void MainLoop::addTurnObserver(std::function<void()> observer) {
  assertMainThread("MainLoop::addTurnObserver");
  state_->observers.push_back(std::move(observer));
}

bool MainLoop::hasPendingWork() const {
  std::lock_guard guard(state_->lock);
  return !state_->due.empty() || !state_->delayed.empty();
}

void assertMainThread(const char* what) {
#ifndef NDEBUG
  if (!MainLoop::shared().isMainThread()) {
    std::fprintf(stderr, "%s must be used from the main thread only\n", what);
    std::abort();
  }
#else
  (void)what;
#endif
}

}  // namespace dispatch
