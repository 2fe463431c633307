#include "TestMediaServer.h"

#include <memory>

namespace tweak_testing {

TestMediaServer::TestMediaServer() {
  port_ = server_.bind_to_any_port("127.0.0.1");
  thread_ = std::thread([this] { server_.listen_after_bind(); });
}

TestMediaServer::~TestMediaServer() {
  release();
  server_.stop();
  thread_.join();
}

int TestMediaServer::requests(const std::string& path) {
  std::lock_guard guard(lock_);
  return requests_[path];
}

void TestMediaServer::release() {
  {
    std::lock_guard guard(lock_);
    isReleased_ = true;
  }
  released_.notify_all();
}

std::string TestMediaServer::serve(const std::string& path, MediaAnswer answer) {
  auto shared = std::make_shared<MediaAnswer>(std::move(answer));
  server_.Get(path, [this, shared, path](const httplib::Request&, httplib::Response& res) {
    {
      std::lock_guard guard(lock_);
      ++requests_[path];
    }
    const MediaAnswer& a = *shared;
    res.status = a.status;
    if (!a.disposition.empty())
      res.set_header("Content-Disposition", "attachment; filename=\"" + a.disposition + "\"");
    auto waitForRelease = [this, hold = a.holdBody] {
      if (!hold) return;
      std::unique_lock guard(lock_);
      released_.wait(guard, [this] { return isReleased_; });
    };
    if (a.unknownLength) {
      res.set_chunked_content_provider(
          a.contentType, [shared, waitForRelease](size_t offset, httplib::DataSink& sink) {
            waitForRelease();
            const std::string& body = shared->body;
            const size_t piece = std::min<size_t>(4096, body.size() - offset);
            if (piece) sink.write(body.data() + offset, piece);
            if (offset + piece >= body.size()) sink.done();
            return true;
          });
      return;
    }
    res.set_content_provider(
        a.body.size(), a.contentType,
        [shared, waitForRelease](size_t offset, size_t length, httplib::DataSink& sink) {
          waitForRelease();
          const std::string& body = shared->body;
          if (shared->dropHalfWay && offset >= body.size() / 2) return false;
          const size_t limit = shared->dropHalfWay ? body.size() / 2 : body.size();
          const size_t piece = std::min({length, limit - offset, size_t{4096}});
          sink.write(body.data() + offset, piece);
          return true;
        });
  });
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

}  // namespace tweak_testing
