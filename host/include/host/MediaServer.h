#pragma once
// The app's media server on loopback: serves the video of every feed post (its Post::videoPath,
// "/videos/<n>.mp4") from one small MP4 file, on a port the system picks, on threads of its own.
//
// Each post's answer can be changed while it runs (setAnswer), so that a scenario or a test plays
// what a real network does to a download: an HTTP error, a connection lost mid-body, a body slow
// enough to cancel with the progress on screen, a suggested file name.
//
// Threading: made, changed and destroyed on the main thread (it reads the feed's posts); requests
// are answered on the server's threads.

#include <filesystem>
#include <memory>
#include <string>

namespace loopback {
class LoopbackServer;
}

namespace host {

// How the media server answers the request for one post's video.
struct MediaAnswer {
  enum class Kind {
    // 200, "video/mp4", the whole video with its Content-Length.
    ok,
    // 404, "text/html", a short "Not Found" page.
    notFound,
    // 200, announces the whole video, sends half of it, then closes the connection.
    drop,
    // 200, the whole video in kSlowPieces pieces kSlowDelay apart (about two seconds): several
    // progress reports, and time to cancel half way.
    slow,
  };
  Kind kind = Kind::ok;
  // When not empty, sent as the file name the client should save under
  // (`Content-Disposition: attachment; filename="<suggestedName>"`), with any kind; for example
  // "clip.mov" to offer a file that is not an MP4.
  std::string suggestedName;
};

class MediaServer {
 public:
  static constexpr int kSlowPieces = 20;
  static constexpr int kSlowDelayMilliseconds = 100;

  // Starts serving `video` for every post, each answered as MediaAnswer{} (ok, no name), and
  // returns once the server accepts connections. Throws std::runtime_error when the video cannot
  // be read or no port can be bound.
  explicit MediaServer(std::filesystem::path video);
  // Stops: ends every answer in progress and joins the server's threads.
  ~MediaServer();

  // "http://127.0.0.1:<port>"
  std::string address() const;

  // From now on, answers the video of post `postNumber` (1-based, as Post::number) with `answer`,
  // until the next setAnswer for that post; a transfer already under way keeps its answer. Throws
  // std::out_of_range when the feed has no such post.
  void setAnswer(int postNumber, MediaAnswer answer);

 private:
  std::string video_;
  std::unique_ptr<loopback::LoopbackServer> server_;
};

}  // namespace host
