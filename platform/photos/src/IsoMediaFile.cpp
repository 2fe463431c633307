// Recognising a video by its content: an ISO base media file (MP4, QuickTime) is a sequence of
// boxes, each a 32-bit big-endian size (1: a 64-bit size follows; 0: up to the end of the file)
// and a four-character type.

#include <cstdint>
#include <fstream>

#include "PhotosInternals.h"

namespace photos::detail {

namespace {

// Enough for any real file's top level; a file of countless tiny boxes is not a video.
constexpr int kMaxTopLevelBoxes = 10000;

uint64_t bigEndian(const unsigned char* bytes, int count) {
  uint64_t value = 0;
  for (int i = 0; i < count; ++i) value = (value << 8) | bytes[i];
  return value;
}

}  // namespace

bool isISOBaseMediaFile(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return false;
  const uint64_t fileSize = std::filesystem::file_size(path, error);
  if (error) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;

  bool hasFileType = false;
  bool hasMovie = false;
  uint64_t at = 0;
  for (int boxes = 0; at < fileSize; ++boxes) {
    if (boxes == kMaxTopLevelBoxes || fileSize - at < 8) return false;
    unsigned char header[16];
    in.seekg(static_cast<std::streamoff>(at));
    if (!in.read(reinterpret_cast<char*>(header), 8)) return false;
    uint64_t size = bigEndian(header, 4);
    uint64_t headerSize = 8;
    if (size == 1) {
      if (fileSize - at < 16 || !in.read(reinterpret_cast<char*>(header + 8), 8)) return false;
      size = bigEndian(header + 8, 8);
      headerSize = 16;
    } else if (size == 0) {
      size = fileSize - at;
    }
    if (size < headerSize || size > fileSize - at) return false;
    const std::string type(reinterpret_cast<const char*>(header + 4), 4);
    hasFileType = hasFileType || type == "ftyp";
    hasMovie = hasMovie || type == "moov";
    at += size;
  }
  return hasFileType && hasMovie;
}

}  // namespace photos::detail
