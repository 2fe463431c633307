#pragma once
// An HTTP server on 127.0.0.1, on a port the system picks, that answers GET requests by path with
// what its owner arranged: a body with its status and type, or one of the faults a download meets
// (an error status, a connection closed mid-body, a slow body, no announced length, a suggested
// file name, a body held back until released).
//
// Threading: every method may be called from any thread, while the server runs too; requests are
// answered on the server's own threads. start() returns once connections are accepted; stop() may
// come at any moment: before or during start(), twice, from two threads, or from the destructor.
// Neither may be called from inside an answer (they are not: answers are data, not callbacks).

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

namespace loopback {

// How the body of an answer trickles out.
struct Pace {
  size_t pieceBytes = 16 * 1024;         // bytes per piece
  std::chrono::milliseconds delay{100};  // before each piece after the first
};

// The answer to one path. The defaults make a plain 200 with a Content-Length and the whole body.
struct Answer {
  int status = 200;
  std::string contentType = "application/octet-stream";
  std::string body;
  // The length of the body sent, `body` repeating to fill it (a large download without holding it
  // in memory) or cut short. 0: `body` as it is.
  size_t length = 0;
  // Sent as `Content-Disposition: attachment; filename="<suggestedName>"` when not empty. A name
  // holding a line break is dropped by the HTTP library: no such header then.
  std::string suggestedName;
  // Chunked, without Content-Length.
  bool unknownLength = false;
  // Sends only this many bytes of the body (announced whole, unless unknownLength), then closes
  // the connection.
  std::optional<size_t> dropAfter;
  // Sends the body in pieces with delays, so that a client sees several progress reports and can
  // cancel half way.
  std::optional<Pace> slow;
  // Sends this many bytes of the body, then nothing more until release() or stop().
  std::optional<size_t> holdAfter;
};

class LoopbackServer {
 public:
  // Not yet listening: see start().
  LoopbackServer();
  // Stops (see stop()).
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  // Binds a port and returns once the server accepts connections. Throws std::runtime_error when
  // no port can be bound, or when called a second time. A stop() that comes first or meanwhile
  // wins: start() then returns with the server stopped.
  void start();
  // Stops accepting, ends every answer in progress (held and slow bodies included) and returns
  // once the server's threads are gone. Safe at any moment and any number of times.
  void stop();

  // "http://127.0.0.1:<port>" once started; "" before.
  std::string address() const;
  // Answers `path` (the request's path without its query, "/videos/1.mp4") with `answer` from now
  // on, in place of any earlier answer for it (a transfer under way keeps its answer); returns the
  // path's full URL (before start(), only the path). Paths without an answer get a 404 with an
  // empty body.
  std::string serve(const std::string& path, Answer answer);
  // Lets held bodies go on (see Answer::holdAfter), now and for later requests.
  void release();
  // How many requests for `path` have come in so far.
  int requests(const std::string& path) const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace loopback
