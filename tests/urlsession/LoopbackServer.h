#pragma once
// An HTTP server on the loopback interface, on a port of its own, serving the bodies the download
// tests need. It listens from construction until destruction.

#include <httplib.h>

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>

namespace urlsession_test {

// The byte at `offset` of every body the server makes up, so a test can check what arrived.
char bodyByte(size_t offset);
std::string body(size_t length);

class LoopbackServer {
 public:
  // Routes:
  //   /body/<n>      n bytes with a Content-Length, streamed
  //   /chunked/<n>   n bytes, chunked: no length announced
  //   /missing       404 with an HTML body (kMissingPage)
  //   /named         a video/mp4 body with a Content-Disposition file name "clip.mp4"
  //   /drop          announces 1 MiB, sends 256 KiB, then closes the connection
  //   /stall         headers announcing 1 MiB and 16 KiB of it, then nothing until released
  LoopbackServer();
  ~LoopbackServer();

  std::string url(const std::string& path) const;
  // Lets stalled responses end (the destructor does this too).
  void releaseStalled();

  static constexpr const char* kMissingPage = "<html><body>Not Found</body></html>";
  static constexpr size_t kDropLength = 1 << 20;
  static constexpr size_t kDropSent = 256 << 10;
  static constexpr size_t kStallSent = 16 << 10;

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex lock_;
  std::condition_variable released_;
  bool stallReleased_ = false;
};

}  // namespace urlsession_test
