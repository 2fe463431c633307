#pragma once
// URL sessions and their download tasks (http, https and file URLs), on libcurl.
//
// A session reports to its delegate by message, and only with the selectors the delegate responds
// to; object arguments are borrowed for the call, counts are int64_t:
//
//   URLSession:downloadTask:didWriteData:totalBytesWritten:totalBytesExpectedToWrite:
//       (NSURLSession*, NSURLSessionDownloadTask*, int64_t written since the last call, int64_t
//       written in all, int64_t expected: the Content-Length, else
//       NSURLSessionTransferSizeUnknown). Coalesced, not one per network read: a call for the
//       first bytes, then at most one per 50 ms, then one for the last bytes.
//   URLSession:downloadTask:didFinishDownloadingToURL:   (session, task, NSURL* file)
//       The body, in a temporary file in the container's tmp folder; valid only until the call
//       returns: the session removes it then, if it is still there. Also for HTTP error statuses
//       (404, 500): the response's status tells.
//   URLSession:task:didCompleteWithError:   (session, NSURLSessionTask*, NSError* or null)
//       Last for every task: null after a finished download; an NSURLErrorDomain error when the
//       transfer failed (no finish call then); NSURLErrorCancelled (-999) after cancel (no finish
//       call either, even when the transfer had already ended).
//   URLSession:didBecomeInvalidWithError:   (session, null) once invalidated, the last call.
//
// Once cancel has been asked for, a task hears nothing more but its completion.
//
// Ownership: a session holds its delegate strongly and keeps itself alive until it is invalidated;
// then it lets go of the delegate, after the last delegate call. A task holds its session.
//
// Threading: every method may be called from any thread, the delegate queue included. Transfers
// run on a worker thread of the session, never on the main thread. Delegate calls run on the
// delegate queue one at a time, in the order above for each task.

#include <atomic>
#include <cstdint>
#include <memory>

#include "dispatch/dispatch.h"
#include "foundation/NSURL.h"
#include "objc/NSObject.h"

class NSError;
class NSURLResponse;
class NSURLSession;
struct NSURLSessionInternals;

inline constexpr float NSURLSessionTaskPriorityLow = 0.25f;
inline constexpr float NSURLSessionTaskPriorityDefault = 0.5f;
inline constexpr float NSURLSessionTaskPriorityHigh = 0.75f;

// totalBytesExpectedToWrite when the response announced no length.
inline constexpr int64_t NSURLSessionTransferSizeUnknown = -1;

// The platform's values.
enum class NSURLSessionTaskState : long long {
  running = 0,
  suspended = 1,
  canceling = 2,
  completed = 3
};

class NSURLSessionConfiguration : public NSObject {
  OBJC_CLASS_DECL
  // A new configuration with the defaults: a transfer fails after 60 s without receiving data.
  static Ref<NSURLSessionConfiguration> defaultSessionConfiguration();

  double timeoutIntervalForRequest() const { return timeoutIntervalForRequest_; }

 private:
  double timeoutIntervalForRequest_ = 60;
};

class NSURLSessionTask : public NSObject {
  OBJC_CLASS_DECL
  // 0 to 1; NSURLSessionTaskPriorityDefault until set. Values outside are clamped.
  float priority() const;
  void setPriority(float priority);

  // Starts a suspended task; does nothing otherwise.
  void resume();
  // Stops the task; its delegate then hears NSURLErrorCancelled. Does nothing once it has
  // completed.
  void cancel();

  NSURLSessionTaskState state() const;
  // The response, from the time its headers have arrived; null before.
  RefPtr<NSURLResponse> response() const;
  // Why the task ended; null while it runs and after success.
  RefPtr<NSError> error() const;
  Ref<NSURL> originalURL() const { return url_; }

  // Created by the session.
  NSURLSessionTask(Ref<NSURLSession> session, Ref<NSURL> url);
  ~NSURLSessionTask() override;

 private:
  friend class NSURLSession;
  friend struct NSURLSessionInternals;
  Ref<NSURLSession> session_;
  Ref<NSURL> url_;
  // Guarded by the session's lock.
  float priority_ = NSURLSessionTaskPriorityDefault;
  NSURLSessionTaskState state_ = NSURLSessionTaskState::suspended;
  RefPtr<NSURLResponse> response_;
  RefPtr<NSError> error_;
  bool pickedUp_ = false;  // the worker has taken it on
  // Read without the lock by the transfer, so that it stops promptly.
  std::atomic<bool> cancelRequested_{false};
};

class NSURLSessionDownloadTask : public NSURLSessionTask {
  OBJC_CLASS_DECL
  using NSURLSessionTask::NSURLSessionTask;
};

class NSURLSession : public NSObject {
  OBJC_CLASS_DECL
  // A session that calls `delegate` (may be null) on `delegateQueue`, or, when that is null, on a
  // serial queue of its own.
  static Ref<NSURLSession> sessionWithConfiguration(NSURLSessionConfiguration* configuration,
                                                    NSObject* delegate,
                                                    DispatchQueue* delegateQueue);

  // A new suspended download task; null for a null URL or once the session has begun to
  // invalidate (it refuses new tasks then).
  RefPtr<NSURLSessionDownloadTask> downloadTaskWithURL(NSURL* url);

  // Cancels every task, then invalidates.
  void invalidateAndCancel();
  // Returns at once: refuses new tasks, lets the existing ones finish, then invalidates.
  void finishTasksAndInvalidate();

  // Null once invalidated.
  RefPtr<NSObject> delegate() const;
  DispatchQueue* delegateQueue() const { return delegateQueue_.get(); }
  NSURLSessionConfiguration* configuration() const { return configuration_.get(); }

  // Created by sessionWithConfiguration.
  NSURLSession(Ref<NSURLSessionConfiguration> configuration, NSObject* delegate,
               Ref<DispatchQueue> delegateQueue);
  ~NSURLSession() override;

 private:
  friend class NSURLSessionTask;
  friend struct NSURLSessionInternals;
  Ref<NSURLSessionConfiguration> configuration_;
  Ref<DispatchQueue> delegateQueue_;
  std::unique_ptr<NSURLSessionInternals> internals_;
};
