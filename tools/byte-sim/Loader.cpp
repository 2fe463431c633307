#include "Loader.h"

#include <dlfcn.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <tuple>

#include "device/Device.h"

namespace bytesim {

namespace {

// The temporary device folder of this run; empty when there is none (yet, or any more).
std::mutex temporaryFolderLock;
std::filesystem::path temporaryFolder;  // guarded by temporaryFolderLock

std::filesystem::path makeTemporaryFolder() {
  std::lock_guard<std::mutex> lock(temporaryFolderLock);
  std::string pattern =
      (std::filesystem::temp_directory_path() / "byte-sim-device-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary device folder");
  temporaryFolder = pattern;
  return temporaryFolder;
}

sigset_t stopSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  return signals;
}

}  // namespace

void watchStopSignals() {
  const sigset_t signals = stopSignals();
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);  // inherited by every thread started later
  std::thread([signals] {
    int signal = 0;
    if (sigwait(&signals, &signal) != 0) return;
    removeTemporaryDevice();
    _exit(128 + signal);
  }).detach();
}

void removeTemporaryDevice() {
  std::lock_guard<std::mutex> lock(temporaryFolderLock);
  if (temporaryFolder.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(temporaryFolder, ignored);
  temporaryFolder.clear();
}

std::string openDevice(const Options& options) {
  std::filesystem::path folder;
  folder =
      options.deviceFolder ? std::filesystem::path(*options.deviceFolder) : makeTemporaryFolder();
  device::Device& device = device::Device::open(folder);
  device.update([&](device::Settings& s) {
    if (options.systemVersion) s.systemVersion = *options.systemVersion;
    if (options.appearance) s.appearance = *options.appearance;
    if (options.photoPermission) s.photoAuthorization = *options.photoPermission;
    if (options.photoPrompt) s.photoPromptAnswer = *options.photoPrompt;
    if (options.urlSchemes) s.urlSchemes = *options.urlSchemes;
    if (options.screenSize) std::tie(s.screenWidth, s.screenHeight) = *options.screenSize;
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
