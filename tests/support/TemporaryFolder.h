#pragma once
// A folder of its own under the system's temporary folder, removed with everything in it when the
// object goes (kept when VEXTOR_KEEP_TEST_DEVICE is set, to look at afterwards). Tests and
// benchmarks open their simulated devices in one.

#include <filesystem>
#include <string>

namespace testing_support {

class TemporaryFolder {
 public:
  // Makes "<system temporary folder>/<prefix>-XXXXXX"; aborts the program when it cannot.
  explicit TemporaryFolder(const std::string& prefix = "vextor-test");
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace testing_support
