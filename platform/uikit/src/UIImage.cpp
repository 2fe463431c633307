/*
 * Turns an image name into a UIImage by finding a file in the app bundle. The name is checked,
 * joined to the bundle path and tried as written, then with ".png" if it has no extension. The
 * size comes from the PNG header and the scale from the file name, so no pixels are decoded here.
 */
#include "uikit/UIImage.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <system_error>

#include "device/Device.h"

OBJC_DEFINE_CLASS(UIImage, "UIImage", NSObject)

namespace {

// Width and height from a PNG file's header: the signature, then the IHDR chunk first.
CGSize pngPixelSize(const std::filesystem::path& file) {
  static constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P',  'N',  'G',
                                                              '\r', '\n', 0x1A, '\n'};
  std::array<unsigned char, 24> header{};
  std::ifstream in(file, std::ios::binary);
  // A file shorter than 24 bytes fails the read and gets a zero size; the image itself is still
  // made.
  if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) return {};
  if (!std::equal(kSignature.begin(), kSignature.end(), header.begin())) return {};
  if (std::string(header.begin() + 12, header.begin() + 16) != "IHDR") return {};
  // PNG integers are stored high byte first: 00 00 01 2C reads as 1 * 256 + 44 = 300.
  auto bigEndian = [&](size_t at) {
    return uint32_t{header[at]} << 24 | uint32_t{header[at + 1]} << 16 |
           uint32_t{header[at + 2]} << 8 | uint32_t{header[at + 3]};
  };
  return {static_cast<CGFloat>(bigEndian(16)), static_cast<CGFloat>(bigEndian(20))};
}

CGFloat scaleOf(const std::filesystem::path& file) {
  const std::string stem = file.stem().string();
  if (stem.ends_with("@3x")) return 3;
  if (stem.ends_with("@2x")) return 2;
  return 1;
}

// A name is looked up inside the bundle folder only: no absolute path, no "..".
bool staysInBundle(const std::filesystem::path& name) {
  if (name.empty() || name.has_root_path()) return false;
  // Whole path components are compared: "a/../b" is refused, "a..b" is not.
  for (const auto& part : name)
    if (part == "..") return false;
  return true;
}

}  // namespace

RefPtr<UIImage> UIImage::imageNamed(const std::string& name) {
  const std::filesystem::path relative(name);
  if (!staysInBundle(relative)) return nullptr;
  const std::filesystem::path bundle = device::Device::current().bundlePath();
  std::filesystem::path file = bundle / relative;
  std::error_code error;
  // The error_code overload makes a missing file answer false instead of throwing.
  if (!std::filesystem::is_regular_file(file, error) && !relative.has_extension()) file += ".png";
  if (!std::filesystem::is_regular_file(file, error)) return nullptr;
  return make<UIImage>(name, file, pngPixelSize(file), scaleOf(file),
                       UIImageRenderingModeAutomatic);
}

Ref<UIImage> UIImage::imageWithRenderingMode(UIImageRenderingMode mode) const {
  return make<UIImage>(name_, path_, pixelSize_, scale_, mode);
}
