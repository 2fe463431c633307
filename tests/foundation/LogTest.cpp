/*
 * Checks the logger from both ends: the lines NSLog writes to stderr, captured by GoogleTest, and
 * the messages it keeps in memory for loggedMessages(). Each test begins with
 * clearLoggedMessages(), because the kept list outlives a single test and a leftover message would
 * break the exact comparisons.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "foundation/NSLog.h"

namespace {

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> result;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) result.push_back(line);
  return result;
}

const std::regex& platformShape() {
  // Group 1 is the process id and group 2 the message; regex_match demands that the whole line
  // fits, so two messages run together or a cut prefix fail.
  static const std::regex shape(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} byte\[(\d+):\d+\] (.*))");
  return shape;
}

TEST(Log, WritesOneLineInThePlatformShapeAndCapturesTheMessage) {
  foundation::clearLoggedMessages();
  ::testing::internal::CaptureStderr();
  NSLog("Access has been denied.!");
  // The format ends in a newline, yet the kept message has none and no blank third line may
  // appear.
  NSLog("%s %d of %lld\n", "step", 2, 3LL);
  const std::vector<std::string> written = lines(::testing::internal::GetCapturedStderr());

  ASSERT_EQ(written.size(), 2u);
  std::smatch match;
  ASSERT_TRUE(std::regex_match(written[0], match, platformShape())) << written[0];
  EXPECT_EQ(match[1], std::to_string(getpid()));
  EXPECT_EQ(match[2], "Access has been denied.!");
  ASSERT_TRUE(std::regex_match(written[1], match, platformShape())) << written[1];
  EXPECT_EQ(match[2], "step 2 of 3");
  EXPECT_EQ(foundation::loggedMessages(),
            (std::vector<std::string>{"Access has been denied.!", "step 2 of 3"}));
}

TEST(Log, ObserverSeesEachMessageAndMayLogItself) {
  foundation::clearLoggedMessages();
  std::vector<std::string> seen;
  foundation::setLogObserver([&](const std::string& message) {
    seen.push_back(message);
    // Only "first" is echoed; echoing every message would recurse without end.
    if (message == "first") NSLog("echo");
  });
  NSLog("first");
  // The observer holds a reference to the local seen, so it has to go before the test returns.
  foundation::setLogObserver(nullptr);
  NSLog("unobserved");
  EXPECT_EQ(seen, (std::vector<std::string>{"first", "echo"}));
  EXPECT_EQ(foundation::loggedMessages(),
            (std::vector<std::string>{"first", "echo", "unobserved"}));
}

TEST(Log, LinesOfManyThreadsStayWhole) {
  foundation::clearLoggedMessages();
  constexpr int kThreads = 8, kEach = 200;
  ::testing::internal::CaptureStderr();
  {
    // The jthreads join as the vector is destroyed, so all writing is over before the capture is
    // read.
    std::vector<std::jthread> threads;
    for (int t = 0; t < kThreads; ++t)
      threads.emplace_back([t] {
        for (int i = 0; i < kEach; ++i)
          NSLog("thread %d line %d %s", t, i, std::string(200, 'x').c_str());
      });
  }
  const std::vector<std::string> written = lines(::testing::internal::GetCapturedStderr());
  ASSERT_EQ(written.size(), static_cast<size_t>(kThreads * kEach));
  const std::regex message(R"(thread \d line \d+ x{200})");
  for (const std::string& line : written) {
    std::smatch match;
    ASSERT_TRUE(std::regex_match(line, match, platformShape())) << line;
    ASSERT_TRUE(std::regex_match(match[2].str(), message)) << line;
  }
  EXPECT_EQ(foundation::loggedMessages().size(), static_cast<size_t>(kThreads * kEach));
}

}  // namespace
