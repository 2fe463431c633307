// A session's worker thread: it runs the session's transfers on one curl multi handle, streams each
// body into a temporary file of the container's tmp folder, and hands progress and outcomes to the
// delegate queue. A cancel or a new task wakes it at once (curl_multi_wakeup).

#include <fcntl.h>
#include <unistd.h>

#include <strings.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string_view>

#include "NSURLSessionInternals.h"
#include "SuggestedFilename.h"
#include "foundation/NSURL.h"
#include "foundation/NSURLResponse.h"

namespace {

using Clock = std::chrono::steady_clock;

// The receive buffer: the size the curl tool uses, with which a transfer keeps up with it.
constexpr long kReceiveBufferBytes = 100 * 1024;
// Progress is reported for the first bytes, then at most once per interval, then for the last.
constexpr auto kProgressInterval = std::chrono::milliseconds(50);
constexpr long kMaxRedirects = 16;
// How long the worker waits in one poll when nothing wakes it; curl asks for less when it needs.
constexpr int kPollMilliseconds = 1000;

struct Transfer {
  Transfer(NSURLSession& session, Ref<NSURLSessionTask> task)
      : session(session), task(std::move(task)) {}
  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
    closeFile();
  }
  void closeFile() {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }

  NSURLSession& session;  // the worker holds it
  Ref<NSURLSessionTask> task;
  CURL* easy = nullptr;
  int fd = -1;
  std::string file;
  // The header fields of the response being received (a redirect's are dropped).
  std::map<std::string, std::string> fields;
  bool responseMade = false;
  int64_t expected = NSURLSessionTransferSizeUnknown;
  int64_t written = 0;
  int64_t unreported = 0;
  Clock::time_point lastReport{};
  bool writeFailed = false;
  char errorText[CURL_ERROR_SIZE] = {};
};

// A new empty file "CFNetworkDownload_XXXXXX.tmp" in `folder`; empty when it cannot be made.
std::string createTemporaryFile(const std::filesystem::path& folder, int* fd) {
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  std::string path = (folder / "CFNetworkDownload_XXXXXX.tmp").string();
  *fd = mkostemps(path.data(), 4, O_CLOEXEC);
  return *fd < 0 ? std::string() : path;
}

bool writeAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

bool isHTTP(const NSURL& url) {
  const std::string scheme = url.scheme();
  return strcasecmp(scheme.c_str(), "http") == 0 || strcasecmp(scheme.c_str(), "https") == 0;
}

bool hasField(const std::map<std::string, std::string>& fields, const char* name) {
  for (const auto& [key, value] : fields)
    if (strcasecmp(key.c_str(), name) == 0) return true;
  return false;
}

// The response of the transfer as curl has it now: after the headers, or at the first body bytes
// of a load that has no headers (file URLs).
void makeResponse(Transfer& t) {
  long redirects = 0;
  curl_easy_getinfo(t.easy, CURLINFO_REDIRECT_COUNT, &redirects);
  RefPtr<NSURL> url = NSURLSessionInternals::urlOf(*t.task).get();
  if (redirects > 0) {
    char* effective = nullptr;
    curl_easy_getinfo(t.easy, CURLINFO_EFFECTIVE_URL, &effective);
    if (effective)
      if (RefPtr<NSURL> last = NSURL::URLWithString(effective)) url = last;
  }
  RefPtr<NSURLResponse> response;
  if (isHTTP(*url)) {
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    response = make<NSHTTPURLResponse>(url, status, t.fields);
  } else {
    curl_off_t length = -1;
    curl_easy_getinfo(t.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    std::string type = foundation::mimeTypeForExtension(url->pathExtension());
    if (type.empty()) type = "application/octet-stream";
    response = make<NSURLResponse>(url, type, length < 0 ? NSURLResponseUnknownLength : length);
  }
  t.expected = response->expectedContentLength();
  t.responseMade = true;
  NSURLSessionInternals::setResponse(*t.task, response);
}

size_t onHeaderLine(char* data, size_t size, size_t count, void* user) {
  Transfer& t = *static_cast<Transfer*>(user);
  const size_t length = size * count;
  std::string_view line(data, length);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  if (line.starts_with("HTTP/")) {
    t.fields.clear();  // a new response begins: a redirect's or an interim one's fields go
  } else if (line.empty()) {
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    const bool interim = status < 200;
    const bool followed = status >= 300 && status < 400 && hasField(t.fields, "Location");
    if (!interim && !followed) makeResponse(t);
  } else if (const size_t colon = line.find(':'); colon != std::string_view::npos) {
    std::string_view value = line.substr(colon + 1);
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
      value.remove_prefix(1);
    std::string& field = t.fields[std::string(line.substr(0, colon))];
    if (!field.empty()) field += ", ";
    field += value;
  }
  return length;
}

void reportProgress(Transfer& t, Clock::time_point now) {
  auto& task = static_cast<NSURLSessionDownloadTask&>(*t.task);
  NSURLSessionInternals::postProgress(t.session, task, t.unreported, t.written, t.expected);
  t.unreported = 0;
  t.lastReport = now;
}

size_t onBody(char* data, size_t size, size_t count, void* user) {
  Transfer& t = *static_cast<Transfer*>(user);
  const size_t length = size * count;
  if (NSURLSessionInternals::cancelRequested(*t.task)) return 0;  // curl stops the transfer
  if (!t.responseMade) makeResponse(t);
  if (!writeAll(t.fd, data, length)) {
    t.writeFailed = true;
    return 0;
  }
  const bool first = t.written == 0;
  t.written += static_cast<int64_t>(length);
  t.unreported += static_cast<int64_t>(length);
  const Clock::time_point now = Clock::now();
  if (first || now - t.lastReport >= kProgressInterval) reportProgress(t, now);
  return length;
}

std::unique_ptr<Transfer> beginTransfer(NSURLSession& session, Ref<NSURLSessionTask> task,
                                        const std::filesystem::path& folder, CURLM* multi) {
  auto t = std::make_unique<Transfer>(session, std::move(task));
  t->file = createTemporaryFile(folder, &t->fd);
  if (t->file.empty()) {
    NSURLSessionInternals::postCompletion(session, *t->task,
                                          {urlsession::urlError(NSURLErrorCannotCreateFile), {}});
    return nullptr;
  }
  const long timeout = static_cast<long>(session.configuration()->timeoutIntervalForRequest());
  CURL* easy = t->easy = curl_easy_init();
  curl_easy_setopt(easy, CURLOPT_URL,
                   NSURLSessionInternals::urlOf(*t->task)->absoluteString().c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR,
                   "http,https");  // a server never reaches local files
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, kReceiveBufferBytes);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, timeout);
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);  // an idle transfer times out
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, timeout);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->errorText);
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &onHeaderLine);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, t.get());
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &onBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
  t->lastReport = Clock::now();
  curl_multi_add_handle(multi, easy);
  return t;
}

// Ends a transfer that curl has finished with `result`, or that was cancelled, and hands its
// outcome to the delegate queue.
void endTransfer(std::unique_ptr<Transfer> t, CURLM* multi, CURLcode result) {
  curl_multi_remove_handle(multi, t->easy);
  t->closeFile();
  NSURLSessionInternals::Outcome outcome;
  const bool cancelled = NSURLSessionInternals::cancelRequested(*t->task);
  if (cancelled || result != CURLE_OK) {
    std::error_code ignored;
    std::filesystem::remove(t->file, ignored);
    outcome.error = cancelled        ? urlsession::cancelledError()
                    : t->writeFailed ? urlsession::urlError(NSURLErrorCannotWriteToFile)
                                     : urlsession::transferError(result, t->errorText);
  } else {
    if (!t->responseMade) makeResponse(*t);  // an empty body
    if (t->unreported > 0) reportProgress(*t, Clock::now());
    outcome.file = t->file;
  }
  NSURLSessionInternals::postCompletion(t->session, *t->task, std::move(outcome));
}

}  // namespace

void NSURLSessionInternals::runWorker(NSURLSession& session) {
  NSURLSessionInternals& self = of(session);
  CURLM* multi = curl_multi_init();
  std::map<CURL*, std::unique_ptr<Transfer>> active;
  {
    std::lock_guard guard(self.lock);
    self.workerMulti = multi;
  }
  for (;;) {
    std::vector<Ref<NSURLSessionTask>> starting;
    std::vector<CURL*> cancelled;
    std::filesystem::path folder;
    {
      std::lock_guard guard(self.lock);
      folder = self.temporaryFolder;
      for (; !self.toStart.empty(); self.toStart.pop_front()) {
        self.toStart.front()->pickedUp_ = true;
        starting.push_back(self.toStart.front());
      }
      for (const auto& [easy, transfer] : active)
        if (cancelRequested(*transfer->task)) cancelled.push_back(easy);
      if (starting.empty() && active.empty()) {
        // Done: the next resume starts a new worker.
        self.workerRunning = false;
        self.workerMulti = nullptr;
        break;
      }
    }
    for (Ref<NSURLSessionTask>& task : starting)
      if (auto transfer = beginTransfer(session, std::move(task), folder, multi)) {
        CURL* easy = transfer->easy;
        active.emplace(easy, std::move(transfer));
      }
    for (CURL* easy : cancelled) {
      auto it = active.find(easy);
      endTransfer(std::move(it->second), multi, CURLE_ABORTED_BY_CALLBACK);
      active.erase(it);
    }

    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      auto it = active.find(message->easy_handle);
      if (it == active.end()) continue;
      const CURLcode result = message->data.result;
      endTransfer(std::move(it->second), multi, result);
      active.erase(it);
    }
    if (!active.empty()) curl_multi_poll(multi, nullptr, 0, kPollMilliseconds, nullptr);
  }
  curl_multi_cleanup(multi);
}
