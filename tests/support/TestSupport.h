#pragma once
// Shared by the tests: a fresh simulated device per test, and waiting on the main run loop.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "TemporaryFolder.h"
#include "TweakLoader.h"
#include "device/Device.h"
#include "objc/Ref.h"
#include "objc/runtime.h"
#include "uikit/UIWindow.h"

class UIViewController;

namespace testing_support {

// A fresh device in a temporary folder (removed afterwards), the manual main-loop clock, and the
// helpers a test waits with.
class DeviceTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Changes the device's settings before the code under test reads them.
  void configure(const std::function<void(device::Settings&)>& change);
  device::Device& device() { return *device_; }

 private:
  std::unique_ptr<TemporaryFolder> folder_;
  device::Device* device_ = nullptr;
};

// A fresh device and a window on it covering the phone's screen, made in SetUp; nothing is shown
// until the case says so.
class WindowTest : public DeviceTest {
 protected:
  void SetUp() override;
  // Makes `root` the window's root view controller, the window key and visible, and runs the
  // main loop until nothing is due (the root's view is laid out and has appeared).
  void show(UIViewController* root);
  // The window key and visible with no root, then the main loop run until nothing is due.
  void showEmpty();

  RefPtr<UIWindow> window;
};

// Runs the main loop until `condition` holds; fails the test with `reason` after `timeout`.
::testing::AssertionResult waitFor(const std::function<bool()>& condition,
                                   const std::string& reason,
                                   std::chrono::milliseconds timeout = std::chrono::seconds(10));

// Waits until `condition` holds without running the main loop (work queued there stays queued);
// fails the test with `reason` after `timeout`. For what other threads do on their own.
::testing::AssertionResult waitWithoutTheMainLoop(
    const std::function<bool()>& condition, const std::string& reason,
    std::chrono::milliseconds timeout = std::chrono::seconds(10));

// A file's whole contents (empty when it cannot be read), and writing them anew.
std::string readFile(const std::filesystem::path& file);
void writeFile(const std::filesystem::path& file, const std::string& contents);
// Writes the first bytes of a PNG file of the given size in pixels: signature and header chunk,
// all that the image classes read.
void writePngHeader(const std::filesystem::path& file, uint32_t width, uint32_t height);

// Names the cases of a table (INSTANTIATE_TEST_SUITE_P) after the sentence in each row's `name`:
// its letters and digits.
struct NameFromSentence {
  template <class Row>
  std::string operator()(const ::testing::TestParamInfo<Row>& info) const {
    return lettersAndDigits(info.param.name);
  }
  static std::string lettersAndDigits(const char* sentence);
};

// Installs `replacement` for `selector` of `cls`, the host's implementation going to `*slot`, the
// first time it is asked: a hook stays for the process, so a case run again in the same process
// finds it in place (hooking again would leave the replacement in its own slot).
void hookOnce(Class cls, SEL selector, IMP replacement, IMP* slot);

// Advances the manual clock by `duration`, running the work that becomes due.
void advance(std::chrono::nanoseconds duration);

}  // namespace testing_support
