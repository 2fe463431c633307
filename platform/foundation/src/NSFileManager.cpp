#include "foundation/NSFileManager.h"

#include <cstring>
#include <filesystem>

#include "device/Device.h"
#include "foundation/NSError.h"

OBJC_DEFINE_CLASS(NSFileManager, "NSFileManager", NSObject)

namespace fs = std::filesystem;

Ref<NSFileManager> NSFileManager::defaultManager() {
  static NSFileManager* const shared = make<NSFileManager>().leak();  // lives for the process
  return Ref<NSFileManager>(*shared);
}

std::vector<Ref<NSURL>> NSFileManager::URLsForDirectory(NSSearchPathDirectory directory,
                                                        NSSearchPathDomainMask domains) const {
  if (directory != NSDocumentDirectory || !(domains & NSUserDomainMask)) return {};
  return {NSURL::fileURLWithPath(device::Device::current().documentsPath().string())};
}

bool NSFileManager::fileExistsAtPath(const std::string& path) const {
  std::error_code ignored;
  return !path.empty() && fs::exists(path, ignored);
}

bool NSFileManager::removeItemAtURL(const NSURL* url, RefPtr<NSError>* error) const {
  const auto fail = [&](long long code, const std::string& description) {
    if (error) *error = NSError::errorWithDomain(NSCocoaErrorDomain, code, description);
    return false;
  };
  if (!url || !url->isFileURL())
    return fail(NSFeatureUnsupportedError, "Only file URLs name items that can be removed.");
  const fs::path path = url->path();
  std::error_code status;
  if (fs::symlink_status(path, status).type() == fs::file_type::not_found)
    return fail(NSFileNoSuchFileError,
                "\u201c" + path.filename().string() + "\u201d couldn\u2019t be removed.");
  fs::remove_all(path, status);
  if (status) return fail(NSFileWriteUnknownError, status.message());
  return true;
}
