#pragma once
// A fresh device, a loopback server and a session whose delegate records its calls.

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "RecordingDelegate.h"
#include "TestSupport.h"
#include "foundation/NSURL.h"
#include "foundation/NSURLSession.h"
#include "loopback/LoopbackServer.h"

namespace urlsession_test {

// The byte at `offset` of every body the server sends, so a test can check what arrived.
inline char bodyByte(size_t offset) {
  return static_cast<char>((offset * 31 + 7) & 0xFF);
}
inline std::string body(size_t length) {
  std::string text(length, '\0');
  for (size_t i = 0; i < length; ++i) text[i] = bodyByte(i);
  return text;
}

inline constexpr const char* kMissingPage = "<html><body>Not Found</body></html>";
inline constexpr size_t kDropLength = 1 << 20;
inline constexpr size_t kDropSent = 256 << 10;
inline constexpr size_t kStallSent = 16 << 10;

class DownloadFixture : public testing_support::DeviceTest {
 protected:
  // The server's fixed paths:
  //   /missing   404 with an HTML body (kMissingPage)
  //   /named     a video/mp4 body with a Content-Disposition file name "clip.mp4"
  //   /drop      announces kDropLength bytes, sends kDropSent, then closes the connection
  //   /stall     announces kDropLength bytes, sends kStallSent, then nothing while the test runs
  void SetUp() override {
    testing_support::DeviceTest::SetUp();
    server.start();
    server.serve("/missing", {.status = 404, .contentType = "text/html", .body = kMissingPage});
    server.serve("/named",
                 {.contentType = "video/mp4", .body = body(1000), .suggestedName = "clip.mp4"});
    server.serve("/drop", {.body = body(kDropLength), .dropAfter = kDropSent});
    server.serve("/stall", {.body = body(kDropLength), .holdAfter = kStallSent});
  }

  void TearDown() override {
    // Nothing may run against the server or the device folder once the test is over.
    if (session) {
      session->invalidateAndCancel();
      EXPECT_TRUE(testing_support::waitFor([&] { return record->invalidated(); },
                                           "the session to be invalidated"));
    }
    testing_support::DeviceTest::TearDown();
  }

  Ref<NSURLSession> newSession(DispatchQueue* queue = nullptr) {
    return NSURLSession::sessionWithConfiguration(
        NSURLSessionConfiguration::defaultSessionConfiguration().get(), delegate.get(), queue);
  }

  // Starts a download of `url` in `session` (made on first use).
  Ref<NSURLSessionDownloadTask> start(const std::string& url) {
    if (!session) session = newSession();
    RefPtr<NSURL> address = NSURL::URLWithString(url);
    EXPECT_TRUE(address) << url;
    RefPtr<NSURLSessionDownloadTask> task = session->downloadTaskWithURL(address.get());
    task->resume();
    return task.ref();
  }

  ::testing::AssertionResult waitForCompletions(size_t count = 1) {
    return testing_support::waitFor([&] { return record->completions().size() >= count; },
                                    "the task to complete");
  }

  std::string url(const std::string& path) { return server.address() + path; }
  // `length` bytes of body(length), with a Content-Length.
  std::string bodyURL(size_t length) {
    return server.serve("/body/" + std::to_string(length), {.body = body(length)});
  }
  // The same, chunked: no length announced.
  std::string chunkedURL(size_t length) {
    return server.serve("/chunked/" + std::to_string(length),
                        {.body = body(length), .unknownLength = true});
  }

  std::vector<std::string> tmpFiles() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(device().tmpPath()))
      names.push_back(entry.path().filename().string());
    return names;
  }

  loopback::LoopbackServer server;
  RefPtr<RecordingDelegate> delegate = make<RecordingDelegate>();
  std::shared_ptr<CallRecord> record = delegate->record();
  RefPtr<NSURLSession> session;
};

}  // namespace urlsession_test
