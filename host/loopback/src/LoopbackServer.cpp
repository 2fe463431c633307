#include "loopback/LoopbackServer.h"

#include <httplib.h>

#include <algorithm>
#include <condition_variable>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace loopback {

namespace {

// A client connected but silent keeps one of the server's threads for this long at most, and so
// delays stop() by as much.
constexpr time_t kKeepAliveSeconds = 1;

}  // namespace

struct LoopbackServer::State {
  httplib::Server server;

  // Guards everything below. Never held while a body is written.
  mutable std::mutex lock;
  // Signalled on release(), stop() and the end of the listening loop.
  std::condition_variable changed;
  std::map<std::string, std::shared_ptr<const Answer>> answers;
  std::map<std::string, int> requests;
  int port = 0;
  bool started = false;
  bool released = false;
  bool stopping = false;
  bool listenEnded = false;  // the listening loop has returned
  bool joining = false;      // a stop() is joining the listener
  std::thread listener;      // runs the listening loop; joinable until a stop() takes it

  // Waits until the server accepts connections or its loop has ended already.
  void waitUntilAccepting(std::unique_lock<std::mutex>& guard) {
    // The library has no signal for it: look again every millisecond.
    while (!server.is_running() && !listenEnded && !stopping)
      changed.wait_for(guard, std::chrono::milliseconds(1));
  }
  // Waits until release() or stop(); false when the server stops.
  bool waitForRelease() {
    std::unique_lock guard(lock);
    changed.wait(guard, [&] { return released || stopping; });
    return !stopping;
  }
  // Waits for `delay`; false when the server stops meanwhile.
  bool pause(std::chrono::milliseconds delay) {
    std::unique_lock guard(lock);
    return !changed.wait_for(guard, delay, [&] { return stopping; });
  }

  // Writes the next piece of `answer`'s body of `total` bytes, from `offset`; false closes the
  // connection.
  bool sendFrom(const Answer& answer, size_t total, size_t offset, httplib::DataSink& sink) {
    const size_t end = answer.dropAfter ? std::min(*answer.dropAfter, total) : total;
    if (answer.holdAfter && offset >= *answer.holdAfter && !waitForRelease()) return false;
    if (offset >= end) return false;  // the dropped rest
    if (answer.slow && offset > 0 && !pause(answer.slow->delay)) return false;
    size_t piece = end - offset;
    if (answer.holdAfter && offset < *answer.holdAfter)
      piece = std::min(piece, *answer.holdAfter - offset);
    if (answer.slow) piece = std::min(piece, std::max<size_t>(answer.slow->pieceBytes, 1));
    const size_t at = offset % answer.body.size();
    piece = std::min(piece, answer.body.size() - at);
    return sink.write(answer.body.data() + at, piece);
  }

  void respond(const httplib::Request& request, httplib::Response& response) {
    std::shared_ptr<const Answer> answer;
    {
      std::lock_guard guard(lock);
      ++requests[request.path];
      if (auto it = answers.find(request.path); it != answers.end()) answer = it->second;
    }
    if (!answer) {
      response.status = 404;
      return;
    }
    response.status = answer->status;
    if (!answer->suggestedName.empty())
      response.set_header("Content-Disposition",
                          "attachment; filename=\"" + answer->suggestedName + "\"");
    const size_t total = answer->body.empty() ? 0
                         : answer->length     ? answer->length
                                              : answer->body.size();
    if (answer->unknownLength) {
      response.set_chunked_content_provider(
          answer->contentType, [this, answer, total](size_t offset, httplib::DataSink& sink) {
            if (offset < total) return sendFrom(*answer, total, offset, sink);
            sink.done();
            return true;
          });
    } else if (total == 0) {
      response.set_content("", answer->contentType);
    } else {
      response.set_content_provider(
          total, answer->contentType,
          [this, answer, total](size_t offset, size_t, httplib::DataSink& sink) {
            return sendFrom(*answer, total, offset, sink);
          });
    }
  }
};

LoopbackServer::LoopbackServer() : state_(std::make_unique<State>()) {
  State& s = *state_;
  s.server.set_keep_alive_timeout(kKeepAliveSeconds);
  // One route for every path: answers change while the server runs, which the library's own
  // routing table does not allow.
  s.server.Get(".*", [&s](const httplib::Request& request, httplib::Response& response) {
    s.respond(request, response);
  });
}

LoopbackServer::~LoopbackServer() {
  stop();
}

void LoopbackServer::start() {
  State& s = *state_;
  std::unique_lock guard(s.lock);
  if (s.started) throw std::runtime_error("the loopback server was started already");
  s.started = true;
  if (s.stopping) return;
  const int port = s.server.bind_to_any_port("127.0.0.1");
  if (port <= 0) throw std::runtime_error("the loopback server found no port to bind");
  s.port = port;
  // Bound: connections wait in the backlog until the loop accepts them.
  s.listener = std::thread([&s] {
    s.server.listen_after_bind();
    {
      std::lock_guard ended(s.lock);
      s.listenEnded = true;
    }
    s.changed.notify_all();
  });
  s.waitUntilAccepting(guard);
}

void LoopbackServer::stop() {
  State& s = *state_;
  std::thread listener;
  {
    std::unique_lock guard(s.lock);
    s.stopping = true;
    s.changed.notify_all();  // held and slow bodies end
    // The library ignores a stop that comes before its loop runs, and the loop would then accept
    // for ever: wait for it.
    while (s.listener.joinable() && !s.server.is_running() && !s.listenEnded)
      s.changed.wait_for(guard, std::chrono::milliseconds(1));
    if (!s.listener.joinable()) {
      // Never started, or another stop() has taken the listener: wait until it is joined.
      s.changed.wait(guard, [&] { return !s.joining; });
      return;
    }
    if (!s.listenEnded) s.server.stop();  // once only: the library asserts on a second stop
    listener = std::move(s.listener);
    s.joining = true;
  }
  listener.join();
  {
    std::lock_guard guard(s.lock);
    s.joining = false;
  }
  s.changed.notify_all();
}

std::string LoopbackServer::address() const {
  std::lock_guard guard(state_->lock);
  return state_->port > 0 ? "http://127.0.0.1:" + std::to_string(state_->port) : std::string();
}

std::string LoopbackServer::serve(const std::string& path, Answer answer) {
  {
    std::lock_guard guard(state_->lock);
    state_->answers[path] = std::make_shared<const Answer>(std::move(answer));
  }
  return address() + path;
}

void LoopbackServer::release() {
  {
    std::lock_guard guard(state_->lock);
    state_->released = true;
  }
  state_->changed.notify_all();
}

int LoopbackServer::requests(const std::string& path) const {
  std::lock_guard guard(state_->lock);
  auto it = state_->requests.find(path);
  return it == state_->requests.end() ? 0 : it->second;
}

}  // namespace loopback
