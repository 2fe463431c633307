#include "foundation/NSUserDefaults.h"

#include <fcntl.h>
#include <plist/plist.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <unordered_map>
#include <variant>

#include "AtomicFile.h"
#include "PlistLimits.h"
#include "device/Device.h"
#include "foundation/NSLog.h"

OBJC_DEFINE_CLASS(NSUserDefaults, "NSUserDefaults", NSObject)

namespace {

namespace fs = std::filesystem;

using PlistPtr = std::unique_ptr<std::remove_pointer_t<plist_t>, decltype(&plist_free)>;

// A value as the readers see it; `std::monostate` stands for a kind they do not read.
using Value = std::variant<std::monostate, bool, long long, double, std::string>;

struct KeyHash {
  using is_transparent = void;  // look up by string_view without making a string
  size_t operator()(std::string_view key) const { return std::hash<std::string_view>()(key); }
};
using Values = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;

// One published state of the values. Never changed once published.
struct Snapshot {
  uint64_t generation;  // unique in the process, across all defaults objects
  Values values;
};

std::atomic<uint64_t> gGenerations{0};

Value valueOf(plist_t node) {
  switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
      uint8_t value = 0;
      plist_get_bool_val(node, &value);
      return value != 0;
    }
    case PLIST_UINT: {  // the format's integers are signed 64-bit
      uint64_t value = 0;
      plist_get_uint_val(node, &value);
      return static_cast<long long>(value);
    }
    case PLIST_REAL: {
      double value = 0;
      plist_get_real_val(node, &value);
      return value;
    }
    case PLIST_STRING: {
      char* text = nullptr;
      plist_get_string_val(node, &text);
      std::string value = text ? text : "";
      std::free(text);
      return value;
    }
    default:
      return std::monostate{};
  }
}

std::shared_ptr<const Snapshot> snapshotOf(plist_t document) {
  auto snapshot = std::make_shared<Snapshot>();
  snapshot->generation = ++gGenerations;
  plist_dict_iter iter = nullptr;
  plist_dict_new_iter(document, &iter);
  for (;;) {
    char* key = nullptr;
    plist_t node = nullptr;
    plist_dict_next_item(document, iter, &key, &node);
    if (!key) break;
    snapshot->values.emplace(key, valueOf(node));
    std::free(key);
  }
  std::free(iter);
  return snapshot;
}

// The file's bytes; nothing when there is no file. A file that cannot be read reads as empty.
std::optional<std::string> readFile(const fs::path& file) {
  std::error_code status;
  if (fs::symlink_status(file, status).type() == fs::file_type::not_found) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  std::stringstream contents;
  if (in) contents << in.rdbuf();
  return contents.str();
}

// Renames `file` to the first "<name>.corrupt-<n>" not yet taken, never replacing one.
std::optional<fs::path> moveAside(const fs::path& file) {
  for (int n = 1; n < 10000; ++n) {
    const fs::path aside = file.string() + ".corrupt-" + std::to_string(n);
    if (renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0)
      return aside;
    if (errno != EEXIST) return std::nullopt;
  }
  return std::nullopt;
}

// The values stored in `file`: an empty dictionary when there is no file yet, or when the file is
// not a property-list dictionary the defaults can hold (it is then moved aside). The temporary
// files of writes cut short are removed first.
PlistPtr load(const fs::path& file) {
  foundation::detail::removeLeftoverTemporaries(file);
  const std::optional<std::string> contents = readFile(file);
  if (!contents) return PlistPtr(plist_new_dict(), &plist_free);
  // Checked before parsing: the parser recurses once per level, and the writer would too.
  const bool fits = foundation::detail::fitsWithin(*contents);
  plist_t root = nullptr;
  if (fits && !contents->empty())
    plist_from_memory(contents->data(), static_cast<uint32_t>(contents->size()), &root);
  PlistPtr document(root, &plist_free);
  if (document && plist_get_node_type(document.get()) == PLIST_DICT) return document;

  const char* problem =
      fits ? "is not a readable property list" : "holds more than the defaults can hold";
  const std::optional<fs::path> aside = moveAside(file);
  if (aside)
    NSLog("NSUserDefaults: %s %s; moved it to %s and started with empty defaults",
          file.filename().c_str(), problem, aside->filename().c_str());
  else
    NSLog("NSUserDefaults: %s %s and could not be moved aside (%s); started with empty defaults",
          file.filename().c_str(), problem, std::strerror(errno));
  return PlistPtr(plist_new_dict(), &plist_free);
}

bool boolOf(const Value& value) {
  if (const bool* b = std::get_if<bool>(&value)) return *b;
  if (const long long* i = std::get_if<long long>(&value)) return *i != 0;
  if (const double* d = std::get_if<double>(&value)) return *d != 0.0;
  if (const std::string* s = std::get_if<std::string>(&value))
    return *s == "true" || *s == "YES" || *s == "1";
  return false;
}

long long integerOf(const Value& value) {
  if (const bool* b = std::get_if<bool>(&value)) return *b ? 1 : 0;
  if (const long long* i = std::get_if<long long>(&value)) return *i;
  if (const double* d = std::get_if<double>(&value)) return static_cast<long long>(*d);
  if (const std::string* s = std::get_if<std::string>(&value))
    return std::strtoll(s->c_str(), nullptr, 10);
  return 0;
}

std::optional<std::string> stringOf(const Value& value) {
  if (const std::string* s = std::get_if<std::string>(&value)) return *s;
  if (const bool* b = std::get_if<bool>(&value)) return *b ? "1" : "0";
  if (const long long* i = std::get_if<long long>(&value)) return std::to_string(*i);
  if (const double* d = std::get_if<double>(&value)) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, *d).ptr;
    return std::string(text, end);
  }
  return std::nullopt;
}

// The process's standard defaults: an owned reference, leaked on purpose so that threads still
// running at exit never see it destroyed.
std::atomic<NSUserDefaults*> gStandard{nullptr};
std::mutex gStandardLock;

// The file of the current device's app. A bundle identifier is one file name: a "/" in it would
// lead out of the Preferences folder, so it becomes "_".
fs::path standardFile() {
  const device::Device& device = device::Device::current();
  std::string name = device.settings().bundleIdentifier;
  for (char& c : name)
    if (c == '/' || c == '\0') c = '_';
  return device.preferencesPath() / (name + ".plist");
}

}  // namespace

struct NSUserDefaults::State {
  std::mutex lock;  // serialises changes and file writes; readers never take it
  PlistPtr document{nullptr, &plist_free};    // guarded by lock: every stored key, read or not
  std::shared_ptr<const Snapshot> published;  // guarded by lock
  std::atomic<uint64_t> generation{0};        // published->generation

  // The latest published values, as this thread keeps them.
  const Values& values() {
    thread_local std::shared_ptr<const Snapshot> cached;
    if (!cached || cached->generation != generation.load(std::memory_order_acquire)) {
      std::lock_guard guard(lock);
      cached = published;
    }
    return cached->values;
  }

  const Value* find(std::string_view key) {
    const Values& all = values();
    const auto it = all.find(key);
    return it == all.end() ? nullptr : &it->second;
  }

  // Applies `change` to the document, publishes the result and writes it to `file`.
  void change(const fs::path& file, const std::function<void(plist_t)>& apply) {
    int failure = 0;
    {
      std::lock_guard guard(lock);
      apply(document.get());
      publish();
      char* bytes = nullptr;
      uint32_t length = 0;
      plist_to_bin(document.get(), &bytes, &length);
      std::error_code ignored;
      fs::create_directories(file.parent_path(), ignored);
      if (!bytes || !foundation::detail::replaceAtomically(file, bytes, length, 0600))
        failure = errno ? errno : EIO;
      plist_to_bin_free(bytes);
    }
    // Logged outside the lock: a log observer may read the defaults.
    if (failure)
      NSLog("NSUserDefaults: could not write %s (%s); the change is kept in memory only",
            file.filename().c_str(), std::strerror(failure));
  }

  void publish() {
    published = snapshotOf(document.get());
    generation.store(published->generation, std::memory_order_release);
  }
};

NSUserDefaults::NSUserDefaults(fs::path file)
    : file_(std::move(file)), state_(std::make_unique<State>()) {
  state_->document = load(file_);
  state_->publish();
}

NSUserDefaults::~NSUserDefaults() = default;

Ref<NSUserDefaults> NSUserDefaults::standardUserDefaults() {
  NSUserDefaults* standard = gStandard.load(std::memory_order_acquire);
  if (!standard) {
    std::lock_guard guard(gStandardLock);
    standard = gStandard.load(std::memory_order_relaxed);
    if (!standard) {
      standard = make<NSUserDefaults>(standardFile()).leak();
      gStandard.store(standard, std::memory_order_release);
    }
  }
  return Ref<NSUserDefaults>(*standard);
}

void NSUserDefaults::resetStandardUserDefaultsForTesting() {
  std::lock_guard guard(gStandardLock);
  RefPtr<NSUserDefaults>::adopt(gStandard.exchange(nullptr));  // drops the process's reference
}

bool NSUserDefaults::boolForKey(std::string_view key) const {
  const Value* value = state_->find(key);
  return value && boolOf(*value);
}

long long NSUserDefaults::integerForKey(std::string_view key) const {
  const Value* value = state_->find(key);
  return value ? integerOf(*value) : 0;
}

std::optional<std::string> NSUserDefaults::stringForKey(std::string_view key) const {
  const Value* value = state_->find(key);
  return value ? stringOf(*value) : std::nullopt;
}

bool NSUserDefaults::hasObjectForKey(std::string_view key) const {
  return state_->find(key) != nullptr;
}

void NSUserDefaults::setBool(bool value, std::string_view key) {
  state_->change(file_, [&](plist_t dict) {
    plist_dict_set_item(dict, std::string(key).c_str(), plist_new_bool(value));
  });
}

void NSUserDefaults::setInteger(long long value, std::string_view key) {
  state_->change(file_, [&](plist_t dict) {
    plist_dict_set_item(dict, std::string(key).c_str(),
                        plist_new_uint(static_cast<uint64_t>(value)));
  });
}

void NSUserDefaults::setObject(const std::string& value, std::string_view key) {
  state_->change(file_, [&](plist_t dict) {
    plist_dict_set_item(dict, std::string(key).c_str(), plist_new_string(value.c_str()));
  });
}

void NSUserDefaults::removeObjectForKey(std::string_view key) {
  state_->change(file_,
                 [&](plist_t dict) { plist_dict_remove_item(dict, std::string(key).c_str()); });
}
