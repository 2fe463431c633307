#include <gtest/gtest.h>
#include <plist/plist.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "TestSupport.h"
#include "foundation/NSLog.h"
#include "foundation/NSUserDefaults.h"

namespace {

namespace fs = std::filesystem;

using PlistPtr = std::unique_ptr<std::remove_pointer_t<plist_t>, decltype(&plist_free)>;

using testing_support::readFile;
using testing_support::writeFile;

std::string toBinary(plist_t dict) {
  char* bytes = nullptr;
  uint32_t length = 0;
  plist_to_bin(dict, &bytes, &length);
  std::string result(bytes, length);
  plist_to_bin_free(bytes);
  return result;
}

std::string toXml(plist_t node) {
  char* text = nullptr;
  uint32_t length = 0;
  plist_to_xml(node, &text, &length);
  std::string result(text, length);
  plist_to_xml_free(text);
  return result;
}

PlistPtr parse(const std::string& bytes) {
  plist_t root = nullptr;
  plist_from_memory(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
  return PlistPtr(root, &plist_free);
}

// Each test starts the app's defaults afresh on a fresh device.
class Defaults : public testing_support::DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    NSUserDefaults::resetStandardUserDefaultsForTesting();
    foundation::clearLoggedMessages();
  }
  void TearDown() override {
    NSUserDefaults::resetStandardUserDefaultsForTesting();
    DeviceTest::TearDown();
  }
  fs::path file() { return device().preferencesPath() / "co.byte.Byte.plist"; }
  // Stores `dict` as another writer of the app's preferences would, before the app reads them.
  void storeByOthers(plist_t dict) {
    writeFile(file(), toBinary(dict));
    plist_free(dict);
  }
  // The app as it starts again: its defaults read from the file.
  Ref<NSUserDefaults> reopen() {
    NSUserDefaults::resetStandardUserDefaultsForTesting();
    return NSUserDefaults::standardUserDefaults();
  }
  PlistPtr stored() { return parse(readFile(file())); }
};

TEST_F(Defaults, MissingKeyReadsNoZeroAndNothing) {
  const Ref<NSUserDefaults> defaults = NSUserDefaults::standardUserDefaults();
  EXPECT_FALSE(defaults->boolForKey("isFirstTimeUser"));
  EXPECT_EQ(defaults->integerForKey("isFirstTimeUser"), 0);
  EXPECT_EQ(defaults->stringForKey("isFirstTimeUser"), std::nullopt);
  EXPECT_FALSE(defaults->hasObjectForKey("isFirstTimeUser"));
  EXPECT_FALSE(fs::exists(file())) << "reading alone writes nothing";
}

TEST_F(Defaults, OneObjectPerProcessForTheDeviceApp) {
  configure([](device::Settings& s) { s.bundleIdentifier = "com.example.Other"; });
  const Ref<NSUserDefaults> defaults = NSUserDefaults::standardUserDefaults();
  EXPECT_EQ(defaults.get(), NSUserDefaults::standardUserDefaults().get());
  EXPECT_EQ(objc_getClass("NSUserDefaults"), NSUserDefaults::class_());
  defaults->setBool(true, "saveVideos");
  EXPECT_TRUE(fs::exists(device().preferencesPath() / "com.example.Other.plist"));
}

TEST_F(Defaults, BundleIdentifierWithASlashStaysInThePreferencesFolder) {
  configure([](device::Settings& s) { s.bundleIdentifier = "../escape"; });
  NSUserDefaults::standardUserDefaults()->setBool(true, "saveVideos");
  EXPECT_EQ(NSUserDefaults::standardUserDefaults()->file().parent_path(),
            device().preferencesPath());
  EXPECT_FALSE(fs::exists(device().preferencesPath().parent_path() / "escape.plist"));
}

struct BoolCase {
  const char* name;
  plist_t (*make)();
  bool expected;
};
void PrintTo(const BoolCase& c, std::ostream* out) {
  *out << c.name;
}

class DefaultsBoolTable : public Defaults, public ::testing::WithParamInterface<BoolCase> {};

TEST_P(DefaultsBoolTable, ReadsAsThePlatformDoes) {
  plist_t dict = plist_new_dict();
  plist_dict_set_item(dict, "key", GetParam().make());
  storeByOthers(dict);
  EXPECT_EQ(reopen()->boolForKey("key"), GetParam().expected);
  EXPECT_TRUE(NSUserDefaults::standardUserDefaults()->hasObjectForKey("key"));
}

INSTANTIATE_TEST_SUITE_P(
    StoredValues, DefaultsBoolTable,
    ::testing::Values(BoolCase{"true", [] { return plist_new_bool(1); }, true},
                      BoolCase{"false", [] { return plist_new_bool(0); }, false},
                      BoolCase{"integer1", [] { return plist_new_uint(1); }, true},
                      BoolCase{"integer0", [] { return plist_new_uint(0); }, false},
                      BoolCase{"integerMinus3",
                               [] { return plist_new_uint(static_cast<uint64_t>(-3)); }, true},
                      BoolCase{"real1", [] { return plist_new_real(1.0); }, true},
                      BoolCase{"realHalf", [] { return plist_new_real(0.5); }, true},
                      BoolCase{"real0", [] { return plist_new_real(0.0); }, false},
                      BoolCase{"stringTrue", [] { return plist_new_string("true"); }, true},
                      BoolCase{"stringYES", [] { return plist_new_string("YES"); }, true},
                      BoolCase{"string1", [] { return plist_new_string("1"); }, true},
                      BoolCase{"stringNO", [] { return plist_new_string("NO"); }, false},
                      BoolCase{"stringFalse", [] { return plist_new_string("false"); }, false},
                      BoolCase{"stringEmpty", [] { return plist_new_string(""); }, false},
                      BoolCase{"array", [] { return plist_new_array(); }, false},
                      BoolCase{"date", [] { return plist_new_date(100, 0); }, false}));

TEST_F(Defaults, ChangesPersistAcrossARestartAsABinaryPropertyList) {
  {
    const Ref<NSUserDefaults> defaults = NSUserDefaults::standardUserDefaults();
    defaults->setBool(true, "saveVideos");
    defaults->setBool(false, "autoLikeValue");
    defaults->setInteger(-42, "launches");
    defaults->setObject("v1.1", "version");
    defaults->setBool(true, "gone");
    defaults->removeObjectForKey("gone");
    EXPECT_TRUE(defaults->boolForKey("saveVideos"))
        << "the changing thread sees its change at once";
  }
  EXPECT_EQ(readFile(file()).substr(0, 8), "bplist00");

  const Ref<NSUserDefaults> defaults = reopen();
  EXPECT_TRUE(defaults->boolForKey("saveVideos"));
  EXPECT_FALSE(defaults->boolForKey("autoLikeValue"));
  EXPECT_TRUE(defaults->hasObjectForKey("autoLikeValue"));
  EXPECT_EQ(defaults->integerForKey("launches"), -42);
  EXPECT_EQ(defaults->stringForKey("version"), "v1.1");
  EXPECT_EQ(defaults->stringForKey("launches"), "-42");
  EXPECT_FALSE(defaults->hasObjectForKey("gone"));

  const PlistPtr root = stored();
  ASSERT_TRUE(root);
  plist_t saveVideos = plist_dict_get_item(root.get(), "saveVideos");
  ASSERT_TRUE(saveVideos);
  EXPECT_EQ(plist_get_node_type(saveVideos), PLIST_BOOLEAN)
      << "a bool is stored as the platform stores it";
}

TEST_F(Defaults, KeysOfOtherKindsSurviveAChange) {
  plist_t dict = plist_new_dict();
  plist_t list = plist_new_array();
  plist_array_append_item(list, plist_new_string("a"));
  plist_array_append_item(list, plist_new_uint(7));
  plist_t nested = plist_new_dict();
  plist_dict_set_item(nested, "inner", plist_new_real(2.5));
  plist_dict_set_item(dict, "list", list);
  plist_dict_set_item(dict, "nested", nested);
  plist_dict_set_item(dict, "when", plist_new_date(123456, 789));
  plist_dict_set_item(dict, "blob", plist_new_data("\x00\x01\x02", 3));
  const std::string before = toXml(dict);
  storeByOthers(dict);

  const Ref<NSUserDefaults> defaults = NSUserDefaults::standardUserDefaults();
  EXPECT_TRUE(defaults->hasObjectForKey("list"));
  EXPECT_EQ(defaults->stringForKey("list"), std::nullopt);
  defaults->setBool(true, "saveVideos");

  const PlistPtr root = stored();
  ASSERT_TRUE(root);
  plist_dict_remove_item(root.get(), "saveVideos");
  EXPECT_EQ(toXml(root.get()), before);
}

TEST_F(Defaults, CorruptFileIsMovedAsideNeverOverAnEarlierOne) {
  writeFile(file(), "bplist00 but truncated");
  const fs::path earlier = file().string() + ".corrupt-1";
  writeFile(earlier, "kept from an earlier start");

  const Ref<NSUserDefaults> defaults = NSUserDefaults::standardUserDefaults();
  EXPECT_FALSE(defaults->boolForKey("saveVideos"));
  EXPECT_FALSE(fs::exists(file()));
  EXPECT_EQ(readFile(earlier), "kept from an earlier start");
  EXPECT_EQ(readFile(file().string() + ".corrupt-2"), "bplist00 but truncated");
  const std::vector<std::string> logged = foundation::loggedMessages();
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("co.byte.Byte.plist.corrupt-2"), std::string::npos) << logged[0];

  defaults->setBool(true, "saveVideos");
  EXPECT_TRUE(reopen()->boolForKey("saveVideos"));
  EXPECT_EQ(foundation::loggedMessages().size(), 1u);
}

TEST_F(Defaults, EmptyFileIsCorruptToo) {
  writeFile(file(), "");
  EXPECT_FALSE(NSUserDefaults::standardUserDefaults()->hasObjectForKey("saveVideos"));
  EXPECT_TRUE(fs::exists(file().string() + ".corrupt-1"));
}

TEST_F(Defaults, WritesReplaceTheFileAndLeaveNoTemporaryFile) {
  const Ref<NSUserDefaults> defaults = NSUserDefaults::standardUserDefaults();
  for (int i = 0; i < 20; ++i) defaults->setInteger(i, "count");
  std::vector<fs::path> entries;
  for (const auto& entry : fs::directory_iterator(device().preferencesPath()))
    entries.push_back(entry.path());
  EXPECT_EQ(entries, std::vector<fs::path>{file()});
  EXPECT_EQ(reopen()->integerForKey("count"), 19);
}

TEST_F(Defaults, ReadersOnOtherThreadsNeverSeeAValueGoBack) {
  const Ref<NSUserDefaults> defaults = NSUserDefaults::standardUserDefaults();
  constexpr long long kLast = 200;
  std::atomic<bool> wentBack{false};
  {
    std::vector<std::jthread> readers;
    for (int t = 0; t < 4; ++t)
      readers.emplace_back([&] {
        long long seen = 0;
        while (seen < kLast) {
          const long long now = NSUserDefaults::standardUserDefaults()->integerForKey("count");
          if (now < seen) wentBack = true;
          seen = now;
        }
      });
    for (long long i = 1; i <= kLast; ++i) defaults->setInteger(i, "count");
  }
  EXPECT_FALSE(wentBack);
  EXPECT_EQ(reopen()->integerForKey("count"), kLast);
}

// The folder's file names, sorted.
std::vector<std::string> namesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(Defaults, TemporaryFilesOfWritesCutShortAreRemovedWhenTheDefaultsLoad) {
  make<NSUserDefaults>(file())->setBool(true, "saveVideos");
  // A writer killed mid-write, again and again, until it leaves its temporary file behind.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (namesIn(device().preferencesPath()).size() < 2) {
    ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "no write was cut short";
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
      const Ref<NSUserDefaults> defaults = make<NSUserDefaults>(file());
      for (long long i = 0;; ++i) defaults->setInteger(i, "count");
    }
    while (namesIn(device().preferencesPath()).size() < 2 &&
           std::chrono::steady_clock::now() < deadline) {
    }
    kill(writer, SIGKILL);
    waitpid(writer, nullptr, 0);
  }
  // Names alike that are no temporary files of the defaults stay.
  const std::vector<std::string> others = {"co.byte.Byte.plist.corrupt-1", "other.plist.Ab12Cd",
                                           "co.byte.Byte.plist.Ab12C", "co.byte.Byte.plistAb12Cd",
                                           "co.byte.Byte.plist.Ab12Cde"};
  for (const std::string& name : others) writeFile(device().preferencesPath() / name, name);

  EXPECT_TRUE(NSUserDefaults::standardUserDefaults()->boolForKey("saveVideos"));
  std::vector<std::string> expected = others;
  expected.push_back("co.byte.Byte.plist");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(namesIn(device().preferencesPath()), expected);
}

// A binary property list {"saveVideos": true, "deep": [[...[]...]]}, the arrays `levels` deep, or
// each of them holding the next `width` times (the same object every time).
std::string deepBinary(size_t levels, size_t width = 1) {
  // Objects: 0 the dictionary, 1 and 2 its keys, 3 true, 4 on the arrays, the last one empty.
  const uint64_t count = 4 + levels;
  std::string out = "bplist00";
  std::vector<uint64_t> offsets;
  auto ref = [&](uint64_t index) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(index >> shift));
  };
  offsets.push_back(out.size());
  out += '\xD2';  // a dictionary of two
  ref(1), ref(2), ref(3), ref(4);
  offsets.push_back(out.size());
  out +=
      "\x5A"
      "saveVideos";
  offsets.push_back(out.size());
  out +=
      "\x54"
      "deep";
  offsets.push_back(out.size());
  out += '\x09';  // true
  for (uint64_t i = 4; i < count; ++i) {
    offsets.push_back(out.size());
    const bool last = i + 1 == count;
    out += static_cast<char>(0xA0 | (last ? 0 : width));
    for (size_t n = 0; !last && n < width; ++n) ref(i + 1);
  }
  const uint64_t table = out.size();
  for (uint64_t offset : offsets) ref(offset);
  std::string trailer(32, '\0');
  trailer[6] = 4;  // offset size
  trailer[7] = 4;  // reference size
  for (int i = 0; i < 8; ++i) {
    trailer[8 + i] = static_cast<char>(count >> (8 * (7 - i)));
    trailer[24 + i] = static_cast<char>(table >> (8 * (7 - i)));
  }
  return out + trailer;
}

// The same as XML.
std::string deepXml(size_t levels) {
  std::string text =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
      "<key>saveVideos</key><true/>\n<!-- <array> -->\n<key>deep</key>";
  for (size_t i = 1; i < levels; ++i) text += "<array>";
  text += "<array/>";
  for (size_t i = 1; i < levels; ++i) text += "</array>";
  return text + "\n</dict>\n</plist>\n";
}

// An array that holds itself.
std::string selfHoldingBinary() {
  std::string bytes = deepBinary(2);
  // The second array, object 5, becomes a reference to the first, object 4: [[[...]]] for ever.
  const size_t secondArray = bytes.find("\xA1\x00\x00\x00\x05");
  bytes[secondArray + 4] = 4;
  return bytes;
}

TEST_F(Defaults, AFileDeeperOrLargerThanTheDefaultsCanHoldIsCorruptLikeATruncatedOne) {
  struct Case {
    const char* name;
    std::string bytes;
    bool held;
  } cases[] = {
      // The dictionary counts as one level.
      {"binary, 512 levels", deepBinary(511), true},
      {"binary, 513 levels", deepBinary(512), false},
      {"XML, 512 levels", deepXml(511), true},
      {"XML, 513 levels", deepXml(512), false},
      {"binary, a million levels", deepBinary(1'000'000), false},
      {"XML, a million levels", deepXml(1'000'000), false},
      {"binary, an array that holds itself", selfHoldingBinary(), false},
      {"binary, 2^40 values in 40 shared arrays", deepBinary(40, 2), false},
      {"binary, 2^8 values in 8 shared arrays", deepBinary(8, 2), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(device().preferencesPath());
    fs::create_directories(device().preferencesPath());
    writeFile(file(), c.bytes);
    foundation::clearLoggedMessages();

    const Ref<NSUserDefaults> defaults = reopen();
    EXPECT_EQ(defaults->boolForKey("saveVideos"), c.held);
    defaults->setBool(true, "isFirstTimeUser");  // writes the whole list back
    const Ref<NSUserDefaults> again = reopen();
    EXPECT_TRUE(again->boolForKey("isFirstTimeUser"));
    EXPECT_EQ(again->boolForKey("saveVideos"), c.held);
    EXPECT_EQ(again->hasObjectForKey("deep"), c.held) << "kept and written back when held";
    if (c.held) {
      EXPECT_FALSE(fs::exists(file().string() + ".corrupt-1"));
      EXPECT_TRUE(foundation::loggedMessages().empty());
    } else {
      EXPECT_TRUE(readFile(file().string() + ".corrupt-1") == c.bytes) << "moved aside as it was";
      const std::vector<std::string> logged = foundation::loggedMessages();
      ASSERT_EQ(logged.size(), 1u);
      EXPECT_NE(logged[0].find("co.byte.Byte.plist.corrupt-1"), std::string::npos) << logged[0];
    }
  }
}

}  // namespace
