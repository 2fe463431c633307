#pragma once
// Requests to create assets, made inside a change block of PHPhotoLibrary::performChanges. The
// library checks and saves them once the block has returned.
//
// Threading: only inside a change block, on the library's queue.

#include "foundation/NSDate.h"
#include "objc/NSObject.h"

class NSURL;
class UIImage;

class PHAssetChangeRequest : public NSObject {
  OBJC_CLASS_DECL
  // A video asset from a file; the change fails (PHPhotosErrorInvalidResource) unless the file is a
  // readable ISO base media file (an "ftyp" and a "moov" box among its top-level boxes). Null
  // outside a change block.
  static RefPtr<PHAssetChangeRequest> creationRequestForAssetFromVideoAtFileURL(NSURL* fileURL);
  // An image asset from the image's file. Null outside a change block.
  static RefPtr<PHAssetChangeRequest> creationRequestForAssetFromImage(UIImage* image);

  // When the asset was made; the time of saving when not set.
  RefPtr<NSDate> creationDate() const { return creationDate_; }
  void setCreationDate(NSDate* date) { creationDate_ = date; }

  enum class Kind { video, image };
  Kind kind() const { return kind_; }
  const std::string& sourcePath() const { return sourcePath_; }

  // Made by the creation functions.
  PHAssetChangeRequest(Kind kind, std::string sourcePath);

 private:
  Kind kind_;
  std::string sourcePath_;  // empty when the resource is not a local file
  RefPtr<NSDate> creationDate_;
};
