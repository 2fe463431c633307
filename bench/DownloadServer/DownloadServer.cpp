// vextor-download-server [BYTES]: serves BYTES (default 256 MiB) at /download on a loopback port
// of its own, with a Content-Length. The body is streamed from one block in memory, so the server
// neither reads a disk nor holds the body, and is never what limits a download's speed.
//
// Prints the port on the first line of its output, then serves until it is killed.

#include <httplib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

constexpr size_t kDefaultBytes = size_t{256} << 20;
constexpr size_t kBlockBytes = size_t{1} << 20;

// Bytes that do not compress, in case anything on the way tries.
std::string randomBlock() {
  std::string block(kBlockBytes, '\0');
  uint64_t state = 0x9E3779B97F4A7C15ull;
  for (char& byte : block) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    byte = static_cast<char>(state);
  }
  return block;
}

}  // namespace

int main(int argc, char** argv) {
  const size_t bytes = argc > 1 ? std::stoull(argv[1]) : kDefaultBytes;
  const std::string block = randomBlock();

  httplib::Server server;
  server.Get("/download", [&](const httplib::Request&, httplib::Response& response) {
    response.set_content_provider(bytes, "application/octet-stream",
                                  [&](size_t offset, size_t length, httplib::DataSink& sink) {
                                    const size_t at = offset % block.size();
                                    return sink.write(block.data() + at,
                                                      std::min(length, block.size() - at));
                                  });
  });
  const int port = server.bind_to_any_port("127.0.0.1");
  if (port <= 0) {
    std::fprintf(stderr, "vextor-download-server: cannot bind a loopback port\n");
    return 1;
  }
  std::printf("%d\n", port);
  std::fflush(stdout);
  return server.listen_after_bind() ? 0 : 1;
}
