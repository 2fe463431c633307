#pragma once
// The main thread's run loop. It runs main-queue work in turns; after each turn it calls its turn
// observers (UIKit's layout pass). Its clock is the real steady clock, or a manual one that tests
// advance.
//
// Threading: post() and postAt() may be called from any thread and wake the loop; everything else
// is for the main thread, the thread that loaded this library (static initialisers run there).

#include <chrono>
#include <cstdint>
#include <functional>

#include "objc/Closure.h"

namespace dispatch {

using Nanoseconds = std::chrono::nanoseconds;

class MainLoop {
 public:
  static MainLoop& shared();

  bool isMainThread() const;

  // Switches to a manual clock starting at zero (tests); delayed work then becomes due only as
  // advance() moves the clock.
  void useManualClock();
  bool usesManualClock() const;
  Nanoseconds now() const;

  void post(Closure<void()> work);
  void postAt(Nanoseconds when, Closure<void()> work);

  // Runs one turn: the work due now, in order, then the turn observers. Work posted during the
  // turn runs in the next. Answers whether any work ran.
  bool runOnce();
  // Runs turns until `done()` holds (answers true) or `timeout` of real time has passed (answers
  // false), waiting for posted or delayed work between turns and checking `done()` again at least
  // every few milliseconds. On the manual clock delayed work does not become due while it waits.
  bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);
  // Manual clock: moves it forward by `duration`, stopping at each delayed work's time to run the
  // turns due then. Real clock: runs turns for `duration` of real time.
  void advance(Nanoseconds duration);
  // Runs turns until nothing is due now (bounded, in case work keeps re-posting itself).
  void drain();

  void addTurnObserver(std::function<void()> observer);

  // Whether any main-queue work is waiting, due or delayed.
  bool hasPendingWork() const;
  // Drops every waiting piece of work, due or delayed, without running it: a test case starts
  // with none of the work an earlier case of the same process left behind.
  void discardPendingWorkForTesting();

 private:
  MainLoop();
  struct State;
  State* state_;
};

// Asserts, in debug builds, that the caller is on the main thread (UIKit's entry points).
void assertMainThread(const char* what);

}  // namespace dispatch
