#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "TestSupport.h"
#include "foundation/NSData.h"
#include "foundation/NSDate.h"
#include "foundation/NSError.h"
#include "foundation/NSFileManager.h"
#include "foundation/NSURL.h"

namespace {

namespace fs = std::filesystem;

class Files : public testing_support::DeviceTest {
 protected:
  fs::path tmp() { return device().tmpPath(); }
  fs::path write(const std::string& name, const std::string& contents) {
    const fs::path file = tmp() / name;
    testing_support::writeFile(file, contents);
    return file;
  }
  static std::string read(const fs::path& file) { return testing_support::readFile(file); }
  static ino_t inode(const fs::path& file) {
    struct stat info {};
    stat(file.c_str(), &info);
    return info.st_ino;
  }
  static Ref<NSURL> url(const fs::path& path) { return NSURL::fileURLWithPath(path.string()); }
};

TEST_F(Files, DocumentsFolderOfTheDeviceApp) {
  const auto urls =
      NSFileManager::defaultManager()->URLsForDirectory(NSDocumentDirectory, NSUserDomainMask);
  ASSERT_EQ(urls.size(), 1u);
  EXPECT_EQ(fs::path(urls[0]->path()), device().documentsPath());
  EXPECT_EQ(urls[0]->URLByAppendingPathComponent("clip.mp4")->path(),
            (device().documentsPath() / "clip.mp4").string());
  EXPECT_TRUE(NSFileManager::defaultManager()
                  ->URLsForDirectory(static_cast<NSSearchPathDirectory>(13), NSUserDomainMask)
                  .empty());
  EXPECT_EQ(objc_getClass("NSFileManager"), NSFileManager::class_());
}

TEST_F(Files, FileExistsForFilesAndFoldersOnly) {
  const fs::path file = write("a.txt", "x");
  const NSFileManager& manager = *NSFileManager::defaultManager();
  EXPECT_TRUE(manager.fileExistsAtPath(file.string()));
  EXPECT_TRUE(manager.fileExistsAtPath(tmp().string()));
  EXPECT_FALSE(manager.fileExistsAtPath((tmp() / "missing").string()));
  EXPECT_FALSE(manager.fileExistsAtPath(""));
}

TEST_F(Files, RemoveItemRemovesFilesAndFoldersAndFailsForNothing) {
  const fs::path file = write("a.txt", "x");
  fs::create_directories(tmp() / "folder" / "inner");
  write("folder/inner/b.txt", "y");
  const Ref<NSFileManager> manager = NSFileManager::defaultManager();
  RefPtr<NSError> error;
  EXPECT_TRUE(manager->removeItemAtURL(url(file).get(), &error));
  EXPECT_TRUE(manager->removeItemAtURL(url(tmp() / "folder").get(), &error));
  EXPECT_FALSE(error);
  EXPECT_TRUE(fs::is_empty(tmp()));

  EXPECT_FALSE(manager->removeItemAtURL(url(file).get(), &error));
  ASSERT_TRUE(error);
  EXPECT_EQ(error->domain(), NSCocoaErrorDomain);
  EXPECT_EQ(error->code(), NSFileNoSuchFileError);
  EXPECT_FALSE(manager->removeItemAtURL(NSURL::URLWithString("https://h/a").get(), nullptr));
}

TEST_F(Files, DataReadsWholeFilesAndNothingElse) {
  const std::string bytes("\x00\x01video\xff", 8);
  const RefPtr<NSData> data = NSData::dataWithContentsOfURL(url(write("clip.tmp", bytes)).get());
  ASSERT_TRUE(data);
  EXPECT_EQ(std::string(static_cast<const char*>(data->bytes()), data->length()), bytes);
  EXPECT_FALSE(NSData::dataWithContentsOfURL(url(tmp() / "missing").get()));
  EXPECT_FALSE(NSData::dataWithContentsOfURL(url(tmp()).get()));
  EXPECT_FALSE(NSData::dataWithContentsOfURL(NSURL::URLWithString("https://h/clip.mp4").get()));
  EXPECT_FALSE(NSData::dataWithContentsOfURL(nullptr));
}

TEST_F(Files, WritingInPlaceKeepsTheFileAndAtomicallyReplacesIt) {
  const fs::path file = write("copy.mp4", "old contents");
  const ino_t original = inode(file);
  ASSERT_TRUE(NSData::dataWithBytes("new", 3)->writeToURL(url(file).get(), false));
  EXPECT_EQ(read(file), "new");
  EXPECT_EQ(inode(file), original) << "NO writes into the existing file";

  ASSERT_TRUE(NSData::dataWithBytes("newer", 5)->writeToURL(url(file).get(), true));
  EXPECT_EQ(read(file), "newer");
  EXPECT_NE(inode(file), original) << "YES renames a new file over it";
  EXPECT_EQ(std::distance(fs::directory_iterator(tmp()), fs::directory_iterator()), 1)
      << "no temporary file left";
}

TEST_F(Files, WritingCreatesAFileAndFailsWithoutItsFolder) {
  for (bool atomically : {false, true}) {
    const fs::path file = tmp() / (atomically ? "atomic.bin" : "plain.bin");
    EXPECT_TRUE(NSData::dataWithBytes("abc", 3)->writeToURL(url(file).get(), atomically));
    EXPECT_EQ(read(file), "abc");
    EXPECT_FALSE(NSData::dataWithBytes("abc", 3)->writeToURL(url(tmp() / "no" / "such.bin").get(),
                                                             atomically));
  }
  EXPECT_FALSE(fs::exists(tmp() / "no"));
}

TEST(Date, NowIsOnTheSystemClock) {
  const double before = static_cast<double>(std::time(nullptr));
  const double now = NSDate::date()->timeIntervalSince1970();
  EXPECT_GE(now, before);
  EXPECT_LT(now, before + 5);
  EXPECT_EQ(NSDate::dateWithTimeIntervalSince1970(12.5)->timeIntervalSince1970(), 12.5);
}

}  // namespace
