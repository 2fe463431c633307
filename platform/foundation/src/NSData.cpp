/*
 * Reads a file whole into memory and writes bytes back, either in place or through the atomic
 * replacement helper. A read gives everything up to end of file or null, never a partial block.
 */
#include "foundation/NSData.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "AtomicFile.h"
#include "foundation/NSURL.h"

OBJC_DEFINE_CLASS(NSData, "NSData", NSObject)

RefPtr<NSData> NSData::dataWithContentsOfURL(const NSURL* url) {
  if (!url || !url->isFileURL()) return nullptr;
  const int fd = open(url->path().c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat info {};
  std::string bytes;
  bool complete = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);  // a folder has no contents
  char buffer[64 * 1024];
  while (complete) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) complete = false;
    // Zero is end of file and leaves complete true; an error has just cleared it.
    if (got <= 0) break;
    bytes.append(buffer, static_cast<size_t>(got));
  }
  close(fd);
  if (!complete) return nullptr;
  return make<NSData>(std::move(bytes));
}

Ref<NSData> NSData::dataWithBytes(const void* bytes, size_t length) {
  return make<NSData>(std::string(static_cast<const char*>(bytes), length));
}

bool NSData::writeToURL(const NSURL* url, bool atomically) const {
  if (!url || !url->isFileURL()) return false;
  const std::string path = url->path();
  if (atomically)
    return foundation::detail::replaceAtomically(path, bytes_.data(), bytes_.size(), 0644);
  // O_TRUNC empties an existing file at once, so its old bytes are gone before the first write.
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const bool written = foundation::detail::writeAll(fd, bytes_.data(), bytes_.size());
  // close comes first in the expression so that the descriptor is released even after a failed
  // write.
  return close(fd) == 0 && written;
}
