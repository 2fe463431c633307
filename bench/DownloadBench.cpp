// A download through the URL session as the download helper makes one: throughput from resume to
// the finish call (the body complete in its file), and how far the process's memory grows above
// what it held before (peak_growth_MiB). Goals: at least 0.95 of the curl tool's throughput on the
// same loopback download, and less than 32 MiB of growth for 256 MiB.
//
// The URL is VEXTOR_DOWNLOAD_URL (scripts/bench-download serves 256 MiB and compares with curl);
// without it, a file URL of a local 32 MiB file.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>

#include "TemporaryFolder.h"
#include "device/Device.h"
#include "foundation/NSError.h"
#include "foundation/NSURL.h"
#include "foundation/NSURLSession.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr size_t kLocalFileBytes = size_t{32} << 20;

class TimingDelegate : public NSObject {
  OBJC_CLASS_DECL
  void didWriteData(NSURLSession*, NSURLSessionDownloadTask*, int64_t, int64_t totalWritten,
                    int64_t) {
    written = totalWritten;
  }
  void didFinish(NSURLSession*, NSURLSessionDownloadTask*, NSURL*) { finishedAt = Clock::now(); }
  void didComplete(NSURLSession*, NSURLSessionTask*, NSError* error) {
    std::lock_guard guard(lock);
    failed = error != nullptr;
    done = true;
    changed.notify_all();
  }

  void start() {
    std::lock_guard guard(lock);
    done = failed = false;
    written = 0;
  }
  // Answers whether the download succeeded.
  bool wait() {
    std::unique_lock guard(lock);
    changed.wait(guard, [&] { return done; });
    return !failed;
  }

  // Written on the delegate queue; read after wait().
  int64_t written = 0;
  Clock::time_point finishedAt;

 private:
  std::mutex lock;
  std::condition_variable changed;
  bool done = false;
  bool failed = false;
};

OBJC_DEFINE_CLASS(
    TimingDelegate, "TimingDelegate", NSObject,
    objc::method<&TimingDelegate::didWriteData>(
        "URLSession:downloadTask:didWriteData:totalBytesWritten:totalBytesExpectedToWrite:"),
    objc::method<&TimingDelegate::didFinish>("URLSession:downloadTask:didFinishDownloadingToURL:"),
    objc::method<&TimingDelegate::didComplete>("URLSession:task:didCompleteWithError:"))

// A field of /proc/self/status in KiB ("VmRSS", "VmHWM"); 0 when unknown.
long long statusKiB(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with(field + ":")) return std::atoll(line.c_str() + field.size() + 1);
  return 0;
}

// Starts the peak (VmHWM) again from the current size; where that is not allowed the peak is the
// process's own, which only overstates the growth.
void resetMemoryPeak() {
  std::ofstream("/proc/self/clear_refs") << "5";
}

// A device in a temporary folder for the session's tmp files, removed afterwards.
struct DownloadDevice {
  DownloadDevice() { device::Device::open(folder.path()); }
  testing_support::TemporaryFolder folder{"vextor-download"};
};

// Writes a local file in pieces, so that making it does not raise the memory peak.
Ref<NSURL> localFile(const std::filesystem::path& path) {
  std::ofstream out(path, std::ios::binary);
  const std::string piece(size_t{1} << 20, 'v');
  for (size_t written = 0; written < kLocalFileBytes; written += piece.size()) out << piece;
  return NSURL::fileURLWithPath(path.string());
}

void BM_URLSessionDownload(benchmark::State& state) {
  DownloadDevice device;
  const char* remote = std::getenv("VEXTOR_DOWNLOAD_URL");
  RefPtr<NSURL> url =
      remote ? NSURL::URLWithString(remote) : localFile(device.folder.path() / "download.bin");
  if (!url) {
    state.SkipWithError("VEXTOR_DOWNLOAD_URL is not a URL");
    return;
  }
  Ref<TimingDelegate> delegate = make<TimingDelegate>();
  Ref<NSURLSession> session = NSURLSession::sessionWithConfiguration(
      NSURLSessionConfiguration::defaultSessionConfiguration().get(), delegate.get(), nullptr);

  int64_t bytes = 0;
  long long growthKiB = 0;
  for (auto _ : state) {
    delegate->start();
    const long long before = statusKiB("VmRSS");
    resetMemoryPeak();
    RefPtr<NSURLSessionDownloadTask> task = session->downloadTaskWithURL(url.get());
    task->setPriority(NSURLSessionTaskPriorityHigh);
    const Clock::time_point start = Clock::now();
    task->resume();
    if (!delegate->wait()) {
      state.SkipWithError("the download failed");
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(delegate->finishedAt - start).count());
    growthKiB = std::max(growthKiB, statusKiB("VmHWM") - before);
    bytes += delegate->written;
  }
  session->invalidateAndCancel();
  state.SetBytesProcessed(bytes);
  state.counters["peak_growth_MiB"] = static_cast<double>(growthKiB) / 1024.0;
}
BENCHMARK(BM_URLSessionDownload)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
