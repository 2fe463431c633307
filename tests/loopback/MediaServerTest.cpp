// The app's media server: up and down at once however soon, and each post's answer as a client
// sees it.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "Client.h"
#include "host/MediaServer.h"

namespace {

using namespace std::chrono_literals;
using namespace loopback_test;
using host::MediaAnswer;
using host::MediaServer;

std::string sampleVideo() {
  std::ifstream in(VEXTOR_SAMPLE_VIDEO, std::ios::binary);
  std::stringstream contents;
  contents << in.rdbuf();
  return contents.str();
}

// A run of the app that ends before anything asks for a video (a scenario without a launch).
TEST(MediaServer, MadeAndDestroyedAtOnceNeverHangs) {
  EXPECT_TRUE(endsWithin(15s, [] {
    for (int i = 0; i < 100; ++i) MediaServer server(VEXTOR_SAMPLE_VIDEO);
  }));
}

TEST(MediaServer, EachPostsAnswerAsTheClientSeesIt) {
  const std::string video = sampleVideo();
  ASSERT_GT(video.size(), 1000u);
  struct Case {
    const char* name;
    std::optional<MediaAnswer> answer;  // none: the server's first answer
    long status;
    std::string body;
    bool complete;
    std::string disposition;
  } cases[] = {
      {"as served at first", std::nullopt, 200, video, true, "(none)"},
      {"ok", MediaAnswer{}, 200, video, true, "(none)"},
      {"404", MediaAnswer{MediaAnswer::Kind::notFound}, 404, "<html><body>Not Found</body></html>",
       true, "(none)"},
      {"drop", MediaAnswer{MediaAnswer::Kind::drop}, 200, video.substr(0, video.size() / 2), false,
       "(none)"},
      {"slow", MediaAnswer{MediaAnswer::Kind::slow}, 200, video, true, "(none)"},
      {"name", MediaAnswer{MediaAnswer::Kind::ok, "clip.mov"}, 200, video, true,
       "attachment; filename=\"clip.mov\""},
  };
  MediaServer server(VEXTOR_SAMPLE_VIDEO);
  int post = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ++post;
    if (c.answer) server.setAnswer(post, *c.answer);
    const Reply reply = get(server.address() + "/videos/" + std::to_string(post) + ".mp4");
    EXPECT_EQ(reply.status, c.status);
    EXPECT_TRUE(reply.body == c.body) << reply.body.size() << " bytes of " << c.body.size();
    EXPECT_EQ(reply.result == CURLE_OK, c.complete) << curl_easy_strerror(reply.result);
    EXPECT_EQ(reply.header("content-disposition"), c.disposition);
    if (c.answer && c.answer->kind == MediaAnswer::Kind::slow) {
      EXPECT_GT(reply.arrivals, 1u);
      EXPECT_GE(reply.took,
                (MediaServer::kSlowPieces - 1) * 1ms * MediaServer::kSlowDelayMilliseconds);
    }
  }
  EXPECT_THROW(server.setAnswer(0, {}), std::out_of_range);
  EXPECT_THROW(server.setAnswer(post + 1, {}), std::out_of_range);
}

}  // namespace
