// How long a session keeps itself and its delegate, how it invalidates, and where it calls.

#include <sys/wait.h>

#include <cstdlib>

#include "DownloadFixture.h"
#include "foundation/NSError.h"

namespace urlsession_test {
namespace {

// The tests here watch a weak reference to the delegate: it goes empty only when the session has
// dropped the last strong one. The separately held record stays readable after that.
class SessionLifetimeTest : public DownloadFixture {
 protected:
  // The test lets go of the delegate: from now on only the session holds it.
  WeakRef<RecordingDelegate> handOverDelegate() {
    // Taken before the strong reference is dropped, since afterwards there might be nothing left
    // to refer to.
    WeakRef<RecordingDelegate> weak(delegate.get());
    delegate = nullptr;
    return weak;
  }

  ::testing::AssertionResult waitForRelease(const WeakRef<RecordingDelegate>& weak) {
    return testing_support::waitFor([&] { return !weak.lock(); },
                                    "the session to let go of its delegate");
  }
};

TEST_F(SessionLifetimeTest, InvalidateAndCancelCancelsThenReleasesTheDelegate) {
  start(url("/stall"));
  ASSERT_TRUE(
      testing_support::waitFor([&] { return !record->progress().empty(); }, "the first bytes"));
  const WeakRef<RecordingDelegate> weak = handOverDelegate();
  session->invalidateAndCancel();
  // The delegate is released after its last call, so once this wait ends the record is complete
  // and needs no further waiting.
  ASSERT_TRUE(waitForRelease(weak));

  EXPECT_EQ(record->completions().at(0)->code(), NSURLErrorCancelled);
  EXPECT_TRUE(record->finishes().empty());
  EXPECT_EQ(record->calls().back(), "invalid");
  EXPECT_FALSE(session->delegate());
}

// Unlike invalidateAndCancel, this lets the transfer already started deliver its file and
// completion. Only then does the invalidation follow.
TEST_F(SessionLifetimeTest, FinishTasksAndInvalidateLetsRunningTasksFinish) {
  start(bodyURL(2000000));
  const WeakRef<RecordingDelegate> weak = handOverDelegate();
  session->finishTasksAndInvalidate();
  // The session takes no new work from this moment, even while the old task runs, and returns null
  // for the request.
  EXPECT_FALSE(session->downloadTaskWithURL(NSURL::URLWithString(bodyURL(10)).get()));
  ASSERT_TRUE(waitForRelease(weak));

  EXPECT_EQ(record->completions(), std::vector<RefPtr<NSError>>{nullptr});
  EXPECT_EQ(record->finishes().at(0).content, body(2000000));
  const std::vector<std::string> calls = record->calls();
  // Guards the end() - 3 below.
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(calls.end() - 3, calls.end()),
            (std::vector<std::string>{"finish", "complete", "invalid"}));
}

// With no task to wait for, the invalidation call is the only one the delegate gets.
TEST_F(SessionLifetimeTest, IdleSessionInvalidatesAtOnce) {
  session = newSession();
  const WeakRef<RecordingDelegate> weak = handOverDelegate();
  session->finishTasksAndInvalidate();
  ASSERT_TRUE(waitForRelease(weak));
  EXPECT_EQ(record->calls(), std::vector<std::string>{"invalid"});
}

TEST_F(SessionLifetimeTest, SessionKeepsItselfAndItsDelegateUntilInvalidated) {
  WeakRef<NSURLSession> weakSession;
  {
    // Both the session and its task lose their last reference from the test at the end of this
    // block, so the download can finish only if the session keeps itself alive.
    Ref<NSURLSession> unheld = newSession();
    weakSession = WeakRef<NSURLSession>(unheld.get());
    unheld->downloadTaskWithURL(NSURL::URLWithString(bodyURL(300000)).get())->resume();
  }
  const WeakRef<RecordingDelegate> weak = handOverDelegate();
  ASSERT_TRUE(waitForCompletions());
  EXPECT_EQ(record->finishes().size(), 1u);

  // A strong reference is needed to call the session, and getting one proves that finishing its
  // only task did not end it.
  RefPtr<NSURLSession> alive = weakSession.lock();
  ASSERT_TRUE(alive);
  EXPECT_TRUE(weak.lock());
  alive->finishTasksAndInvalidate();
  // Without this the test itself would keep the session alive and the last wait would time out.
  alive = nullptr;
  ASSERT_TRUE(waitForRelease(weak));
  ASSERT_TRUE(testing_support::waitFor([&] { return !weakSession.lock(); }, "the session to go"));
}

// Three tasks with different kinds of response run together, so their calls would mix or overlap
// if the session did not serialise them.
TEST_F(SessionLifetimeTest, CallsComeOneAtATimeOnOneQueueOffTheMainThread) {
  start(bodyURL(2000000));
  start(chunkedURL(1000000));
  start(url("/missing"));
  ASSERT_TRUE(waitForCompletions(3));

  EXPECT_FALSE(session->delegateQueue()->isMain());
  const std::vector<std::thread::id> threads = record->threads();
  ASSERT_FALSE(threads.empty());
  for (const std::thread::id& thread : threads) {
    EXPECT_EQ(thread, threads.front());
    EXPECT_NE(thread, std::this_thread::get_id());
  }
  // Equal thread ids show where the calls ran; this shows that none began before the previous one
  // had returned.
  EXPECT_FALSE(record->overlapped());
}

TEST_F(SessionLifetimeTest, GivenDelegateQueueIsUsed) {
  Ref<DispatchQueue> queue = dispatch_queue_create("test.delegate");
  std::atomic<bool> known = false;
  std::thread::id queueThread;
  // A block run on the queue learns its thread, which the recorded calls are later compared with.
  // This relies on the queue keeping one thread.
  dispatch_async(queue.get(), [&] {
    queueThread = std::this_thread::get_id();
    // Set after the id is stored, so a test that sees true also sees the id.
    known = true;
  });
  ASSERT_TRUE(testing_support::waitFor([&] { return known.load(); }, "the queue's thread"));
  session = newSession(queue.get());
  start(bodyURL(100000));
  ASSERT_TRUE(waitForCompletions());

  EXPECT_EQ(session->delegateQueue(), queue.get());
  for (const std::thread::id& thread : record->threads()) EXPECT_EQ(thread, queueThread);
}

// The download helper's way: the delegate invalidates its session from a progress call.
TEST_F(SessionLifetimeTest, InvalidateAndCancelFromAProgressCall) {
  // The session is invalidated while it is still inside a call to its delegate, so it must not
  // wait for that call to return.
  delegate->onProgress = [](NSURLSession* from, NSURLSessionDownloadTask*) {
    from->invalidateAndCancel();
  };
  // Large enough that the first progress call comes well before the end of the body.
  start(bodyURL(4000000));
  ASSERT_TRUE(testing_support::waitFor([&] { return record->invalidated(); }, "the invalidation"));

  EXPECT_EQ(record->completions().at(0)->code(), NSURLErrorCancelled);
  EXPECT_TRUE(record->finishes().empty());
  EXPECT_TRUE(tmpFiles().empty());
}

// Sessions still transferring when the process exits: their workers end the transfers while the
// process is being destroyed, and must touch nothing destroyed by then (the sanitizer builds see
// it; the probe exits 0 otherwise).
TEST(SessionAtExit, WorkersEndingTransfersDuringExitTouchNothingDestroyed) {
  // The race between exit and the workers falls out differently each time, so the probe runs
  // several times.
  for (int run = 0; run < 5; ++run) {
    const int status = std::system(VEXTOR_EXIT_PROBE);
    // The exit code has a meaning only after a normal exit, so this comes first. The probe's own
    // setup failures exit with 2 or 3 and fail the next check.
    ASSERT_TRUE(WIFEXITED(status)) << "run " << run << ": ended by a signal";
    ASSERT_EQ(WEXITSTATUS(status), 0) << "run " << run;
  }
}

}  // namespace
}  // namespace urlsession_test
