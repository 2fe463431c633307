#pragma once
// A fresh device, and the completions of the photo library recorded with the thread they ran on.

#include <atomic>
#include <mutex>
#include <optional>
#include <thread>

#include "TestSupport.h"
#include "foundation/NSError.h"
#include "photos/PHPhotoLibrary.h"

namespace photos_test {

// What a completion handler was given, and where it ran.
template <class Result>
class Outcome {
 public:
  void set(Result result) {
    std::lock_guard guard(lock_);
    result_ = std::move(result);
    thread_ = std::this_thread::get_id();
  }
  std::optional<Result> result() const {
    std::lock_guard guard(lock_);
    return result_;
  }
  std::thread::id thread() const {
    std::lock_guard guard(lock_);
    return thread_;
  }
  ::testing::AssertionResult wait() const {
    return testing_support::waitFor([&] { return result().has_value(); }, "the completion handler");
  }

 private:
  mutable std::mutex lock_;
  std::optional<Result> result_;
  std::thread::id thread_;
};

struct ChangeResult {
  bool success;
  RefPtr<NSError> error;
};

}  // namespace photos_test
