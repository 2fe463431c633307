#pragma once
// A session delegate that records every call it gets, on which thread, and what the finished file
// held while the call lasted. The record is shared, so a test can read it after the delegate is
// gone.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "foundation/NSError.h"
#include "foundation/NSURLSession.h"

namespace urlsession_test {

struct Progress {
  int64_t written;
  int64_t totalWritten;
  int64_t totalExpected;
};

struct Finish {
  std::string path;
  bool existed = false;
  std::string content;
};

class CallRecord {
 public:
  // Each call's name in order: "progress", "finish", "complete", "invalid".
  std::vector<std::string> calls() const;
  std::vector<Progress> progress() const;
  std::vector<Finish> finishes() const;
  // The errors of the completions in order (null for success).
  std::vector<RefPtr<NSError>> completions() const;
  bool invalidated() const;
  std::vector<std::thread::id> threads() const;
  bool overlapped() const { return overlapped_; }

  // Called by the delegate.
  void enter();
  void leave();
  void addCall(const std::string& name, std::function<void(CallRecord&)> details = nullptr);

 private:
  friend class RecordingDelegate;
  mutable std::mutex lock_;
  std::vector<std::string> calls_;
  std::vector<Progress> progress_;
  std::vector<Finish> finishes_;
  std::vector<RefPtr<NSError>> completions_;
  std::vector<std::thread::id> threads_;
  std::atomic<int> inside_{0};
  std::atomic<bool> overlapped_{false};
};

class RecordingDelegate : public NSObject {
  OBJC_CLASS_DECL
  void didWriteData(NSURLSession* session, NSURLSessionDownloadTask* task, int64_t written,
                    int64_t totalWritten, int64_t totalExpected);
  void didFinishDownloading(NSURLSession* session, NSURLSessionDownloadTask* task, NSURL* location);
  void didComplete(NSURLSession* session, NSURLSessionTask* task, NSError* error);
  void didBecomeInvalid(NSURLSession* session, NSError* error);

  const std::shared_ptr<CallRecord>& record() const { return record_; }

  // Optional hooks run inside the calls (set before the task starts).
  std::function<void(NSURLSession*, NSURLSessionDownloadTask*)> onProgress;
  std::function<void(NSURL*)> onFinish;

 private:
  std::shared_ptr<CallRecord> record_ = std::make_shared<CallRecord>();
};

// A delegate that only knows the completion call: the session must send it nothing else.
class CompletionOnlyDelegate : public NSObject {
  OBJC_CLASS_DECL
  void didComplete(NSURLSession* session, NSURLSessionTask* task, NSError* error);
  std::atomic<int> completions{0};
};

}  // namespace urlsession_test
