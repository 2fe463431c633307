#include "photos/PHAssetChangeRequest.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <ctime>
#include <fstream>
#include <random>

#include "PhotosInternals.h"
#include "device/Device.h"
#include "foundation/NSURL.h"
#include "uikit/UIImage.h"

OBJC_DEFINE_CLASS(PHAssetChangeRequest, "PHAssetChangeRequest", NSObject)

namespace {

// The platform's code for a change that could not be carried out.
constexpr long long kPhotosErrorInvalid = -1;

// The requests of the change block running on this thread; null outside one.
struct Change {
  std::vector<Ref<PHAssetChangeRequest>> requests;
};
thread_local Change* currentChange = nullptr;

RefPtr<PHAssetChangeRequest> addRequest(PHAssetChangeRequest::Kind kind, std::string sourcePath) {
  if (!currentChange) return nullptr;
  Ref<PHAssetChangeRequest> request = make<PHAssetChangeRequest>(kind, std::move(sourcePath));
  currentChange->requests.push_back(request);
  return request;
}

bool isReadableFile(const std::string& path) {
  std::error_code ignored;
  return !path.empty() && std::filesystem::is_regular_file(path, ignored) &&
         std::ifstream(path).is_open();
}

bool isUsableResource(const PHAssetChangeRequest& request) {
  if (request.kind() == PHAssetChangeRequest::Kind::video)
    return !request.sourcePath().empty() &&
           photos::detail::isISOBaseMediaFile(request.sourcePath());
  return isReadableFile(request.sourcePath());
}

// "<UUID>/L0/001", the shape of the platform's local identifiers.
std::string newLocalIdentifier() {
  thread_local std::mt19937_64 random{std::random_device{}()};
  const uint64_t high = random();
  const uint64_t low = random();
  char text[64];
  std::snprintf(text, sizeof text, "%08X-%04X-4%03X-%04X-%012llX/L0/001",
                static_cast<unsigned>(high >> 32), static_cast<unsigned>((high >> 16) & 0xFFFF),
                static_cast<unsigned>(high & 0x0FFF),
                static_cast<unsigned>(0x8000 | ((low >> 48) & 0x3FFF)),
                static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFull));
  return text;
}

std::string lowercaseExtension(const std::string& path) {
  std::string extension = std::filesystem::path(path).extension().string();
  if (!extension.empty()) extension.erase(0, 1);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return extension;
}

// The extension the asset's file gets in the library folder.
std::string assetExtension(const PHAssetChangeRequest& request) {
  const std::string extension = lowercaseExtension(request.sourcePath());
  if (request.kind() == PHAssetChangeRequest::Kind::video)
    return extension == "mov" || extension == "m4v" ? extension : "mp4";
  return extension.empty() ? "png" : extension;
}

std::string iso8601(double secondsSince1970) {
  const std::time_t seconds = static_cast<std::time_t>(std::floor(secondsSince1970));
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

void removeAll(const std::vector<std::filesystem::path>& files) {
  std::error_code ignored;
  for (const auto& file : files) std::filesystem::remove(file, ignored);
}

}  // namespace

PHAssetChangeRequest::PHAssetChangeRequest(Kind kind, std::string sourcePath)
    : kind_(kind), sourcePath_(std::move(sourcePath)) {}

RefPtr<PHAssetChangeRequest> PHAssetChangeRequest::creationRequestForAssetFromVideoAtFileURL(
    NSURL* fileURL) {
  return addRequest(Kind::video, fileURL && fileURL->isFileURL() ? fileURL->path() : std::string());
}

RefPtr<PHAssetChangeRequest> PHAssetChangeRequest::creationRequestForAssetFromImage(
    UIImage* image) {
  return addRequest(Kind::image, image ? image->path().string() : std::string());
}

namespace photos::detail {

bool runChange(const Closure<void()>& changes, RefPtr<NSError>* error) {
  Change change;
  currentChange = &change;
  if (changes) changes();
  currentChange = nullptr;

  for (const Ref<PHAssetChangeRequest>& request : change.requests)
    if (!isUsableResource(*request)) {
      *error = photosError(PHPhotosErrorInvalidResource, {});
      return false;
    }

  const std::filesystem::path folder = device::Device::current().photosPath();
  std::error_code failure;
  std::filesystem::create_directories(folder, failure);
  std::vector<Asset> assets;
  std::vector<std::filesystem::path> copied;
  for (const Ref<PHAssetChangeRequest>& request : change.requests) {
    Asset asset;
    asset.id = newLocalIdentifier();
    asset.kind = request->kind() == PHAssetChangeRequest::Kind::video ? "video" : "image";
    asset.file = asset.id.substr(0, asset.id.find('/')) + "." + assetExtension(*request);
    const std::filesystem::path target = folder / asset.file;
    if (!std::filesystem::copy_file(request->sourcePath(), target, failure)) {
      removeAll(copied);
      *error = photosError(kPhotosErrorInvalid,
                           "The asset's file could not be copied: " + failure.message());
      return false;
    }
    copied.push_back(target);
    asset.size = static_cast<int64_t>(std::filesystem::file_size(target, failure));
    const RefPtr<NSDate> date =
        request->creationDate() ? request->creationDate() : RefPtr<NSDate>(NSDate::date());
    asset.created = iso8601(date->timeIntervalSince1970());
    assets.push_back(std::move(asset));
  }
  std::string indexFailure;
  if (!addAssets(assets, &indexFailure)) {
    removeAll(copied);
    *error = photosError(kPhotosErrorInvalid,
                         "The photo library's index could not be written: " + indexFailure);
    return false;
  }
  return true;
}

}  // namespace photos::detail
