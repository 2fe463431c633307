/*
 * Checks NSURL parsing, path editing and file renaming, and the text of NSError. The parameterised
 * tables feed URL text through URLWithString, which answers null for malformed text, and compare
 * the parts or the edited URL with literal strings. The FileURL tests work on real files in the
 * test device's temporary folder and read the disk afterwards, so a refused rename is judged by
 * what is left there as well as by its error.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include "TestSupport.h"
#include "foundation/NSError.h"
#include "foundation/NSURL.h"

namespace {

namespace fs = std::filesystem;

TEST(URL, RegisteredUnderThePlatformNames) {
  // The class found by name at run time must be the same object that class_() returns, not just
  // one of the same name.
  EXPECT_EQ(objc_getClass("NSURL"), NSURL::class_());
  EXPECT_EQ(objc_getClass("NSError"), NSError::class_());
  EXPECT_EQ(class_getSuperclass(NSURL::class_()), NSObject::class_());
}

struct ValidityCase {
  const char* text;
  bool valid;
};
// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of the
// type it prints.
void PrintTo(const ValidityCase& c, std::ostream* out) {
  *out << '"' << c.text << '"';
}

class URLWithStringValidity : public ::testing::TestWithParam<ValidityCase> {};

TEST_P(URLWithStringValidity, AnswersNullForMalformedText) {
  const RefPtr<NSURL> url = NSURL::URLWithString(GetParam().text);
  EXPECT_EQ(url != nullptr, GetParam().valid) << GetParam().text;
  if (url) {
    // An accepted URL gives its text back unchanged, with escapes such as %C3%A9 neither decoded
    // nor rewritten.
    EXPECT_EQ(url->absoluteString(), GetParam().text);
  }
}

// The pairs show where the line runs: é is accepted as %C3%A9 but refused as the raw bytes C3 A9,
// a percent sign needs two hex digits after it, and a second # is refused because a fragment can't
// hold one. A relative path is valid without any scheme, while empty text is not.
INSTANTIATE_TEST_SUITE_P(
    Texts, URLWithStringValidity,
    ::testing::Values(ValidityCase{"https://cdn.example.com/videos/clip.mp4", true},
                      ValidityCase{"app-settings:", true},
                      ValidityCase{"twitter://user?screen_name=dev#top", true},
                      ValidityCase{"http://[::1]:8080/x", true},
                      ValidityCase{"https://example.com/caf%C3%A9", true},
                      ValidityCase{"relative/path.txt", true}, ValidityCase{"invalid url", false},
                      ValidityCase{"", false},
                      ValidityCase{"https://example.com/caf\xC3\xA9", false},
                      ValidityCase{"https://example.com/a|b", false},
                      ValidityCase{"https://example.com/%zz", false},
                      ValidityCase{"https://exa mple.com/", false},
                      ValidityCase{"https://example.com/a#b#c", false}));

struct PartsCase {
  const char* text;
  const char* scheme;
  const char* host;
  const char* path;
  const char* lastPathComponent;
  const char* pathExtension;
};
void PrintTo(const PartsCase& c, std::ostream* out) {
  *out << c.text;
}

class URLParts : public ::testing::TestWithParam<PartsCase> {};

TEST_P(URLParts, ComeBackUnescaped) {
  const PartsCase& c = GetParam();
  const RefPtr<NSURL> url = NSURL::URLWithString(c.text);
  // The lines below dereference url, so a null result has to end the test here.
  ASSERT_TRUE(url) << c.text;
  EXPECT_EQ(url->scheme(), c.scheme);
  EXPECT_EQ(url->host(), c.host);
  EXPECT_EQ(url->path(), c.path);
  EXPECT_EQ(url->lastPathComponent(), c.lastPathComponent);
  EXPECT_EQ(url->pathExtension(), c.pathExtension);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, URLParts,
    ::testing::Values(
        PartsCase{"https://cdn.example.com/v/clip%20one.mp4?sig=a.b", "https", "cdn.example.com",
                  "/v/clip one.mp4", "clip one.mp4", "mp4"},
        PartsCase{"file:///data/folder/", "file", "", "/data/folder", "folder", ""},
        PartsCase{"https://example.com", "https", "example.com", "", "", ""},
        PartsCase{"https://example.com/", "https", "example.com", "/", "/", ""},
        PartsCase{"file:///data/.profile", "file", "", "/data/.profile", ".profile", ""},
        PartsCase{"file:///data/archive.tar.gz", "file", "", "/data/archive.tar.gz",
                  "archive.tar.gz", "gz"},
        PartsCase{"file:///data/CLIP.MP4", "file", "", "/data/CLIP.MP4", "CLIP.MP4", "MP4"},
        PartsCase{"http://user:pw@[::1]:8080/a%2Fb", "http", "::1", "/a/b", "a/b", ""},
        PartsCase{"app-settings:", "app-settings", "", "", "", ""}));

struct EditCase {
  const char* base;
  const char* component;  // null: delete the last component instead
  const char* expected;
};
void PrintTo(const EditCase& c, std::ostream* out) {
  *out << c.base << (c.component ? std::string(" + ") + c.component : std::string(" minus last"));
}

class URLPathEdits : public ::testing::TestWithParam<EditCase> {};

TEST_P(URLPathEdits, EditTheOnePathAndKeepTheRest) {
  const EditCase& c = GetParam();
  const RefPtr<NSURL> base = NSURL::URLWithString(c.base);
  ASSERT_TRUE(base);
  const Ref<NSURL> edited = c.component ? base->URLByAppendingPathComponent(c.component)
                                        : base->URLByDeletingLastPathComponent();
  EXPECT_EQ(edited->absoluteString(), c.expected);
  // An edit has to escape what it inserts: a bare space from "my clip 100%.mp4" would make
  // URLWithString answer null here.
  EXPECT_TRUE(NSURL::URLWithString(edited->absoluteString())) << "the result stays a valid URL";
}

INSTANTIATE_TEST_SUITE_P(Appending, URLPathEdits,
                         ::testing::Values(EditCase{"file:///docs/", "a.mp4", "file:///docs/a.mp4"},
                                           EditCase{"file:///docs", "a.mp4", "file:///docs/a.mp4"},
                                           EditCase{"file:///docs", "/a.mp4", "file:///docs/a.mp4"},
                                           EditCase{"https://h", "x", "https://h/x"},
                                           EditCase{"https://h/a?q=1#f", "b",
                                                    "https://h/a/b?q=1#f"},
                                           EditCase{"file:///docs/", "my clip 100%.mp4",
                                                    "file:///docs/my%20clip%20100%25.mp4"}));

// Deleting keeps the slash before the removed component, so the result names a folder. A trailing
// slash belongs to the last component: /data/x/ becomes /data/, not /data/x. The root and an empty
// path have nothing to delete and come back unchanged, and a query survives.
INSTANTIATE_TEST_SUITE_P(Deleting, URLPathEdits,
                         ::testing::Values(EditCase{"file:///data/x/download.tmp", nullptr,
                                                    "file:///data/x/"},
                                           EditCase{"file:///data/x/", nullptr, "file:///data/"},
                                           EditCase{"file:///data", nullptr, "file:///"},
                                           EditCase{"file:///", nullptr, "file:///"},
                                           EditCase{"https://h", nullptr, "https://h"},
                                           EditCase{"https://h/a/b?q", nullptr, "https://h/a/?q"}));

TEST(URL, AppendedComponentComesBackAsGiven) {
  const Ref<NSURL> url =
      NSURL::URLWithString("file:///docs/")->URLByAppendingPathComponent("my clip #1.mp4");
  EXPECT_EQ(url->lastPathComponent(), "my clip #1.mp4");
  EXPECT_EQ(url->pathExtension(), "mp4");
  EXPECT_EQ(url->path(), "/docs/my clip #1.mp4");
}

TEST(URL, EqualityIsByText) {
  const RefPtr<NSURL> a = NSURL::URLWithString("https://h/a");
  EXPECT_TRUE(a->isEqual(NSURL::URLWithString("https://h/a").get()));
  // No normalising takes place: a trailing slash alone makes two URLs unequal.
  EXPECT_FALSE(a->isEqual(NSURL::URLWithString("https://h/a/").get()));
  EXPECT_FALSE(a->isEqual(nullptr));
}

// Files in a fresh folder of their own.
class FileURL : public testing_support::DeviceTest {
 protected:
  fs::path folder() { return device().tmpPath(); }
  fs::path write(const std::string& name, const std::string& contents) {
    const fs::path file = folder() / name;
    testing_support::writeFile(file, contents);
    return file;
  }
  static std::string read(const fs::path& file) { return testing_support::readFile(file); }
};

TEST_F(FileURL, FolderPathGetsATrailingSlashAndFilePathDoesNot) {
  const fs::path file = write("clip one.tmp", "x");
  const Ref<NSURL> folderURL = NSURL::fileURLWithPath(folder().string());
  const Ref<NSURL> fileURL = NSURL::fileURLWithPath(file.string());
  // The expected text uses the folder's path as it is, so this holds only while that path has no
  // character that needs escaping.
  EXPECT_EQ(folderURL->absoluteString(), "file://" + folder().string() + "/");
  EXPECT_TRUE(fileURL->isFileURL());
  EXPECT_EQ(fileURL->path(), file.string());
  EXPECT_EQ(fileURL->absoluteString().find(' '), std::string::npos);
  // Appending to the folder's URL and converting the file's path must escape the space alike,
  // since equality compares text.
  EXPECT_TRUE(folderURL->URLByAppendingPathComponent("clip one.tmp")->isEqual(fileURL));
}

TEST_F(FileURL, RelativePathIsMadeAbsoluteAgainstTheWorkingFolder) {
  const fs::path previous = fs::current_path();
  fs::current_path(folder());
  const Ref<NSURL> url = NSURL::fileURLWithPath("sub/name.txt");
  // The working folder belongs to the whole process, so it is put back at once. The path is then
  // read from a different working folder, which shows that it was made absolute when the URL was
  // created.
  fs::current_path(previous);
  EXPECT_EQ(url->path(), (folder() / "sub/name.txt").string());
}

TEST_F(FileURL, NameKeyRenamesInPlace) {
  const fs::path file = write("download.tmp", "video");
  const Ref<NSURL> url = NSURL::fileURLWithPath(file.string());
  RefPtr<NSError> error;
  // The value is a bare file name, not a path: the file stays in its folder and becomes
  // download.tmp.mp4.
  ASSERT_TRUE(url->setResourceValue(url->lastPathComponent() + ".mp4", NSURLNameKey, &error));
  EXPECT_FALSE(error);
  // The new location is built from the old URL's folder, so the test doesn't depend on what url
  // itself reads after the rename.
  const Ref<NSURL> renamed =
      url->URLByDeletingLastPathComponent()->URLByAppendingPathComponent("download.tmp.mp4");
  EXPECT_EQ(read(renamed->path()), "video");
  EXPECT_FALSE(fs::exists(file));
}

struct RefusedName {
  const char* name;
  long long code;
};
void PrintTo(const RefusedName& c, std::ostream* out) {
  *out << '"' << c.name << '"';
}

// FileURL already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class NameKeyRefusal : public FileURL, public ::testing::WithParamInterface<RefusedName> {};

TEST_P(NameKeyRefusal, FailsWithAnErrorAndTouchesNothing) {
  const fs::path file = write("download.tmp", "video");
  // Gives the "taken.mp4" case a file to collide with; its different contents would reveal an
  // overwrite.
  write("taken.mp4", "other");
  const Ref<NSURL> url = NSURL::fileURLWithPath(file.string());
  RefPtr<NSError> error;
  EXPECT_FALSE(url->setResourceValue(GetParam().name, NSURLNameKey, &error));
  ASSERT_TRUE(error);
  EXPECT_EQ(error->domain(), NSCocoaErrorDomain);
  EXPECT_EQ(error->code(), GetParam().code);
  EXPECT_EQ(read(file), "video");
  EXPECT_EQ(read(folder() / "taken.mp4"), "other");
  // Exactly the two files written above remain, so no renamed or temporary file was left in the
  // folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder()), fs::directory_iterator()), 2);
  // "../escape" would land beside the folder, where the count above can't see it.
  EXPECT_FALSE(fs::exists(folder().parent_path() / "escape"));
}

// A name already in use has its own error code. Names that are empty, dots alone or contain a
// slash are refused as invalid, so a rename can't move a file to another folder.
INSTANTIATE_TEST_SUITE_P(Names, NameKeyRefusal,
                         ::testing::Values(RefusedName{"taken.mp4", NSFileWriteFileExistsError},
                                           RefusedName{"", NSFileWriteInvalidFileNameError},
                                           RefusedName{".", NSFileWriteInvalidFileNameError},
                                           RefusedName{"..", NSFileWriteInvalidFileNameError},
                                           RefusedName{"sub/name", NSFileWriteInvalidFileNameError},
                                           RefusedName{"../escape",
                                                       NSFileWriteInvalidFileNameError}));

TEST_F(FileURL, NameKeyOnAMissingFileFails) {
  const Ref<NSURL> url = NSURL::fileURLWithPath((folder() / "gone.tmp").string());
  RefPtr<NSError> error;
  EXPECT_FALSE(url->setResourceValue("new.mp4", NSURLNameKey, &error));
  ASSERT_TRUE(error);
  // The URL itself can be made for a missing file; the failure comes from the rename, with a code
  // different from that of a bad name.
  EXPECT_EQ(error->code(), NSFileNoSuchFileError);
  EXPECT_FALSE(fs::exists(folder() / "new.mp4"));
}

TEST_F(FileURL, OtherKeysAreNotWritable) {
  const fs::path file = write("download.tmp", "video");
  RefPtr<NSError> error;
  // A key other than NSURLNameKey must be reported as a failure with an error, not ignored as if
  // it had succeeded.
  EXPECT_FALSE(
      NSURL::fileURLWithPath(file.string())->setResourceValue("x", "NSURLIsHiddenKey", &error));
  EXPECT_TRUE(error);
  EXPECT_TRUE(fs::exists(file));
}

TEST(Error, DescribesItselfAsThePlatformDoesWhenGivenNoDescription) {
  // Without a description the text is built from the domain and code, with a typographic
  // apostrophe (U+2019); a plain one would not match. A description that is given replaces the
  // whole sentence.
  EXPECT_EQ(NSError::errorWithDomain(NSURLErrorDomain, NSURLErrorCancelled)->localizedDescription(),
            "The operation couldn\u2019t be completed. (NSURLErrorDomain error -999.)");
  EXPECT_EQ(NSError::errorWithDomain(NSURLErrorDomain, NSURLErrorCancelled, "cancelled")
                ->localizedDescription(),
            "cancelled");
}

}  // namespace
