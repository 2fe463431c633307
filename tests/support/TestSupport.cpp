#include "TestSupport.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "dispatch/MainLoop.h"
#include "foundation/NSUserDefaults.h"
#include "substrate/substrate.h"
#include "uikit/UIApplication.h"
#include "uikit/UIViewController.h"
#include "uikit/UIWindow.h"

// The system's cpp-httplib is not built with ThreadSanitizer, so the threads of the loopback
// servers that tests and the app stand-in run look racy to it. Read by ThreadSanitizer only.
extern "C" const char* __tsan_default_suppressions() {
  return "race:libcpp-httplib.so\n";
}

namespace testing_support {

void DeviceTest::SetUp() {
  folder_ = std::make_unique<TemporaryFolder>();
  device_ = &device::Device::open(folder_->path());
  // What the app keeps for the process starts afresh with the device, as for a case run alone.
  // (Main-queue work left by an earlier case was dropped at its end; what is queued now, by the
  // fixture's own members, belongs to this case.)
  dispatch::MainLoop::shared().useManualClock();
  NSUserDefaults::resetStandardUserDefaultsForTesting();
  UIApplication::sharedApplication()->forgetOpenedURLsForTesting();
}

void DeviceTest::TearDown() {
  // Work still waiting may point into this case's fixture; none of it runs after the case.
  dispatch::MainLoop::shared().discardPendingWorkForTesting();
  folder_.reset();
}

void WindowTest::SetUp() {
  DeviceTest::SetUp();
  window = make<UIWindow>(phoneScreenBounds());
}

void WindowTest::show(UIViewController* root) {
  window->setRootViewController(root);
  window->makeKeyAndVisible();
  dispatch::MainLoop::shared().drain();
}

void WindowTest::showEmpty() {
  window->makeKeyAndVisible();
  dispatch::MainLoop::shared().drain();
}

void DeviceTest::configure(const std::function<void(device::Settings&)>& change) {
  device_->update(change);
}

::testing::AssertionResult waitFor(const std::function<bool()>& condition,
                                   const std::string& reason, std::chrono::milliseconds timeout) {
  if (dispatch::MainLoop::shared().runUntil(condition, timeout))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "timed out after " << timeout.count() << " ms waiting for " << reason;
}

::testing::AssertionResult waitWithoutTheMainLoop(const std::function<bool()>& condition,
                                                  const std::string& reason,
                                                  std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= deadline)
      return ::testing::AssertionFailure()
             << "timed out after " << timeout.count() << " ms waiting for " << reason;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return ::testing::AssertionSuccess();
}

std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream contents;
  contents << in.rdbuf();
  return contents.str();
}

void writeFile(const std::filesystem::path& file, const std::string& contents) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << contents;
}

void hookOnce(Class cls, SEL selector, IMP replacement, IMP* slot) {
  if (*slot) return;
  MSHookMessageEx(cls, selector, replacement, slot);
}

void writePngHeader(const std::filesystem::path& file, uint32_t width, uint32_t height) {
  std::string bytes = "\x89PNG\r\n\x1a\n";
  bytes += std::string("\0\0\0\x0dIHDR", 8);
  for (uint32_t v : {width, height})
    for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((v >> shift) & 0xFF);
  bytes += std::string(5, '\0');
  writeFile(file, bytes);
}

std::string NameFromSentence::lettersAndDigits(const char* sentence) {
  std::string name;
  for (const char* p = sentence; *p; ++p)
    if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
  return name;
}

void advance(std::chrono::nanoseconds duration) {
  dispatch::MainLoop::shared().advance(duration);
}

}  // namespace testing_support
