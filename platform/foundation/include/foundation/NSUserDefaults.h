#pragma once
// The user's defaults: the app's settings, stored as the device stores them, a binary property
// list at Library/Preferences/<bundle id>.plist in the app's container.
//
// Every change is written to the file at once by atomic replacement (a temporary file in the same
// folder, flushed to disk, then renamed over the old one), so a crash mid-write loses nothing and
// no `synchronize` is needed. Values of kinds this class does not read (arrays, dictionaries,
// dates, data) that others wrote are kept and written back unchanged. A file that cannot be read,
// or that holds more than the defaults can (containers nested more than 512 deep, or more than a
// million values once parsed), is moved aside as "<name>.corrupt-<n>" (never over an earlier one),
// one line is logged, and the app starts with empty defaults. Temporary files that writes cut short
// by a crash left in the folder are removed when the defaults load.
//
// Threading: every method may be called from any thread at once. Reads are served from memory
// without a lock: each thread keeps the latest published copy of the values and checks it with one
// atomic load. A change is seen by the changing thread at once and by other threads no later than
// their next synchronisation with it.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "objc/NSObject.h"

class NSUserDefaults : public NSObject {
  OBJC_CLASS_DECL
  // The app's defaults, one object per process, stored for the current device's app
  // (device::Device::current().settings().bundleIdentifier); the device must be open. Loaded from
  // the file on first use.
  static Ref<NSUserDefaults> standardUserDefaults();
  // Tests: forgets the process's defaults, so that the next standardUserDefaults() loads them
  // from the current device's file again. Call only while no other thread uses the defaults.
  static void resetStandardUserDefaultsForTesting();

  // NO for a missing key; YES for a true boolean, a nonzero number and the strings "true", "YES"
  // and "1"; NO for anything else.
  bool boolForKey(std::string_view key) const;
  void setBool(bool value, std::string_view key);
  // 0 for a missing key or a value of another kind; a boolean reads 0 or 1, a real number its
  // integral part, a string its leading decimal integer.
  long long integerForKey(std::string_view key) const;
  void setInteger(long long value, std::string_view key);
  // The string for the key; a number reads as its decimal text; nothing for a missing key or a
  // value of another kind.
  std::optional<std::string> stringForKey(std::string_view key) const;
  // Stores a string under the key (setObject:forKey: with a string).
  void setObject(const std::string& value, std::string_view key);
  // Whether the key holds a value of any kind (objectForKey: is not nil).
  bool hasObjectForKey(std::string_view key) const;
  void removeObjectForKey(std::string_view key);

  // The file the values are stored in.
  const std::filesystem::path& file() const { return file_; }

  // Defaults stored in `file`, loaded now. The app uses standardUserDefaults().
  explicit NSUserDefaults(std::filesystem::path file);
  ~NSUserDefaults() override;

 private:
  struct State;
  std::filesystem::path file_;
  std::unique_ptr<State> state_;
};
