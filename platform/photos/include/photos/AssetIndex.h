#pragma once
// The assets saved in the device's photo library, as its index lists them: each is a file in the
// library folder (device::Device::photosPath) and a row of its SQLite index.
//
// Threading: any thread.

#include <cstdint>
#include <string>
#include <vector>

namespace photos {

struct Asset {
  std::string id;       // the local identifier, "<UUID>/L0/001"
  std::string kind;     // "video" or "image"
  std::string file;     // its file's name inside the library folder
  int64_t size = 0;     // the file's size in bytes
  std::string created;  // its creation date, ISO 8601 in UTC ("2024-05-01T12:34:56Z")
};

// Every asset, in the order saved; empty when the library has none.
std::vector<Asset> listAssets();

}  // namespace photos
