#include "photos/PHPhotoLibrary.h"

#include "PhotosInternals.h"
#include "device/Device.h"

OBJC_DEFINE_CLASS(PHPhotoLibrary, "PHPhotoLibrary", NSObject)

namespace photos::detail {

DispatchQueue* libraryQueue() {
  static DispatchQueue* queue =
      dispatch_queue_create("com.apple.photos.library").leak();  // lives for the process
  return queue;
}

Ref<NSError> photosError(long long code, const std::string& description) {
  return NSError::errorWithDomain(PHPhotosErrorDomain, code, description);
}

}  // namespace photos::detail

namespace {

// Why a change may not be made with this permission; null when it may.
RefPtr<NSError> accessError(PHAuthorizationStatus status) {
  switch (status) {
    case PHAuthorizationStatusAuthorized:
    case PHAuthorizationStatusLimited:
      return nullptr;
    case PHAuthorizationStatusRestricted:
      return photos::detail::photosError(PHPhotosErrorAccessRestricted,
                                         "Access to the photo library is restricted.");
    default:
      return photos::detail::photosError(PHPhotosErrorAccessUserDenied,
                                         "The user has not allowed access to the photo library.");
  }
}

}  // namespace

PHAuthorizationStatus PHPhotoLibrary::authorizationStatus() {
  return static_cast<PHAuthorizationStatus>(
      static_cast<int>(device::Device::current().settings().photoAuthorization));
}

void PHPhotoLibrary::requestAuthorization(Closure<void(PHAuthorizationStatus status)> handler) {
  photos::detail::whenAuthorizationDecided(
      [handler = std::move(handler)](PHAuthorizationStatus status) {
        if (handler) handler(status);
      });
}

Ref<PHPhotoLibrary> PHPhotoLibrary::sharedPhotoLibrary() {
  static PHPhotoLibrary* shared = make<PHPhotoLibrary>().leak();  // lives for the process
  return Ref<PHPhotoLibrary>(*shared);
}

void PHPhotoLibrary::performChanges(Closure<void()> changes,
                                    Closure<void(bool success, NSError* error)> completionHandler) {
  photos::detail::whenAuthorizationDecided(
      [changes = std::move(changes),
       completion = std::move(completionHandler)](PHAuthorizationStatus status) {
        RefPtr<NSError> error = accessError(status);
        const bool saved = !error && photos::detail::runChange(changes, &error);
        if (completion) completion(saved, error.get());
      });
}
