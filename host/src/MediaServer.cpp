/*
 * Serves the same sample video for every post over a loopback HTTP server. The constructor reads
 * the file into memory and registers a normal answer per post; setAnswer() later swaps one for an
 * error page, a dropped or a slow transfer.
 */
#include "host/MediaServer.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "host/FeedModel.h"
#include "loopback/LoopbackServer.h"

namespace host {

namespace {

constexpr const char* kNotFoundPage = "<html><body>Not Found</body></html>";

loopback::Answer answerFor(const MediaAnswer& media, const std::string& video) {
  loopback::Answer answer;
  answer.contentType = "video/mp4";
  answer.body = video;
  answer.suggestedName = media.suggestedName;
  switch (media.kind) {
    case MediaAnswer::Kind::ok:
      break;
    case MediaAnswer::Kind::notFound:
      answer.status = 404;
      answer.contentType = "text/html";
      answer.body = kNotFoundPage;
      break;
    case MediaAnswer::Kind::drop:
      // Only the sending stops halfway; the announced length stays that of the whole body, so the
      // client can tell that the transfer broke off.
      answer.dropAfter = video.size() / 2;
      break;
    case MediaAnswer::Kind::slow:
      // Rounds up so the rest needs no extra piece: with 10 pieces, 1001 bytes give (1001 + 9) /
      // 10 = 101 per piece, and the last carries 92.
      answer.slow =
          loopback::Pace{(video.size() + MediaServer::kSlowPieces - 1) / MediaServer::kSlowPieces,
                         std::chrono::milliseconds(MediaServer::kSlowDelayMilliseconds)};
      break;
  }
  return answer;
}

}  // namespace

MediaServer::MediaServer(std::filesystem::path video)
    : server_(std::make_unique<loopback::LoopbackServer>()) {
  std::ifstream in(video, std::ios::binary);
  if (!in) throw std::runtime_error("the app's sample video is missing: " + video.string());
  std::stringstream contents;
  contents << in.rdbuf();
  video_ = contents.str();
  for (const Post& post : FeedModel::shared().posts())
    server_->serve(post.videoPath, answerFor(MediaAnswer{}, video_));
  server_->start();  // answers every post from its first request
}

MediaServer::~MediaServer() = default;

std::string MediaServer::address() const {
  return server_->address();
}

void MediaServer::setAnswer(int postNumber, MediaAnswer answer) {
  // Checked before the subtraction, because 0 - 1 cast to size_t would become a huge index.
  if (postNumber < 1) throw std::out_of_range("no post " + std::to_string(postNumber));
  const Post& post = FeedModel::shared().post(static_cast<size_t>(postNumber - 1));
  server_->serve(post.videoPath, answerFor(answer, video_));
}

}  // namespace host
