#include "foundation/NSLog.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <mutex>

namespace {

// The name the host app's process has on the device.
constexpr const char* kProcessName = "byte";

struct Capture {
  std::mutex lock;
  std::vector<std::string> messages;                 // guarded by lock
  std::function<void(const std::string&)> observer;  // guarded by lock
};

Capture& capture() {
  static Capture* instance = new Capture;  // never destroyed: threads may log during exit
  return *instance;
}

std::string formatMessage(const char* format, va_list args) {
  va_list measure;
  va_copy(measure, args);
  const int length = std::vsnprintf(nullptr, 0, format, measure);
  va_end(measure);
  if (length <= 0) return {};
  std::string text(static_cast<size_t>(length), '\0');
  std::vsnprintf(text.data(), text.size() + 1, format, args);
  return text;
}

// "2027-01-01 06:56:03.123 byte[1234:5678] ", local time.
std::string prefix() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
  char text[96];
  std::snprintf(text, sizeof text, "%s.%03ld %s[%d:%ld] ", stamp, now.tv_nsec / 1000000,
                kProcessName, static_cast<int>(getpid()), static_cast<long>(syscall(SYS_gettid)));
  return text;
}

// One write per line where the system allows it, so that lines of several threads do not
// interleave.
void writeLine(const std::string& line) {
  for (size_t done = 0; done < line.size();) {
    const ssize_t written = write(STDERR_FILENO, line.data() + done, line.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;  // standard error is gone: the capture still has the message
    done += static_cast<size_t>(written);
  }
}

}  // namespace

void NSLog(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string message = formatMessage(format, args);
  va_end(args);
  if (!message.empty() && message.back() == '\n') message.pop_back();

  std::function<void(const std::string&)> observer;
  {
    std::lock_guard guard(capture().lock);
    capture().messages.push_back(message);
    observer = capture().observer;
  }
  if (observer)
    observer(message);  // outside the lock, so that it may log
  else
    writeLine(prefix() + message + "\n");
}

namespace foundation {

std::vector<std::string> loggedMessages() {
  std::lock_guard guard(capture().lock);
  return capture().messages;
}

void clearLoggedMessages() {
  std::lock_guard guard(capture().lock);
  capture().messages.clear();
}

void setLogObserver(std::function<void(const std::string&)> observer) {
  std::lock_guard guard(capture().lock);
  capture().observer = std::move(observer);
}

}  // namespace foundation
