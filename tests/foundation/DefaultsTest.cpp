#include <gtest/gtest.h>
#include <plist/plist.h>

#include <atomic>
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

}  // namespace
