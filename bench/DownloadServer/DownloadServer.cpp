// vextor-download-server [BYTES]: serves BYTES (default 256 MiB) at /download on a loopback port
// of its own, with a Content-Length. The body is streamed from one block in memory, so the server
// neither reads a disk nor holds the body, and is never what limits a download's speed.
//
// Prints its address ("http://127.0.0.1:<port>") on the first line of its output, then serves
// until it is killed.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>

#include "loopback/LoopbackServer.h"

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
  loopback::LoopbackServer server;
  try {
    server.start();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "vextor-download-server: %s\n", error.what());
    return 1;
  }
  server.serve("/download", {.body = randomBlock(), .length = bytes});
  std::printf("%s\n", server.address().c_str());
  std::fflush(stdout);
  for (;;) pause();
}
