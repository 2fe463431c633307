#pragma once
// The private half of a URL session: the state its lock guards, and the operations that the
// session's methods (NSURLSession.cpp), its worker thread (NSURLSessionWorker.cpp) and its
// delegate calls (NSURLSessionDelivery.cpp) share.

#include <curl/curl.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "foundation/NSError.h"
#include "foundation/NSURLSession.h"

struct NSURLSessionInternals {
  explicit NSURLSessionInternals(NSObject* delegate) : delegate(delegate) {}

  // Guards everything below and the guarded fields of the session's tasks. Never held while the
  // delegate is called.
  std::mutex lock;
  RefPtr<NSObject> delegate;  // null once invalidated
  // Tasks whose completion has not yet been delivered; each holds the session, and the session
  // holds them until then.
  std::vector<Ref<NSURLSessionTask>> outstanding;
  // Resumed tasks the worker has not yet taken on.
  std::deque<Ref<NSURLSessionTask>> toStart;
  // Where the worker puts the bodies: the current device's tmp folder, as of the last resume. Read
  // there so that the worker never looks at the device, which is gone once the process exits.
  std::filesystem::path temporaryFolder;
  bool workerRunning = false;
  CURLM* workerMulti = nullptr;  // the running worker's, to wake it; null when none runs
  bool invalidating = false;     // refuses new tasks
  bool invalidationQueued = false;

  // How a transfer ended, as the worker hands it to the delegate queue.
  struct Outcome {
    RefPtr<NSError> error;  // null when the body arrived
    std::string file;       // the temporary file holding it; empty when none was made
  };

  // --- session (NSURLSession.cpp); the caller holds `lock` where the name ends in Locked.

  // Starts the worker thread if none runs, else wakes it to look at its tasks again.
  static void wakeWorkerLocked(NSURLSession& session);
  static void cancelLocked(NSURLSession& session, NSURLSessionTask& task);
  // Queues the invalidation once nothing is outstanding any more.
  static void invalidateWhenDoneLocked(NSURLSession& session);
  // Lets the session go once invalidated: the URL loading system holds every session until then.
  static void forgetLiveSession(NSURLSession& session);

  // --- worker thread (NSURLSessionWorker.cpp)

  // Runs the session's transfers until none is left, then clears workerRunning and returns.
  static void runWorker(NSURLSession& session);

  // --- delegate calls (NSURLSessionDelivery.cpp); each queues one call on the delegate queue.

  static void postProgress(NSURLSession& session, NSURLSessionDownloadTask& task, int64_t written,
                           int64_t totalWritten, int64_t totalExpected);
  static void postCompletion(NSURLSession& session, NSURLSessionTask& task, Outcome outcome);
  static void postInvalidation(NSURLSession& session);

  // Guarded fields of a task, for the worker.
  static NSURLSessionInternals& of(NSURLSession& session) { return *session.internals_; }
  static void setResponse(NSURLSessionTask& task, RefPtr<NSURLResponse> response);
  static bool hasResponse(NSURLSessionTask& task);
  static bool cancelRequested(const NSURLSessionTask& task) {
    return task.cancelRequested_.load(std::memory_order_relaxed);
  }
  static const Ref<NSURL>& urlOf(const NSURLSessionTask& task) { return task.url_; }
};

// --- errors (NSURLSessionErrors.cpp)
namespace urlsession {
// NSURLErrorDomain / NSURLErrorCancelled.
Ref<NSError> cancelledError();
// The NSURLErrorDomain error for a failed curl transfer; `detail` is curl's own message.
Ref<NSError> transferError(CURLcode code, const std::string& detail);
// An NSURLErrorDomain error of the given code with the platform's description.
Ref<NSError> urlError(long long code);
}  // namespace urlsession
