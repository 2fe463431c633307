#pragma once
// Images from the app bundle's resources. An image knows its name, its file and, for a PNG file,
// its size; the pixels themselves are never decoded. Immutable; safe to share.

#include <filesystem>
#include <string>

#include "objc/NSObject.h"
#include "uikit/Geometry.h"

// The platform's values.
enum UIImageRenderingMode : long long {
  UIImageRenderingModeAutomatic = 0,
  UIImageRenderingModeAlwaysOriginal = 1,  // keeps its own colours
  UIImageRenderingModeAlwaysTemplate = 2,  // takes the tint colour
};

class UIImage : public NSObject {
  OBJC_CLASS_DECL
  // The image named `name` in the app bundle's resources folder (the device's bundle path): the
  // file of that name, or, for a name without extension, that name plus ".png". Null when there is
  // none, and for a name that would lead out of the bundle folder.
  static RefPtr<UIImage> imageNamed(const std::string& name);

  // A copy of the image drawn in `mode`.
  Ref<UIImage> imageWithRenderingMode(UIImageRenderingMode mode) const;

  const std::string& name() const { return name_; }
  const std::filesystem::path& path() const { return path_; }
  UIImageRenderingMode renderingMode() const { return renderingMode_; }
  // 2 or 3 for a name ending in "@2x" or "@3x", else 1.
  CGFloat scale() const { return scale_; }
  // In points (pixels over scale); zero when the file is not a PNG.
  CGSize size() const { return {pixelSize_.width / scale_, pixelSize_.height / scale_}; }

  UIImage(std::string name, std::filesystem::path path, CGSize pixelSize, CGFloat scale,
          UIImageRenderingMode mode)
      : name_(std::move(name)),
        path_(std::move(path)),
        pixelSize_(pixelSize),
        scale_(scale),
        renderingMode_(mode) {}

 private:
  std::string name_;
  std::filesystem::path path_;
  CGSize pixelSize_;
  CGFloat scale_;
  UIImageRenderingMode renderingMode_;
};
