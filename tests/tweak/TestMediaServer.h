#pragma once
// A loopback HTTP server for download tests, whose answers each test arranges: the status, the
// type, a suggested name, an unknown length, a body cut off half way, or a body held back until
// the test lets it go.

#include <httplib.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace tweak_testing {

struct MediaAnswer {
  int status = 200;
  std::string contentType = "video/mp4";
  std::string body;
  std::string disposition;     // Content-Disposition's filename, when not empty
  bool unknownLength = false;  // chunked, without Content-Length
  bool dropHalfWay = false;    // announces the whole length, sends half, closes
  bool holdBody = false;       // sends nothing of the body until release()
};

class TestMediaServer {
 public:
  TestMediaServer();
  ~TestMediaServer();

  // Serves `answer` at `path`; answers the full URL.
  std::string serve(const std::string& path, MediaAnswer answer);
  // Lets held bodies go.
  void release();
  // How many requests `path` has been asked for.
  int requests(const std::string& path);

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex lock_;
  std::condition_variable released_;
  bool isReleased_ = false;
  std::map<std::string, int> requests_;  // guarded by lock_
};

}  // namespace tweak_testing
