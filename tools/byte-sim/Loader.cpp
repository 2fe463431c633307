#include "Loader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

#include "device/Device.h"

namespace bytesim {

std::string openDevice(const Options& options) {
  std::filesystem::path folder;
  if (options.deviceFolder) {
    folder = *options.deviceFolder;
  } else {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "byte-sim-device-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary device folder");
    folder = pattern;
  }
  device::Device& device = device::Device::open(folder);
  device.update([&](device::Settings& s) {
    if (options.systemVersion) s.systemVersion = *options.systemVersion;
    if (options.appearance) s.appearance = *options.appearance;
    if (options.photoPermission) s.photoAuthorization = *options.photoPermission;
    if (options.photoPrompt) s.photoPromptAnswer = *options.photoPrompt;
    if (options.urlSchemes) s.urlSchemes = *options.urlSchemes;
  });
  return device.folder().string();
}

std::string defaultTweakPath() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return (self.parent_path().parent_path() / "lib" / "libVextorAppDylib.so").string();
}

void loadTweak(const Options& options) {
  const std::string path = options.tweakPath ? *options.tweakPath : defaultTweakPath();
  if (!dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL))
    throw std::runtime_error(std::string("cannot load the tweak: ") + dlerror());
}

}  // namespace bytesim
