#include "host/MediaServer.h"

#include <httplib.h>

#include <atomic>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace host {

struct MediaServer::State {
  httplib::Server server;
  std::string body;
  int port = 0;
  std::atomic<int> requests{0};
  std::thread thread;
};

MediaServer::MediaServer(std::filesystem::path video) : state_(std::make_unique<State>()) {
  std::ifstream in(video, std::ios::binary);
  if (!in) throw std::runtime_error("the app's sample video is missing: " + video.string());
  std::stringstream contents;
  contents << in.rdbuf();
  state_->body = contents.str();

  state_->server.Get(R"(/videos/(\d+)\.mp4)",
                     [state = state_.get()](const httplib::Request&, httplib::Response& res) {
                       ++state->requests;
                       res.set_content(state->body, "video/mp4");
                     });
  state_->port = state_->server.bind_to_any_port("127.0.0.1");
  if (state_->port <= 0) throw std::runtime_error("the app's media server found no port");
  state_->thread = std::thread([state = state_.get()] { state->server.listen_after_bind(); });
}

MediaServer::~MediaServer() {
  state_->server.stop();
  if (state_->thread.joinable()) state_->thread.join();
}

std::string MediaServer::address() const {
  return "http://127.0.0.1:" + std::to_string(state_->port);
}

int MediaServer::requestCount() const {
  return state_->requests.load();
}

}  // namespace host
