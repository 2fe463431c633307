#pragma once
// The device's photo library: the permission to use it and changes to it.
//
// The permission is the device's (device::Settings::photoAuthorization). Asking for it while it is
// not determined shows the platform's own prompt (photos/PermissionPrompt.h), which stays until
// the user answers it; the answer is stored on the device.
//
// Threading: every function may be called from any thread. Completions run on the library's own
// serial queue, never on the main queue.

#include <string>
#include <string_view>

#include "objc/Closure.h"
#include "objc/NSObject.h"
#include "photos/AssetIndex.h"
#include "photos/PermissionPrompt.h"

class NSError;

// The platform's values.
enum PHAuthorizationStatus : long long {
  PHAuthorizationStatusNotDetermined = 0,
  PHAuthorizationStatusRestricted = 1,
  PHAuthorizationStatusDenied = 2,
  PHAuthorizationStatusAuthorized = 3,
  PHAuthorizationStatusLimited = 4,
};

// Errors of the photo library. The domain is a constant, never destroyed: threads still running at
// exit build errors too.
inline constexpr std::string_view PHPhotosErrorDomain = "PHPhotosErrorDomain";
inline constexpr long long PHPhotosErrorInvalidResource = 3302;
inline constexpr long long PHPhotosErrorAccessRestricted = 3310;
inline constexpr long long PHPhotosErrorAccessUserDenied = 3311;

class PHPhotoLibrary : public NSObject {
  OBJC_CLASS_DECL
  static PHAuthorizationStatus authorizationStatus();
  // Returns at once. Once the user has decided, `handler` gets the status at once (on the library's
  // queue) and nothing is shown; while not determined the prompt is shown (if it is not already)
  // and `handler` gets the user's answer.
  static void requestAuthorization(Closure<void(PHAuthorizationStatus status)> handler);

  static Ref<PHPhotoLibrary> sharedPhotoLibrary();

  // Returns at once. On the library's queue: runs `changes`, in which PHAssetChangeRequest may
  // create assets, saves them all or none, then calls `completionHandler` with the outcome. Without
  // access nothing runs and the change fails (PHPhotosErrorAccessUserDenied or
  // PHPhotosErrorAccessRestricted); while not determined it waits for the prompt's answer.
  void performChanges(Closure<void()> changes,
                      Closure<void(bool success, NSError* error)> completionHandler);
};
