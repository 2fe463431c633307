#pragma once
// An HTTP client for the loopback server's tests (libcurl), and waiting on other threads with a
// deadline.

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <string>

namespace loopback_test {

using Clock = std::chrono::steady_clock;

// What a client got for one GET.
struct Reply {
  CURLcode result = CURLE_OK;
  long status = 0;
  std::map<std::string, std::string> headers;  // names in lower case
  std::string body;
  // How many times body bytes arrived: pieces sent apart may still arrive together.
  size_t arrivals = 0;
  Clock::duration took{};  // from the request to the end of the reply
  // The header's value; "(none)" when absent.
  std::string header(const std::string& name) const;
};

// GETs `url` on the calling thread; `received` (when given) counts the body bytes as they come.
Reply get(const std::string& url, std::atomic<size_t>* received = nullptr);

// Runs `work` on a thread of its own; fails unless it ends within `deadline`. A hung `work` is
// left behind, so that the test reports instead of hanging with it.
::testing::AssertionResult endsWithin(std::chrono::milliseconds deadline,
                                      std::function<void()> work);

// Waits for `condition` in small steps; false after `deadline`.
bool eventually(const std::function<bool()>& condition,
                std::chrono::milliseconds deadline = std::chrono::seconds(10));

}  // namespace loopback_test
