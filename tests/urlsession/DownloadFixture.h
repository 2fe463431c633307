#pragma once
// A fresh device, a loopback server and a session whose delegate records its calls.

#include <filesystem>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "RecordingDelegate.h"
#include "TestSupport.h"
#include "foundation/NSURL.h"
#include "foundation/NSURLSession.h"

namespace urlsession_test {

class DownloadFixture : public testing_support::DeviceTest {
 protected:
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

  std::vector<std::string> tmpFiles() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(device().tmpPath()))
      names.push_back(entry.path().filename().string());
    return names;
  }

  LoopbackServer server;
  RefPtr<RecordingDelegate> delegate = make<RecordingDelegate>();
  std::shared_ptr<CallRecord> record = delegate->record();
  RefPtr<NSURLSession> session;
};

}  // namespace urlsession_test
