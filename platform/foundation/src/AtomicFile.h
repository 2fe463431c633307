#pragma once
// Writing a file whole. Internal to Foundation.

#include <sys/types.h>

#include <cstddef>
#include <filesystem>

namespace foundation::detail {

// Replaces `file` with `size` bytes at `contents` so that, whatever happens meanwhile, the file
// holds either its old contents or the new ones: a temporary file in the same folder, flushed to
// disk, then renamed over it. The new file has permissions `mode`. False, with errno set and no
// temporary file left, when it fails.
bool replaceAtomically(const std::filesystem::path& file, const void* contents, size_t size,
                       mode_t mode);

// Removes the temporary files that replaceAtomically(file) calls cut short (a crash, a kill) left
// beside `file`. A replacement of the same file under way in another process at that moment then
// fails (its rename finds no file).
void removeLeftoverTemporaries(const std::filesystem::path& file);

// Writes all `size` bytes to `fd`, retrying after interruptions and short writes.
bool writeAll(int fd, const void* contents, size_t size);

}  // namespace foundation::detail
