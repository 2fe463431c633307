// The session's calls of its delegate, each queued on the delegate queue. The delegate is read at
// the time of the call, so that nothing queued keeps it once the session has let go of it.

#include <algorithm>
#include <filesystem>

#include "NSURLSessionInternals.h"
#include "foundation/NSURL.h"
#include "objc/message.h"

namespace {

SEL didWriteDataSelector() {
  return sel<"URLSession:downloadTask:didWriteData:totalBytesWritten:totalBytesExpectedToWrite:">();
}
SEL didFinishSelector() {
  return sel<"URLSession:downloadTask:didFinishDownloadingToURL:">();
}
SEL didCompleteSelector() {
  return sel<"URLSession:task:didCompleteWithError:">();
}
SEL didBecomeInvalidSelector() {
  return sel<"URLSession:didBecomeInvalidWithError:">();
}

bool responds(const RefPtr<NSObject>& delegate, SEL selector) {
  return delegate && delegate->respondsToSelector(selector);
}

}  // namespace

void NSURLSessionInternals::postProgress(NSURLSession& session, NSURLSessionDownloadTask& task,
                                         int64_t written, int64_t totalWritten,
                                         int64_t totalExpected) {
  dispatch_async(session.delegateQueue(),
                 [session = Ref<NSURLSession>(session), task = Ref<NSURLSessionDownloadTask>(task),
                  written, totalWritten, totalExpected] {
                   RefPtr<NSObject> delegate;
                   {
                     std::lock_guard guard(of(*session).lock);
                     if (task->cancelRequested_)
                       return;  // a cancelled task only hears that it was cancelled
                     delegate = of(*session).delegate;
                   }
                   if (responds(delegate, didWriteDataSelector()))
                     msgSend(delegate, didWriteDataSelector(), session.get(), task.get(), written,
                             totalWritten, totalExpected);
                 });
}

void NSURLSessionInternals::postCompletion(NSURLSession& session, NSURLSessionTask& task,
                                           Outcome outcome) {
  dispatch_async(session.delegateQueue(), [session = Ref<NSURLSession>(session),
                                           task = Ref<NSURLSessionTask>(task),
                                           outcome = std::move(outcome)] {
    NSURLSessionInternals& self = of(*session);
    RefPtr<NSObject> delegate;
    RefPtr<NSError> error;
    {
      std::lock_guard guard(self.lock);
      // A cancel that came after the transfer had ended still wins over its result.
      error =
          task->cancelRequested_ ? RefPtr<NSError>(urlsession::cancelledError()) : outcome.error;
      task->state_ = NSURLSessionTaskState::completed;
      task->error_ = error;
      delegate = self.delegate;
    }
    if (!outcome.file.empty()) {
      if (!error && responds(delegate, didFinishSelector())) {
        const Ref<NSURL> location = NSURL::fileURLWithPath(outcome.file);
        msgSend(delegate, didFinishSelector(), session.get(), task.get(), location.get());
      }
      // Valid only during the call; a file the delegate moved away is no longer there.
      std::error_code ignored;
      std::filesystem::remove(outcome.file, ignored);
    }
    if (responds(delegate, didCompleteSelector()))
      msgSend(delegate, didCompleteSelector(), session.get(), task.get(), error.get());

    std::lock_guard guard(self.lock);
    auto it = std::find_if(self.outstanding.begin(), self.outstanding.end(),
                           [&](const Ref<NSURLSessionTask>& t) { return t.get() == task.get(); });
    if (it != self.outstanding.end()) self.outstanding.erase(it);  // `task` still holds it
    invalidateWhenDoneLocked(*session);
  });
}

void NSURLSessionInternals::postInvalidation(NSURLSession& session) {
  dispatch_async(session.delegateQueue(), [session = Ref<NSURLSession>(session)] {
    RefPtr<NSObject> delegate;
    {
      std::lock_guard guard(of(*session).lock);
      delegate = std::move(of(*session).delegate);
    }
    if (responds(delegate, didBecomeInvalidSelector()))
      msgSend(delegate, didBecomeInvalidSelector(), session.get(), static_cast<NSError*>(nullptr));
    delegate = nullptr;  // the session's last hold on its delegate
    forgetLiveSession(*session);
  });
}
