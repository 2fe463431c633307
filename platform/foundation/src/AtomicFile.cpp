#include "AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

namespace foundation::detail {

bool writeAll(int fd, const void* contents, size_t size) {
  const char* bytes = static_cast<const char*>(contents);
  for (size_t done = 0; done < size;) {
    const ssize_t written = write(fd, bytes + done, size - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    done += static_cast<size_t>(written);
  }
  return true;
}

bool replaceAtomically(const std::filesystem::path& file, const void* contents, size_t size,
                       mode_t mode) {
  std::string temporary = file.string() + ".XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) return false;
  const bool written = fchmod(fd, mode) == 0 && writeAll(fd, contents, size) && fsync(fd) == 0;
  const bool closed = close(fd) == 0;
  if (!written || !closed || std::rename(temporary.c_str(), file.c_str()) != 0) {
    const int failure = errno;
    unlink(temporary.c_str());
    errno = failure;
    return false;
  }
  // Makes the rename itself durable.
  const int folder = open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
  if (folder >= 0) {
    fsync(folder);
    close(folder);
  }
  return true;
}

}  // namespace foundation::detail
