#pragma once
// The app's media server on loopback: serves every feed video ("/videos/<n>.mp4") from one small
// MP4 file, on a port the system picks. Runs on a thread of its own.

#include <filesystem>
#include <memory>
#include <string>

namespace host {

class MediaServer {
 public:
  // Starts serving `video`; throws std::runtime_error when no port can be bound.
  explicit MediaServer(std::filesystem::path video);
  ~MediaServer();  // stops and joins

  // "http://127.0.0.1:<port>"
  std::string address() const;
  // How many video requests it has answered.
  int requestCount() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace host
