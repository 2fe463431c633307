#include "foundation/NSURLSession.h"

#include <algorithm>
#include <thread>

#include "NSURLSessionInternals.h"
#include "device/Device.h"
#include "foundation/NSURL.h"
#include "foundation/NSURLResponse.h"

OBJC_DEFINE_CLASS(NSURLSessionConfiguration, "NSURLSessionConfiguration", NSObject)
OBJC_DEFINE_CLASS(NSURLSessionTask, "NSURLSessionTask", NSObject)
OBJC_DEFINE_CLASS(NSURLSessionDownloadTask, "NSURLSessionDownloadTask", NSURLSessionTask)
OBJC_DEFINE_CLASS(NSURLSession, "NSURLSession", NSObject)

namespace {

// The URL loading system keeps every session until it is invalidated, whoever else holds it.
// Never destroyed: a session may outlive main().
struct LiveSessions {
  std::mutex lock;
  std::vector<Ref<NSURLSession>> sessions;
};
LiveSessions& liveSessions() {
  static LiveSessions* live = new LiveSessions;
  return *live;
}

void initializeCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

// --- configuration

Ref<NSURLSessionConfiguration> NSURLSessionConfiguration::defaultSessionConfiguration() {
  return make<NSURLSessionConfiguration>();
}

// --- session

NSURLSession::NSURLSession(Ref<NSURLSessionConfiguration> configuration, NSObject* delegate,
                           Ref<DispatchQueue> delegateQueue)
    : configuration_(std::move(configuration)),
      delegateQueue_(std::move(delegateQueue)),
      internals_(std::make_unique<NSURLSessionInternals>(delegate)) {}

NSURLSession::~NSURLSession() = default;

Ref<NSURLSession> NSURLSession::sessionWithConfiguration(NSURLSessionConfiguration* configuration,
                                                         NSObject* delegate,
                                                         DispatchQueue* delegateQueue) {
  initializeCurlOnce();
  Ref<NSURLSessionConfiguration> settings =
      configuration ? Ref<NSURLSessionConfiguration>(*configuration)
                    : NSURLSessionConfiguration::defaultSessionConfiguration();
  Ref<DispatchQueue> queue = delegateQueue
                                 ? Ref<DispatchQueue>(*delegateQueue)
                                 : dispatch_queue_create("com.apple.NSURLSession-delegate");
  Ref<NSURLSession> session = make<NSURLSession>(std::move(settings), delegate, std::move(queue));
  LiveSessions& live = liveSessions();
  std::lock_guard guard(live.lock);
  live.sessions.push_back(session);
  return session;
}

RefPtr<NSURLSessionDownloadTask> NSURLSession::downloadTaskWithURL(NSURL* url) {
  if (!url) return nullptr;
  std::lock_guard guard(internals_->lock);
  if (internals_->invalidating) return nullptr;
  Ref<NSURLSessionDownloadTask> task =
      make<NSURLSessionDownloadTask>(Ref<NSURLSession>(*this), Ref<NSURL>(*url));
  internals_->outstanding.push_back(task);
  return task;
}

void NSURLSession::invalidateAndCancel() {
  std::lock_guard guard(internals_->lock);
  internals_->invalidating = true;
  // cancelLocked may change `outstanding` (a task never started completes at once).
  const std::vector<Ref<NSURLSessionTask>> tasks = internals_->outstanding;
  for (const Ref<NSURLSessionTask>& task : tasks) NSURLSessionInternals::cancelLocked(*this, *task);
  NSURLSessionInternals::invalidateWhenDoneLocked(*this);
}

void NSURLSession::finishTasksAndInvalidate() {
  std::lock_guard guard(internals_->lock);
  internals_->invalidating = true;
  NSURLSessionInternals::invalidateWhenDoneLocked(*this);
}

RefPtr<NSObject> NSURLSession::delegate() const {
  std::lock_guard guard(internals_->lock);
  return internals_->delegate;
}

// --- task

NSURLSessionTask::NSURLSessionTask(Ref<NSURLSession> session, Ref<NSURL> url)
    : session_(std::move(session)), url_(std::move(url)) {}

NSURLSessionTask::~NSURLSessionTask() = default;

float NSURLSessionTask::priority() const {
  std::lock_guard guard(session_->internals_->lock);
  return priority_;
}

void NSURLSessionTask::setPriority(float priority) {
  std::lock_guard guard(session_->internals_->lock);
  priority_ = std::clamp(priority, 0.0f, 1.0f);
}

void NSURLSessionTask::resume() {
  std::lock_guard guard(session_->internals_->lock);
  if (state_ != NSURLSessionTaskState::suspended) return;
  state_ = NSURLSessionTaskState::running;
  session_->internals_->temporaryFolder = device::Device::current().tmpPath();
  session_->internals_->toStart.push_back(Ref<NSURLSessionTask>(*this));
  NSURLSessionInternals::wakeWorkerLocked(*session_);
}

void NSURLSessionTask::cancel() {
  std::lock_guard guard(session_->internals_->lock);
  NSURLSessionInternals::cancelLocked(*session_, *this);
}

NSURLSessionTaskState NSURLSessionTask::state() const {
  std::lock_guard guard(session_->internals_->lock);
  return state_;
}

RefPtr<NSURLResponse> NSURLSessionTask::response() const {
  std::lock_guard guard(session_->internals_->lock);
  return response_;
}

RefPtr<NSError> NSURLSessionTask::error() const {
  std::lock_guard guard(session_->internals_->lock);
  return error_;
}

// --- shared operations

void NSURLSessionInternals::wakeWorkerLocked(NSURLSession& session) {
  NSURLSessionInternals& self = of(session);
  if (self.workerRunning) {
    if (self.workerMulti) curl_multi_wakeup(self.workerMulti);
    return;
  }
  self.workerRunning = true;
  // The worker holds the session while it runs; it ends once it has nothing left to transfer.
  std::thread([session = Ref<NSURLSession>(session)] { runWorker(*session); }).detach();
}

void NSURLSessionInternals::cancelLocked(NSURLSession& session, NSURLSessionTask& task) {
  if (task.state_ == NSURLSessionTaskState::canceling ||
      task.state_ == NSURLSessionTaskState::completed)
    return;
  task.state_ = NSURLSessionTaskState::canceling;
  task.cancelRequested_.store(true, std::memory_order_relaxed);
  NSURLSessionInternals& self = of(session);
  if (task.pickedUp_) {
    wakeWorkerLocked(session);  // the worker stops the transfer and reports it
    return;
  }
  // Not transferring yet: nothing to stop.
  auto waiting = std::find_if(self.toStart.begin(), self.toStart.end(),
                              [&](const Ref<NSURLSessionTask>& t) { return t.get() == &task; });
  if (waiting != self.toStart.end()) self.toStart.erase(waiting);
  postCompletion(session, task, Outcome{urlsession::cancelledError(), {}});
}

void NSURLSessionInternals::invalidateWhenDoneLocked(NSURLSession& session) {
  NSURLSessionInternals& self = of(session);
  if (!self.invalidating || self.invalidationQueued || !self.outstanding.empty()) return;
  self.invalidationQueued = true;
  postInvalidation(session);
}

void NSURLSessionInternals::setResponse(NSURLSessionTask& task, RefPtr<NSURLResponse> response) {
  std::lock_guard guard(of(*task.session_).lock);
  task.response_ = std::move(response);
}

bool NSURLSessionInternals::hasResponse(NSURLSessionTask& task) {
  std::lock_guard guard(of(*task.session_).lock);
  return task.response_ != nullptr;
}

void NSURLSessionInternals::forgetLiveSession(NSURLSession& session) {
  LiveSessions& live = liveSessions();
  RefPtr<NSURLSession> last;  // released outside the registry's lock
  std::lock_guard guard(live.lock);
  auto it = std::find_if(live.sessions.begin(), live.sessions.end(),
                         [&](const Ref<NSURLSession>& s) { return s.get() == &session; });
  if (it == live.sessions.end()) return;
  last = *it;
  live.sessions.erase(it);
}
