// The loopback server as a client sees it: starting and stopping at any moment without hanging,
// and each of its answers and faults.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <thread>

#include "Client.h"
#include "loopback/LoopbackServer.h"

namespace {

using namespace std::chrono_literals;
using namespace loopback_test;
using loopback::Answer;
using loopback::LoopbackServer;

std::string text(size_t length) {
  std::string body(length, '\0');
  for (size_t i = 0; i < length; ++i) body[i] = static_cast<char>('a' + i % 26);
  return body;
}

TEST(LoopbackServerLifetime, StartAndStopAtAnyMomentNeverHang) {
  struct Case {
    const char* name;
    std::function<void()> run;
  } cases[] = {
      {"stopped at once after start",
       [] {
         LoopbackServer server;
         server.start();
         server.stop();
       }},
      {"destroyed at once after start",
       [] {
         LoopbackServer server;
         server.start();
       }},
      {"stopped twice",
       [] {
         LoopbackServer server;
         server.start();
         server.stop();
         server.stop();
       }},
      {"never started",
       [] {
         LoopbackServer server;
         server.stop();
       }},
      {"stopped before start",
       [] {
         LoopbackServer server;
         server.stop();
         server.start();
       }},
      {"stopped from another thread while starting",
       [] {
         LoopbackServer server;
         std::thread stopper([&] { server.stop(); });
         server.start();
         stopper.join();
       }},
      {"stopped from two threads while starting",
       [] {
         LoopbackServer server;
         std::thread one([&] { server.stop(); });
         std::thread two([&] { server.stop(); });
         server.start();
         one.join();
         two.join();
       }},
      {"stopped from two threads at once",
       [] {
         LoopbackServer server;
         server.start();
         std::thread other([&] { server.stop(); });
         server.stop();
         other.join();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(endsWithin(15s, [&c] {
      for (int i = 0; i < 100; ++i) c.run();
    }));
  }
}

TEST(LoopbackServerLifetime, StartedServesAtOnceAndStoppedRefuses) {
  LoopbackServer server;
  EXPECT_EQ(server.address(), "");
  server.start();
  const std::string url = server.serve("/x", {.body = "hello"});
  EXPECT_EQ(url, server.address() + "/x");
  EXPECT_EQ(url.rfind("http://127.0.0.1:", 0), 0u) << url;
  EXPECT_EQ(get(url).body, "hello");
  EXPECT_THROW(server.start(), std::runtime_error);
  server.stop();
  EXPECT_EQ(get(url).result, CURLE_COULDNT_CONNECT);
}

TEST(LoopbackServerAnswers, EachAnswerAndFaultAsTheClientSeesIt) {
  const std::string body = text(100'000);
  struct Case {
    const char* name;
    Answer answer;
    long status;
    std::string body;  // what arrives
    bool complete;     // the transfer ends well
    std::string length;
    std::string disposition;
  } cases[] = {
      {"plain", {.body = body}, 200, body, true, "100000", "(none)"},
      {"an error status with its page",
       {.status = 404, .contentType = "text/html", .body = "<p>gone</p>"},
       404,
       "<p>gone</p>",
       true,
       "11",
       "(none)"},
      {"a suggested name",
       {.body = "x", .suggestedName = "clip.mov"},
       200,
       "x",
       true,
       "1",
       "attachment; filename=\"clip.mov\""},
      {"no announced length",
       {.body = body, .unknownLength = true},
       200,
       body,
       true,
       "(none)",
       "(none)"},
      {"dropped mid-body",
       {.body = body, .dropAfter = 30'000},
       200,
       body.substr(0, 30'000),
       false,
       "100000",
       "(none)"},
      {"dropped mid-body without a length",
       {.body = body, .unknownLength = true, .dropAfter = 30'000},
       200,
       body.substr(0, 30'000),
       false,
       "(none)",
       "(none)"},
      {"a body repeated to a length",
       {.body = "abc", .length = 8},
       200,
       "abcabcab",
       true,
       "8",
       "(none)"},
      {"an empty body", {}, 200, "", true, "0", "(none)"},
  };
  LoopbackServer server;
  server.start();
  int n = 0;
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Reply reply = get(server.serve("/case" + std::to_string(++n), c.answer));
    EXPECT_EQ(reply.status, c.status);
    EXPECT_EQ(reply.header("content-type"), c.answer.contentType);
    EXPECT_EQ(reply.header("content-length"), c.length);
    EXPECT_EQ(reply.header("content-disposition"), c.disposition);
    EXPECT_TRUE(reply.body == c.body) << reply.body.size() << " bytes arrived of " << c.body.size();
    EXPECT_EQ(reply.result == CURLE_OK, c.complete) << curl_easy_strerror(reply.result);
  }
  const Reply unknown = get(server.address() + "/nothing-here");
  EXPECT_EQ(unknown.status, 404);
  EXPECT_EQ(unknown.body, "");
}

TEST(LoopbackServerAnswers, ASlowBodyComesInSeveralPiecesWithItsDelays) {
  LoopbackServer server;
  server.start();
  const std::string body = text(10'000);
  const Reply reply =
      get(server.serve("/slow", {.body = body, .slow = loopback::Pace{1'000, 50ms}}));
  EXPECT_EQ(reply.result, CURLE_OK);
  EXPECT_EQ(reply.body, body);
  EXPECT_GT(reply.arrivals, 1u) << "in pieces of 1000 bytes";
  EXPECT_GE(reply.took, 9 * 50ms) << "nine delays between ten pieces";
}

TEST(LoopbackServerAnswers, AHeldBodyWaitsForReleaseAndAStopEndsIt) {
  LoopbackServer server;
  server.start();
  const std::string body = text(50'000);
  const std::string url = server.serve("/held", {.body = body, .holdAfter = 20'000});

  std::atomic<size_t> received{0};
  auto transfer = std::async(std::launch::async, [&] { return get(url, &received); });
  ASSERT_TRUE(eventually([&] { return received == 20'000; })) << received;
  EXPECT_EQ(transfer.wait_for(0s), std::future_status::timeout) << "held until released";
  server.release();
  const Reply released = transfer.get();
  EXPECT_EQ(released.result, CURLE_OK);
  EXPECT_EQ(released.body, body);

  LoopbackServer other;
  other.start();
  const std::string stalled = other.serve("/stall", {.body = body, .holdAfter = 10'000});
  std::atomic<size_t> some{0};
  auto cut = std::async(std::launch::async, [&] { return get(stalled, &some); });
  ASSERT_TRUE(eventually([&] { return some == 10'000; }));
  EXPECT_TRUE(endsWithin(10s, [&] { other.stop(); })) << "a stop ends a held body";
  EXPECT_NE(cut.get().result, CURLE_OK);
}

TEST(LoopbackServerAnswers, AStopEndsASlowBodyHalfWay) {
  LoopbackServer server;
  server.start();
  const std::string url =
      server.serve("/slow", {.body = text(1'000), .slow = loopback::Pace{10, 1s}});
  std::atomic<size_t> received{0};
  auto transfer = std::async(std::launch::async, [&] { return get(url, &received); });
  ASSERT_TRUE(eventually([&] { return received > 0; }));
  EXPECT_TRUE(endsWithin(10s, [&] { server.stop(); })) << "the body would take 100 s";
  EXPECT_NE(transfer.get().result, CURLE_OK);
}

TEST(LoopbackServerAnswers, AnAnswerChangesWhileServingAndRequestsAreCounted) {
  LoopbackServer server;
  server.start();
  const std::string url = server.serve("/video", {.body = "first"});
  EXPECT_EQ(server.requests("/video"), 0);
  EXPECT_EQ(get(url).body, "first");
  server.serve("/video", {.status = 404, .body = "second"});
  const Reply changed = get(url);
  EXPECT_EQ(changed.status, 404);
  EXPECT_EQ(changed.body, "second");
  get(url + "?query=ignored");
  EXPECT_EQ(server.requests("/video"), 3);
  EXPECT_EQ(server.requests("/other"), 0);
}

}  // namespace
