/*
 * Serves predictable bodies over HTTP, with the faults and delays the tests ask for. The
 * constructor registers the routes, binds a port and starts the thread that accepts connections.
 * Streaming routes send their bytes through sendBody, which takes them from bodyByte, the same
 * function body() uses for the expected text. The stall route parks a server thread on a condition
 * variable until releaseStalled sets a flag, so the destructor must release before it stops and
 * joins.
 */
#include "LoopbackServer.h"

#include <algorithm>
#include <stdexcept>

namespace urlsession_test {

namespace {

constexpr size_t kPiece = 64 << 10;

// Sends body bytes [offset, offset + length) in pieces.
bool sendBody(size_t offset, size_t length, httplib::DataSink& sink) {
  std::string piece;
  // The step is the size of the piece just sent, so the loop ends exactly at end: 150,000 bytes go
  // out as 65,536, 65,536 and 18,928.
  for (size_t end = offset + length; offset < end; offset += piece.size()) {
    piece.resize(std::min(kPiece, end - offset));
    for (size_t i = 0; i < piece.size(); ++i) piece[i] = bodyByte(offset + i);
    // A failed write means the client has gone, for instance after a cancel; false ends the
    // response.
    if (!sink.write(piece.data(), piece.size())) return false;
  }
  return true;
}

// The routes capture only digits, so the conversion always has a number to read.
size_t lengthParameter(const httplib::Request& request) {
  return std::stoul(request.matches[1]);
}

}  // namespace

// Offsets 0, 8 and 9 give 7, 255 and 30. As 31 is odd, each run of 256 bytes holds every value
// once, so data shifted by less than 256 bytes never matches.
char bodyByte(size_t offset) {
  return static_cast<char>((offset * 31 + 7) & 0xFF);
}

std::string body(size_t length) {
  std::string text(length, '\0');
  for (size_t i = 0; i < length; ++i) text[i] = bodyByte(i);
  return text;
}

LoopbackServer::LoopbackServer() {
  server_.Get(R"(/body/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
    response.set_content_provider(lengthParameter(request), "application/octet-stream",
                                  [](size_t offset, size_t length, httplib::DataSink& sink) {
                                    return sendBody(offset, length, sink);
                                  });
  });
  server_.Get(R"(/chunked/(\d+))",
              [](const httplib::Request& request, httplib::Response& response) {
                const size_t total = lengthParameter(request);
                response.set_chunked_content_provider(
                    "application/octet-stream", [total](size_t offset, httplib::DataSink& sink) {
                      // Each call sends one piece. With no length announced, done() is what marks
                      // the end.
                      if (offset >= total) {
                        sink.done();
                        return true;
                      }
                      return sendBody(offset, std::min(kPiece, total - offset), sink);
                    });
              });
  server_.Get("/missing", [](const httplib::Request&, httplib::Response& response) {
    response.status = 404;
    response.set_content(kMissingPage, "text/html");
  });
  server_.Get("/named", [](const httplib::Request&, httplib::Response& response) {
    response.set_header("Content-Disposition", "attachment; filename=\"clip.mp4\"");
    response.set_content(body(1000), "video/mp4");
  });
  server_.Get("/drop", [](const httplib::Request&, httplib::Response& response) {
    response.set_content_provider(kDropLength, "application/octet-stream",
                                  [](size_t offset, size_t, httplib::DataSink& sink) {
                                    // The first call sends 256 KiB and the next one starts at that
                                    // offset and ends here, short of the announced length.
                                    if (offset >= kDropSent) return false;  // closes the connection
                                    return sendBody(offset, kDropSent - offset, sink);
                                  });
  });
  server_.Get("/stall", [this](const httplib::Request&, httplib::Response& response) {
    response.set_content_provider(kDropLength, "application/octet-stream",
                                  [this](size_t offset, size_t, httplib::DataSink& sink) {
                                    if (offset < kStallSent)
                                      return sendBody(offset, kStallSent - offset, sink);
                                    std::unique_lock guard(lock_);
                                    // The predicate covers spurious wakeups and a release that
                                    // came before the wait.
                                    released_.wait(guard, [this] { return stallReleased_; });
                                    return false;
                                  });
  });
  port_ = server_.bind_to_any_port("127.0.0.1");
  // Throwing before the thread starts leaves no joinable thread behind.
  if (port_ <= 0) throw std::runtime_error("the loopback server could not bind");
  // Bound and listening already: connections wait in the backlog until the loop accepts them.
  thread_ = std::thread([this] { server_.listen_after_bind(); });
}

LoopbackServer::~LoopbackServer() {
  // A handler still waiting in the stall route would keep the server's loop from ending, and the
  // join would hang.
  releaseStalled();
  server_.stop();
  thread_.join();
}

std::string LoopbackServer::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LoopbackServer::releaseStalled() {
  {
    std::lock_guard guard(lock_);
    // Set under the lock so a waiter can't miss it between its check and its sleep. It is never
    // reset: later stall requests end right after their 16 KiB.
    stallReleased_ = true;
  }
  released_.notify_all();
}

}  // namespace urlsession_test
