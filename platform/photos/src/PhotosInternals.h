#pragma once
// What the pieces of the photo library share inside it.

#include <filesystem>
#include <string>
#include <vector>

#include "dispatch/dispatch.h"
#include "foundation/NSError.h"
#include "photos/AssetIndex.h"
#include "photos/PHPhotoLibrary.h"

namespace photos::detail {

// The library's own serial queue: every completion runs there. Lives for the process.
DispatchQueue* libraryQueue();

// Calls `then` on the library's queue with the permission once the user has decided it: at once
// when decided, else after the prompt (shown now, unless it already is) has been answered.
void whenAuthorizationDecided(Closure<void(PHAuthorizationStatus status)> then);

// Runs a change block and saves every asset it requested, or none; false and `error` when none
// was saved. On the library's queue.
bool runChange(const Closure<void()>& changes, RefPtr<NSError>* error);

// Adds rows to the index, all in one transaction; false and `failure` when none was added.
bool addAssets(const std::vector<Asset>& assets, std::string* failure);

// Whether the file is a well-formed ISO base media file with an "ftyp" and a "moov" box at its
// top level.
bool isISOBaseMediaFile(const std::filesystem::path& path);

Ref<NSError> photosError(long long code, const std::string& description);

}  // namespace photos::detail
