#include "TemporaryFolder.h"

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>

namespace testing_support {

TemporaryFolder::TemporaryFolder(const std::string& prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  if (!mkdtemp(pattern.data())) {
    std::perror("cannot make a temporary folder");
    std::abort();
  }
  path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
  std::error_code ignored;
  if (!std::getenv("VEXTOR_KEEP_TEST_DEVICE")) std::filesystem::remove_all(path_, ignored);
}

}  // namespace testing_support
