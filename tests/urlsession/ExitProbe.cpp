// urlsession_exit_probe: a process that returns from main while its downloads are stalled. At exit
// its server (a static, destroyed first) closes the connections, so the sessions' workers end
// their transfers with errors while the rest of the process is being destroyed. Exits 0 unless
// that touches destroyed state (which the sanitizers report).
//
// The server is a plain socket, not the loopback server: the HTTP library's threads look racy to
// ThreadSanitizer, which would hide what this probe looks for.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "device/Device.h"
#include "foundation/NSURL.h"
#include "foundation/NSURLResponse.h"
#include "foundation/NSURLSession.h"

namespace {

// Answers every request with the headers and the first bytes of a long body, then nothing, until
// it is destroyed: then it closes every connection.
class StallingServer {
 public:
  StallingServer() {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        listen(listener_, 64) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
      std::exit(2);
    port_ = ntohs(address.sin_port);
    std::thread([this] { serve(); }).detach();  // blocked in accept at exit
  }
  ~StallingServer() {
    std::lock_guard guard(lock_);
    for (int connection : connections_) shutdown(connection, SHUT_RDWR);
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/stall"; }

 private:
  void serve() {
    const std::string head = "HTTP/1.1 200 OK\r\nContent-Length: 1000000\r\n\r\n";
    const std::string start = head + std::string(16 * 1024, 'v');
    for (;;) {
      const int connection = accept(listener_, nullptr, nullptr);
      if (connection < 0) return;
      char request[4096];
      if (recv(connection, request, sizeof request, 0) <= 0) continue;
      if (send(connection, start.data(), start.size(), MSG_NOSIGNAL) < 0) continue;
      std::lock_guard guard(lock_);
      connections_.push_back(connection);
    }
  }

  int listener_ = -1;
  int port_ = 0;
  std::mutex lock_;
  std::vector<int> connections_;  // guarded by lock_
};

}  // namespace

int main() {
  constexpr int kTransfers = 8;
  std::string folder = (std::filesystem::temp_directory_path() / "vextor-exit-XXXXXX").string();
  if (!mkdtemp(folder.data())) return 2;
  device::Device::open(folder);

  static StallingServer server;
  std::vector<Ref<NSURLSessionDownloadTask>> tasks;
  for (int i = 0; i < kTransfers; ++i) {
    Ref<NSURLSession> session = NSURLSession::sessionWithConfiguration(nullptr, nullptr, nullptr);
    RefPtr<NSURLSessionDownloadTask> task =
        session->downloadTaskWithURL(NSURL::URLWithString(server.url()).get());
    task->resume();
    tasks.push_back(task.ref());
  }
  // Every transfer under way: its headers are in.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  for (const Ref<NSURLSessionDownloadTask>& task : tasks)
    while (!task->response()) {
      if (std::chrono::steady_clock::now() > deadline) return 3;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return 0;
}
