#pragma once
// The simulated device: one folder holds one device. A fresh folder is a fresh install.
//
//   <folder>/Device.plist              the device's settings (below), an XML property list
//   <folder>/Container/Documents       the app's sandbox
//   <folder>/Container/Library/Preferences
//   <folder>/Container/tmp
//   <folder>/Bundle                    the app bundle's resources
//   <folder>/Photos                    the photo library: asset files and its index
//
// Threading: settings may be read and updated from any thread (the photo library's queue reads the
// permission); each access takes the device's lock.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace device {

enum class Appearance { light, dark };

// The photo permission, with the platform's values.
enum class PhotoAuthorization : int {
  notDetermined = 0,
  restricted = 1,
  denied = 2,
  authorized = 3
};

// What the simulated user answers when the system asks for the photo permission.
enum class PromptAnswer { allow, deny };

struct Settings {
  std::string systemVersion = "14.0";
  Appearance appearance = Appearance::light;
  // URL schemes some installed app handles: what canOpenURL: answers YES for.
  std::vector<std::string> urlSchemes = {"http", "https"};
  PhotoAuthorization photoAuthorization = PhotoAuthorization::notDetermined;
  PromptAnswer photoPromptAnswer = PromptAnswer::allow;
  // Fonts the system has. Bundled font files of apps are not among them.
  std::vector<std::string> fonts = {
      "HelveticaNeue", "HelveticaNeue-Medium", "HelveticaNeue-Bold", "Helvetica", "Arial",
      "Courier"};
  std::string bundleIdentifier = "co.byte.Byte";
  // The phone's screen in points; the key window fills it.
  double screenWidth = 375;
  double screenHeight = 667;
};

class Device {
 public:
  // Opens the device in `folder`, creating the folder, its layout and its settings file when
  // missing. Becomes the current device. Throws std::runtime_error when the folder cannot be made
  // or its settings file cannot be read.
  static Device& open(const std::filesystem::path& folder);
  // The device last opened; aborts when none is (a programming error).
  static Device& current();
  static bool isOpen();

  const std::filesystem::path& folder() const { return folder_; }
  std::filesystem::path containerPath() const { return folder_ / "Container"; }
  std::filesystem::path documentsPath() const { return containerPath() / "Documents"; }
  std::filesystem::path preferencesPath() const {
    return containerPath() / "Library" / "Preferences";
  }
  std::filesystem::path tmpPath() const { return containerPath() / "tmp"; }
  std::filesystem::path bundlePath() const { return folder_ / "Bundle"; }
  std::filesystem::path photosPath() const { return folder_ / "Photos"; }

  Settings settings() const;
  // Changes the settings and stores them in the device's settings file.
  void update(const std::function<void(Settings&)>& change);

  // Whether the system version is `major.minor` or later ("9.3" is before "10.0").
  bool systemVersionAtLeast(int major, int minor = 0) const;

  ~Device();

 private:
  explicit Device(std::filesystem::path folder);
  struct State;
  std::filesystem::path folder_;
  std::unique_ptr<State> state_;
};

// Text forms used by the settings file and the command line: "light", "dark"; "notDetermined",
// "restricted", "denied", "authorized"; "allow", "deny". parse* throw std::invalid_argument.
std::string toString(Appearance value);
std::string toString(PhotoAuthorization value);
std::string toString(PromptAnswer value);
Appearance parseAppearance(const std::string& text);
PhotoAuthorization parsePhotoAuthorization(const std::string& text);
PromptAnswer parsePromptAnswer(const std::string& text);

}  // namespace device
