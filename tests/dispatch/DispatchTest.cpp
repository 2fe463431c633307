#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "dispatch/MainLoop.h"
#include "dispatch/dispatch.h"

namespace {

using namespace std::chrono_literals;
using dispatch::MainLoop;

class Dispatch : public ::testing::Test {
 protected:
  void SetUp() override {
    loop.discardPendingWorkForTesting();
    loop.useManualClock();
  }
  void TearDown() override {
    loop.discardPendingWorkForTesting();
    caseObserver() = nullptr;
  }
  // Observers stay with the loop for the process, so the loop gets one that calls this case's.
  void onEachTurn(std::function<void()> observer) {
    static const bool added = [] {
      MainLoop::shared().addTurnObserver([] {
        if (caseObserver()) caseObserver()();
      });
      return true;
    }();
    (void)added;
    caseObserver() = std::move(observer);
  }
  static std::function<void()>& caseObserver() {
    static std::function<void()> observer;
    return observer;
  }
  MainLoop& loop = MainLoop::shared();
  std::vector<std::string> log;
};

TEST_F(Dispatch, PostingNeverRunsSynchronouslyAndRunsInOrder) {
  dispatch_async(dispatch_get_main_queue(), [&] {
    log.push_back("a");
    dispatch_async(dispatch_get_main_queue(), [&] { log.push_back("c"); });
  });
  dispatch_async(dispatch_get_main_queue(), [&] { log.push_back("b"); });
  EXPECT_TRUE(log.empty());
  loop.runOnce();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));  // "c" was posted during the turn
  loop.runOnce();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(Dispatch, DelayedWorkRunsInTimeOrderAfterWorkAlreadyDue) {
  auto at = [&](int64_t ms, std::string name) {
    dispatch_after(dispatch_time(DISPATCH_TIME_NOW, ms * NSEC_PER_MSEC), dispatch_get_main_queue(),
                   [&, name] { log.push_back(name); });
  };
  at(400, "late");
  at(100, "early");
  at(100, "early-second");
  loop.advance(99ms);
  EXPECT_TRUE(log.empty());
  dispatch_async(dispatch_get_main_queue(), [&] { log.push_back("due"); });
  loop.advance(1ms);
  EXPECT_EQ(log, (std::vector<std::string>{"due", "early", "early-second"}));
  loop.advance(299ms);
  EXPECT_EQ(log.size(), 3u);
  loop.advance(1ms);
  EXPECT_EQ(log.back(), "late");
}

TEST_F(Dispatch, TurnObserversRunAfterEachTurn) {
  onEachTurn([&] { log.push_back("layout"); });
  dispatch_async(dispatch_get_main_queue(), [&] { log.push_back("work"); });
  loop.runOnce();
  EXPECT_EQ(log, (std::vector<std::string>{"work", "layout"}));
}

TEST_F(Dispatch, DrainRunsWorkThatATurnObserverPosts) {
  // As a layout pass does when a hooked layoutSubviews queues work.
  bool posted = false;
  onEachTurn([&] {
    if (!posted) {
      posted = true;
      dispatch_async(dispatch_get_main_queue(), [&] { log.push_back("queued by the observer"); });
    }
  });
  loop.drain();
  EXPECT_EQ(log, std::vector<std::string>{"queued by the observer"});
}

TEST_F(Dispatch, WorkFromAnotherThreadWakesTheLoop) {
  Ref<DispatchQueue> background = dispatch_queue_create("test.background");
  std::atomic<bool> ranOnMain{false};
  dispatch_async(background, [&] {
    EXPECT_FALSE(MainLoop::shared().isMainThread());
    dispatch_async(dispatch_get_main_queue(),
                   [&] { ranOnMain = MainLoop::shared().isMainThread(); });
  });
  EXPECT_TRUE(loop.runUntil([&] { return ranOnMain.load(); }, 5s));
}

TEST_F(Dispatch, SerialQueueRunsInOrderAndFinishesWorkAfterItsLastReference) {
  std::atomic<int> done{0};
  std::vector<int> order;
  {
    Ref<DispatchQueue> queue = dispatch_queue_create("test.serial");
    for (int i = 0; i < 50; ++i)
      dispatch_async(queue, [&, i] {
        order.push_back(i);
        ++done;
      });
  }
  EXPECT_TRUE(loop.runUntil([&] { return done == 50; }, 5s));
  for (int i = 0; i < 50; ++i) EXPECT_EQ(order[i], i);
}

TEST_F(Dispatch, QueueReleasedFromItsOwnWorkDoesNotDeadlock) {
  std::atomic<bool> done{false};
  RefPtr<DispatchQueue> queue = dispatch_queue_create("test.self");
  DispatchQueue* raw = queue.get();
  dispatch_async(raw, [&, q = std::move(queue)]() mutable {
    q.reset();  // not the last reference yet: the Closure holds it until the item is done
    done = true;
  });
  EXPECT_TRUE(loop.runUntil([&] { return done.load(); }, 5s));
}

TEST_F(Dispatch, RunUntilGivesUpAtTheDeadline) {
  EXPECT_FALSE(loop.runUntil([] { return false; }, 20ms));
}

}  // namespace
