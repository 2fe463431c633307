/*
 * Records delegate calls as they arrive on the session's queue, for a test to read from its own
 * thread. Each recording method brackets its work with enter and leave, which detect overlapping
 * calls, and stores its data through addCall. One mutex guards the lists, and the getters return
 * copies, so reading is possible while calls still come in. Hooks run after the entry is stored
 * and outside the mutex, so they may read the record.
 */
#include "RecordingDelegate.h"

#include <fstream>
#include <iterator>

#include "foundation/NSURL.h"

namespace urlsession_test {

// The session finds these methods by the selector strings, not by their C++ names, so the strings
// must match what it sends.
OBJC_DEFINE_CLASS(
    RecordingDelegate, "RecordingDelegate", NSObject,
    objc::method<&RecordingDelegate::didWriteData>(
        "URLSession:downloadTask:didWriteData:totalBytesWritten:totalBytesExpectedToWrite:"),
    objc::method<&RecordingDelegate::didFinishDownloading>(
        "URLSession:downloadTask:didFinishDownloadingToURL:"),
    objc::method<&RecordingDelegate::didComplete>("URLSession:task:didCompleteWithError:"),
    objc::method<&RecordingDelegate::didBecomeInvalid>("URLSession:didBecomeInvalidWithError:"))

OBJC_DEFINE_CLASS(
    CompletionOnlyDelegate, "CompletionOnlyDelegate", NSObject,
    objc::method<&CompletionOnlyDelegate::didComplete>("URLSession:task:didCompleteWithError:"))

std::vector<std::string> CallRecord::calls() const {
  std::lock_guard guard(lock_);
  return calls_;
}
std::vector<Progress> CallRecord::progress() const {
  std::lock_guard guard(lock_);
  return progress_;
}
std::vector<Finish> CallRecord::finishes() const {
  std::lock_guard guard(lock_);
  return finishes_;
}
std::vector<RefPtr<NSError>> CallRecord::completions() const {
  std::lock_guard guard(lock_);
  return completions_;
}
bool CallRecord::invalidated() const {
  std::lock_guard guard(lock_);
  // Only the last call counts: anything recorded after the invalidation turns this false again.
  return !calls_.empty() && calls_.back() == "invalid";
}
std::vector<std::thread::id> CallRecord::threads() const {
  std::lock_guard guard(lock_);
  return threads_;
}

void CallRecord::enter() {
  // fetch_add returns the earlier count, so a nonzero result means another call is still inside.
  // The flag is never cleared, so one overlap marks the whole record.
  if (inside_.fetch_add(1) != 0) overlapped_ = true;
}
void CallRecord::leave() {
  inside_.fetch_sub(1);
}

void CallRecord::addCall(const std::string& name, std::function<void(CallRecord&)> details) {
  std::lock_guard guard(lock_);
  calls_.push_back(name);
  threads_.push_back(std::this_thread::get_id());
  // Details run with lock_ held, so they must use the members directly; a getter would lock the
  // same mutex again and deadlock.
  if (details) details(*this);
}

void RecordingDelegate::didWriteData(NSURLSession* session, NSURLSessionDownloadTask* task,
                                     int64_t written, int64_t totalWritten, int64_t totalExpected) {
  record_->enter();
  record_->addCall("progress", [&](CallRecord& r) {
    r.progress_.push_back({written, totalWritten, totalExpected});
  });
  if (onProgress) onProgress(session, task);
  record_->leave();
}

void RecordingDelegate::didFinishDownloading(NSURLSession*, NSURLSessionDownloadTask*,
                                             NSURL* location) {
  record_->enter();
  Finish finish;
  finish.path = location->path();
  // The file is read during the call because it may be gone afterwards. If it can't be opened,
  // existed is false and the content is empty.
  std::ifstream in(finish.path, std::ios::binary);
  finish.existed = in.is_open();
  finish.content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  record_->addCall("finish", [&](CallRecord& r) { r.finishes_.push_back(finish); });
  // Runs after the read, so a hook that renames the file doesn't change what was recorded.
  if (onFinish) onFinish(location);
  record_->leave();
}

void RecordingDelegate::didComplete(NSURLSession*, NSURLSessionTask*, NSError* error) {
  record_->enter();
  record_->addCall("complete", [&](CallRecord& r) { r.completions_.push_back(error); });
  record_->leave();
}

void RecordingDelegate::didBecomeInvalid(NSURLSession*, NSError*) {
  record_->enter();
  record_->addCall("invalid");
  record_->leave();
}

void CompletionOnlyDelegate::didComplete(NSURLSession*, NSURLSessionTask*, NSError*) {
  // Atomic because the test polls it from another thread.
  ++completions;
}

}  // namespace urlsession_test
