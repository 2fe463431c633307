/*
 * Keeps a simulated device's settings in memory and mirrors them in an XML property list in the
 * device's folder. Opening a device builds its folder tree, then either decodes an existing
 * settings file or writes one from the defaults, and finally installs the device as the
 * process-wide current one. From then on reads copy the settings under a mutex, while updates
 * change them and rewrite the whole file under that same mutex. The enum text forms at the end
 * serve encoding and decoding alike, so whatever is written reads back.
 */
#include "device/Device.h"

#include <plist/plist.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <stdexcept>

namespace device {

namespace {

constexpr const char* kSettingsFile = "Device.plist";

// Never destroyed: queues still running at exit (the photo library's, a session's delegate queue)
// use the device.
std::unique_ptr<Device>& currentDevice() {
  static auto* device = new std::unique_ptr<Device>;
  return *device;
}

using PlistPtr = std::unique_ptr<std::remove_pointer_t<plist_t>, decltype(&plist_free)>;

// The caller owns the returned array until it hands it to a dictionary; the array in turn owns the
// string nodes appended to it.
plist_t stringList(const std::vector<std::string>& items) {
  plist_t array = plist_new_array();
  for (const std::string& item : items)
    plist_array_append_item(array, plist_new_string(item.c_str()));
  return array;
}

// A missing key and a value of another type both give the fallback, so an incomplete file still
// loads. The node is borrowed from the dictionary.
std::string readString(plist_t dict, const char* key, const std::string& fallback) {
  plist_t node = plist_dict_get_item(dict, key);
  if (!node || plist_get_node_type(node) != PLIST_STRING) return fallback;
  char* value = nullptr;
  plist_get_string_val(node, &value);
  std::string result = value ? value : fallback;
  // libplist hands out an allocated copy of the string, which the caller has to free.
  std::free(value);
  return result;
}

double readReal(plist_t dict, const char* key, double fallback) {
  plist_t node = plist_dict_get_item(dict, key);
  // Only a real node counts: <real>320</real> gives 320, while <integer>320</integer> gives the
  // fallback.
  if (!node || plist_get_node_type(node) != PLIST_REAL) return fallback;
  double value = fallback;
  plist_get_real_val(node, &value);
  return value;
}

std::vector<std::string> readStringList(plist_t dict, const char* key,
                                        const std::vector<std::string>& fallback) {
  plist_t node = plist_dict_get_item(dict, key);
  // The fallback stands in for a missing or mistyped list only. An empty array in the file yields
  // an empty list, so a device can be set up with no fonts at all.
  if (!node || plist_get_node_type(node) != PLIST_ARRAY) return fallback;
  std::vector<std::string> result;
  for (uint32_t i = 0; i < plist_array_get_size(node); ++i) {
    plist_t item = plist_array_get_item(node, i);
    // Items that are not strings are dropped one by one; the rest keep their order.
    if (plist_get_node_type(item) != PLIST_STRING) continue;
    char* value = nullptr;
    plist_get_string_val(item, &value);
    if (value) result.emplace_back(value);
    std::free(value);
  }
  return result;
}

// The keys here must match those in decode(): a key that differs would read back as its default
// without any error.
std::string encode(const Settings& s) {
  PlistPtr dict(plist_new_dict(), &plist_free);
  plist_dict_set_item(dict.get(), "systemVersion", plist_new_string(s.systemVersion.c_str()));
  plist_dict_set_item(dict.get(), "appearance", plist_new_string(toString(s.appearance).c_str()));
  plist_dict_set_item(dict.get(), "urlSchemes", stringList(s.urlSchemes));
  plist_dict_set_item(dict.get(), "photoAuthorization",
                      plist_new_string(toString(s.photoAuthorization).c_str()));
  plist_dict_set_item(dict.get(), "photoPromptAnswer",
                      plist_new_string(toString(s.photoPromptAnswer).c_str()));
  plist_dict_set_item(dict.get(), "fonts", stringList(s.fonts));
  plist_dict_set_item(dict.get(), "bundleIdentifier", plist_new_string(s.bundleIdentifier.c_str()));
  plist_dict_set_item(dict.get(), "screenWidth", plist_new_real(s.screenWidth));
  plist_dict_set_item(dict.get(), "screenHeight", plist_new_real(s.screenHeight));
  char* xml = nullptr;
  uint32_t length = 0;
  plist_to_xml(dict.get(), &xml, &length);
  // Copies by length before the library's buffer is released.
  std::string text(xml, length);
  plist_to_xml_free(xml);
  return text;
}

Settings decode(const std::string& text, const std::filesystem::path& file) {
  plist_t root = nullptr;
  plist_from_xml(text.data(), static_cast<uint32_t>(text.size()), &root);
  // Frees the tree on every way out, including when a parse function below throws on an unknown
  // word. A null root is left alone by unique_ptr.
  PlistPtr owner(root, &plist_free);
  if (!root || plist_get_node_type(root) != PLIST_DICT)
    throw std::runtime_error("device settings are not a property list dictionary: " +
                             file.string());
  Settings defaults, s;
  s.systemVersion = readString(root, "systemVersion", defaults.systemVersion);
  s.appearance = parseAppearance(readString(root, "appearance", toString(defaults.appearance)));
  s.urlSchemes = readStringList(root, "urlSchemes", defaults.urlSchemes);
  s.photoAuthorization = parsePhotoAuthorization(
      readString(root, "photoAuthorization", toString(defaults.photoAuthorization)));
  s.photoPromptAnswer = parsePromptAnswer(
      readString(root, "photoPromptAnswer", toString(defaults.photoPromptAnswer)));
  s.fonts = readStringList(root, "fonts", defaults.fonts);
  s.bundleIdentifier = readString(root, "bundleIdentifier", defaults.bundleIdentifier);
  s.screenWidth = readReal(root, "screenWidth", defaults.screenWidth);
  s.screenHeight = readReal(root, "screenHeight", defaults.screenHeight);
  return s;
}

// Write-then-rename, so that a crash mid-write leaves the previous file whole.
void writeAtomically(const std::filesystem::path& file, const std::string& contents) {
  // The temporary file sits beside the target, so the rename stays within one directory and
  // replaces the old file in one step.
  const std::filesystem::path temporary = file.string() + ".writing";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << contents;
    // Flushing brings a failed write to light here, before the rename could replace the good file.
    // The enclosing block then closes the stream ahead of the rename.
    if (!out.flush()) throw std::runtime_error("cannot write " + temporary.string());
  }
  std::filesystem::rename(temporary, file);
}

// Parts that cannot be read stay 0 and anything after the minor number is ignored: "14" gives {14,
// 0} and "14.2.1" gives {14, 2}.
std::pair<int, int> versionParts(const std::string& version) {
  int major = 0, minor = 0;
  std::sscanf(version.c_str(), "%d.%d", &major, &minor);
  return {major, minor};
}

}  // namespace

struct Device::State {
  mutable std::mutex lock;
  Settings settings;  // guarded by lock
};

Device::Device(std::filesystem::path folder)
    : folder_(std::move(folder)), state_(std::make_unique<State>()) {}
// Defined here because destroying the unique_ptr needs the complete State, which the header only
// declares.
Device::~Device() = default;

Device& Device::open(const std::filesystem::path& folder) {
  // The constructor is private, so std::make_unique could not call it. The absolute path keeps the
  // folder valid if the working directory changes later.
  std::unique_ptr<Device> device(new Device(std::filesystem::absolute(folder)));
  for (const auto& path : {device->documentsPath(), device->preferencesPath(), device->tmpPath(),
                           device->bundlePath(), device->photosPath()})
    std::filesystem::create_directories(path);
  const std::filesystem::path file = device->folder_ / kSettingsFile;
  if (std::filesystem::exists(file)) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // No lock is needed yet, as no other thread can reach this device before it becomes current.
    device->state_->settings = decode(text.str(), file);
  } else {
    writeAtomically(file, encode(device->state_->settings));
  }
  // Comes last, so a throw above leaves the earlier device current. The assignment destroys that
  // earlier device, so references to it must not be used after this.
  currentDevice() = std::move(device);
  return *currentDevice();
}

Device& Device::current() {
  if (!currentDevice()) {
    std::fprintf(stderr, "no simulated device is open\n");
    std::abort();
  }
  return *currentDevice();
}

bool Device::isOpen() {
  return currentDevice() != nullptr;
}

// Returns a copy, so the caller holds one consistent set of values that later updates do not
// touch.
Settings Device::settings() const {
  std::lock_guard guard(state_->lock);
  return state_->settings;
}

// The lock is held through both the change and the write, which keeps the file in step with memory
// when threads update at once. It is not recursive: `change` must work on its argument and not
// call settings() or update() on this device.
void Device::update(const std::function<void(Settings&)>& change) {
  std::lock_guard guard(state_->lock);
  change(state_->settings);
  writeAtomically(folder_ / kSettingsFile, encode(state_->settings));
}

bool Device::systemVersionAtLeast(int major, int minor) const {
  auto [have, haveMinor] = versionParts(settings().systemVersion);
  // Majors are compared as numbers and decide alone when they differ: 9.3 against 10.0 is false
  // because 9 > 10 is false, whatever the minors. With equal majors, 14.0 against 14.1 compares 0
  // >= 1, also false.
  return have != major ? have > major : haveMinor >= minor;
}

std::string toString(Appearance value) {
  return value == Appearance::dark ? "dark" : "light";
}

std::string toString(PhotoAuthorization value) {
  switch (value) {
    case PhotoAuthorization::notDetermined:
      return "notDetermined";
    case PhotoAuthorization::restricted:
      return "restricted";
    case PhotoAuthorization::denied:
      return "denied";
    case PhotoAuthorization::authorized:
      return "authorized";
  }
  // Reached only by a value outside the four enumerators, such as one cast from an integer.
  return "notDetermined";
}

std::string toString(PromptAnswer value) {
  return value == PromptAnswer::deny ? "deny" : "allow";
}

Appearance parseAppearance(const std::string& text) {
  if (text == "light") return Appearance::light;
  if (text == "dark") return Appearance::dark;
  throw std::invalid_argument("appearance must be light or dark, not \"" + text + "\"");
}

// Searches by toString(), so the spellings live in one place; a new enumerator has to be added to
// this list as well as to that switch. Matching is exact, so "Denied" throws.
PhotoAuthorization parsePhotoAuthorization(const std::string& text) {
  for (auto value : {PhotoAuthorization::notDetermined, PhotoAuthorization::restricted,
                     PhotoAuthorization::denied, PhotoAuthorization::authorized})
    if (text == toString(value)) return value;
  throw std::invalid_argument(
      "photo permission must be notDetermined, restricted, denied or authorized, not \"" + text +
      "\"");
}

PromptAnswer parsePromptAnswer(const std::string& text) {
  if (text == "allow") return PromptAnswer::allow;
  if (text == "deny") return PromptAnswer::deny;
  throw std::invalid_argument("prompt answer must be allow or deny, not \"" + text + "\"");
}

}  // namespace device
