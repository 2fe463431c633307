/*
 * Replaces a file by writing a temporary beside it, flushing that and renaming it over the target,
 * so the path leads to either the old or the new bytes. The temporary shares the target's folder
 * because rename cannot cross file systems. Cleanup recognises leftovers by the same suffix that
 * the replacement hands to mkstemp, so the two must change together.
 */
#include "AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <string>
#include <string_view>

namespace foundation::detail {

namespace {

// The temporary file's name: the file's, a full stop, and what mkstemp puts for its six Xs.
constexpr std::string_view kTemporarySuffix = ".XXXXXX";

// For the file "a.plist", "a.plist.Ab12Cd" matches, while "a.plist.corrupt-1" does not: its tail
// has 10 characters, not 7.
bool isTemporaryOf(std::string_view name, std::string_view file) {
  if (name.size() != file.size() + kTemporarySuffix.size() || !name.starts_with(file)) return false;
  const std::string_view tail = name.substr(file.size());
  return tail[0] == '.' && std::all_of(tail.begin() + 1, tail.end(), [](char c) {
           return std::isalnum(static_cast<unsigned char>(c));
         });
}

}  // namespace

bool writeAll(int fd, const void* contents, size_t size) {
  const char* bytes = static_cast<const char*>(contents);
  for (size_t done = 0; done < size;) {
    const ssize_t written = write(fd, bytes + done, size - done);
    if (written < 0 && errno == EINTR) continue;
    // Zero counts as failure too, or the loop could spin without progress.
    if (written <= 0) return false;
    done += static_cast<size_t>(written);
  }
  return true;
}

bool replaceAtomically(const std::filesystem::path& file, const void* contents, size_t size,
                       mode_t mode) {
  std::string temporary = file.string() + std::string(kTemporarySuffix);
  const int fd = mkstemp(temporary.data());
  if (fd < 0) return false;
  // mkstemp creates the file with mode 0600, hence fchmod; fsync comes before the rename so that
  // the name never leads to unflushed data.
  const bool written = fchmod(fd, mode) == 0 && writeAll(fd, contents, size) && fsync(fd) == 0;
  const bool closed = close(fd) == 0;
  if (!written || !closed || std::rename(temporary.c_str(), file.c_str()) != 0) {
    // unlink may overwrite errno, which callers read for the cause.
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

void removeLeftoverTemporaries(const std::filesystem::path& file) {
  namespace fs = std::filesystem;
  const std::string name = file.filename().string();
  std::error_code status;
  for (fs::directory_iterator it(file.parent_path(), status), end; !status && it != end;
       it.increment(status)) {
    std::error_code ignored;
    if (isTemporaryOf(it->path().filename().string(), name) &&
        it->symlink_status(ignored).type() == fs::file_type::regular)
      fs::remove(it->path(), ignored);
  }
}

}  // namespace foundation::detail
