// Changes to the photo library: who may make them, which files are videos, and what a saved asset
// is on the device.

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <regex>

#include "PhotosFixture.h"
#include "foundation/NSDate.h"
#include "foundation/NSURL.h"
#include "photos/PHAssetChangeRequest.h"
#include "uikit/UIImage.h"

namespace photos_test {
namespace {

using device::PhotoAuthorization;

std::string bigEndian(uint64_t value, int bytes) {
  std::string out;
  for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
  return out;
}

// An ISO base media box: 32-bit size, type, payload.
std::string box(const std::string& type, const std::string& payload) {
  return bigEndian(8 + payload.size(), 4) + type + payload;
}

const std::string kFileType = box("ftyp", std::string("isom\0\0\2\0isomiso2mp41", 20));
const std::string kMovie = box("moov", box("mvhd", std::string(100, '\0')));
const std::string kMediaData = box("mdat", std::string(1000, 'x'));

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class ChangeTest : public testing_support::DeviceTest {
 protected:
  void SetUp() override {
    testing_support::DeviceTest::SetUp();
    setPermission(PhotoAuthorization::authorized);
  }

  void setPermission(PhotoAuthorization value) {
    configure([&](device::Settings& settings) { settings.photoAuthorization = value; });
  }

  std::shared_ptr<Outcome<ChangeResult>> perform(std::function<void()> changes) {
    auto outcome = std::make_shared<Outcome<ChangeResult>>();
    PHPhotoLibrary::sharedPhotoLibrary()->performChanges(
        [changes = std::move(changes)] { changes(); },
        [outcome](bool success, NSError* error) {
          outcome->set({success, error});
        });
    return outcome;
  }

  // Writes `content` to a file in Documents and answers its file URL.
  Ref<NSURL> writeDocument(const std::string& name, const std::string& content) {
    const std::filesystem::path path = device().documentsPath() / name;
    std::ofstream(path, std::ios::binary) << content;
    return NSURL::fileURLWithPath(path.string());
  }

  std::shared_ptr<Outcome<ChangeResult>> saveVideo(NSURL* file) {
    return perform([file = RefPtr<NSURL>(file)] {
      EXPECT_TRUE(PHAssetChangeRequest::creationRequestForAssetFromVideoAtFileURL(file.get()));
    });
  }

  // The asset files in the library folder (its index file aside).
  size_t assetFileCount() {
    size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(device().photosPath()))
      if (entry.path().filename() != "Photos.sqlite") ++count;
    return count;
  }
};

void expectFailure(const ChangeResult& result, long long code) {
  EXPECT_FALSE(result.success);
  ASSERT_TRUE(result.error);
  EXPECT_EQ(result.error->domain(), PHPhotosErrorDomain);
  EXPECT_EQ(result.error->code(), code);
}

TEST_F(ChangeTest, VideoIsAcceptedOrRefusedByItsContent) {
  struct Case {
    const char* what;
    std::string content;
    bool accepted;
  };
  const Case cases[] = {
      {"minimal MP4", kFileType + kMovie + kMediaData, true},
      {"movie box first", kMovie + kFileType + kMediaData, true},
      {"64-bit box size",
       kFileType + kMovie + bigEndian(1, 4) + "mdat" + bigEndian(16 + 500, 8) +
           std::string(500, 'x'),
       true},
      {"last box runs to the end",
       kFileType + kMovie + bigEndian(0, 4) + "mdat" + std::string(500, 'x'), true},
      {"no movie box", kFileType + kMediaData, false},
      {"no file type box", kMovie + kMediaData, false},
      {"box beyond the end",
       kFileType + kMovie + bigEndian(5000, 4) + "mdat" + std::string(10, 'x'), false},
      {"box smaller than its header", kFileType + kMovie + bigEndian(4, 4) + "mdat", false},
      {"trailing bytes", kFileType + kMovie + "xyz", false},
      {"text", "This is not a video, whatever its name says.", false},
      {"empty", "", false},
  };
  size_t saved = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto outcome = saveVideo(writeDocument("video.mp4", c.content).get());
    ASSERT_TRUE(outcome->wait());
    if (c.accepted) {
      EXPECT_TRUE(outcome->result()->success);
      EXPECT_FALSE(outcome->result()->error);
      ++saved;
    } else {
      expectFailure(*outcome->result(), PHPhotosErrorInvalidResource);
    }
    EXPECT_EQ(photos::listAssets().size(), saved);
  }
}

TEST_F(ChangeTest, MissingOrNonFileResourceIsRefused) {
  for (Ref<NSURL> url : {NSURL::fileURLWithPath((device().documentsPath() / "absent.mp4").string()),
                         NSURL::fileURLWithPath(device().documentsPath().string()),
                         NSURL::URLWithString("http://127.0.0.1/video.mp4").ref()}) {
    SCOPED_TRACE(url->absoluteString());
    const auto outcome = saveVideo(url.get());
    ASSERT_TRUE(outcome->wait());
    expectFailure(*outcome->result(), PHPhotosErrorInvalidResource);
  }
  EXPECT_TRUE(photos::listAssets().empty());
}

TEST_F(ChangeTest, SavedVideoIsACopiedFileAndAnIndexRow) {
  const std::string content = kFileType + kMovie + kMediaData;
  Ref<NSURL> source = writeDocument("CFNetworkDownload_a1b2c3.tmp.mp4", content);
  const auto outcome = saveVideo(source.get());
  ASSERT_TRUE(outcome->wait());
  ASSERT_TRUE(outcome->result()->success);

  const std::vector<photos::Asset> assets = photos::listAssets();
  ASSERT_EQ(assets.size(), 1u);
  const photos::Asset& asset = assets[0];
  EXPECT_EQ(asset.kind, "video");
  EXPECT_TRUE(std::regex_match(
      asset.id,
      std::regex("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}/L0/001")))
      << asset.id;
  EXPECT_EQ(asset.file, asset.id.substr(0, 36) + ".mp4");
  EXPECT_EQ(readFile(device().photosPath() / asset.file), content);
  EXPECT_EQ(asset.size, static_cast<int64_t>(content.size()));
  EXPECT_TRUE(std::regex_match(asset.created, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ)")))
      << asset.created;
  EXPECT_TRUE(std::filesystem::exists(source->path())) << "the source stays where it was";
}

TEST_F(ChangeTest, ImageAssetKeepsItsCreationDate) {
  std::ofstream(device().bundlePath() / "KCheckmark.png", std::ios::binary)
      << "\x89PNG\r\n\x1a\n-image-";
  RefPtr<UIImage> image = UIImage::imageNamed("KCheckmark.png");
  ASSERT_TRUE(image);
  const auto outcome = perform([image] {
    RefPtr<PHAssetChangeRequest> request =
        PHAssetChangeRequest::creationRequestForAssetFromImage(image.get());
    ASSERT_TRUE(request);
    request->setCreationDate(NSDate::dateWithTimeIntervalSince1970(1700000000).get());
  });
  ASSERT_TRUE(outcome->wait());
  ASSERT_TRUE(outcome->result()->success);

  const std::vector<photos::Asset> assets = photos::listAssets();
  ASSERT_EQ(assets.size(), 1u);
  EXPECT_EQ(assets[0].kind, "image");
  EXPECT_EQ(assets[0].created, "2023-11-14T22:13:20Z");
  EXPECT_TRUE(assets[0].file.ends_with(".png"));
  EXPECT_EQ(readFile(device().photosPath() / assets[0].file), readFile(image->path()));
}

TEST_F(ChangeTest, ChangeIsAllOrNothing) {
  Ref<NSURL> good = writeDocument("good.mp4", kFileType + kMovie);
  Ref<NSURL> bad = writeDocument("bad.mp4", "not a video");
  const auto outcome = perform([&] {
    PHAssetChangeRequest::creationRequestForAssetFromVideoAtFileURL(good.get());
    PHAssetChangeRequest::creationRequestForAssetFromVideoAtFileURL(bad.get());
  });
  ASSERT_TRUE(outcome->wait());
  expectFailure(*outcome->result(), PHPhotosErrorInvalidResource);
  EXPECT_TRUE(photos::listAssets().empty());
  EXPECT_EQ(assetFileCount(), 0u);
}

TEST_F(ChangeTest, ChangesFailWithoutAccess) {
  const std::pair<PhotoAuthorization, long long> cases[] = {
      {PhotoAuthorization::denied, PHPhotosErrorAccessUserDenied},
      {PhotoAuthorization::restricted, PHPhotosErrorAccessRestricted},
  };
  Ref<NSURL> video = writeDocument("video.mp4", kFileType + kMovie);
  for (const auto& [setting, code] : cases) {
    SCOPED_TRACE(device::toString(setting));
    setPermission(setting);
    auto ran = std::make_shared<std::atomic<bool>>(false);
    const auto outcome = perform([ran] { *ran = true; });
    ASSERT_TRUE(outcome->wait());
    expectFailure(*outcome->result(), code);
    EXPECT_FALSE(*ran) << "the change does not run";
    EXPECT_FALSE(photos::pendingPermissionPrompt());
  }
  EXPECT_TRUE(photos::listAssets().empty());
}

TEST_F(ChangeTest, ChangeWaitsForThePromptsAnswer) {
  Ref<NSURL> video = writeDocument("video.mp4", kFileType + kMovie);
  for (const bool allow : {false, true}) {
    SCOPED_TRACE(allow ? "allow" : "deny");
    setPermission(PhotoAuthorization::notDetermined);
    const auto outcome = saveVideo(video.get());
    ASSERT_TRUE(photos::pendingPermissionPrompt());
    EXPECT_FALSE(outcome->result());
    ASSERT_TRUE(photos::answerPermissionPrompt(allow));
    ASSERT_TRUE(outcome->wait());
    if (allow)
      EXPECT_TRUE(outcome->result()->success);
    else
      expectFailure(*outcome->result(), PHPhotosErrorAccessUserDenied);
    EXPECT_EQ(photos::listAssets().size(), allow ? 1u : 0u);
  }
}

TEST_F(ChangeTest, ChangeAndCompletionRunOnTheLibrarysQueue) {
  auto changeThread = std::make_shared<std::thread::id>();
  const auto outcome = perform([changeThread] { *changeThread = std::this_thread::get_id(); });
  ASSERT_TRUE(outcome->wait());
  EXPECT_TRUE(outcome->result()->success) << "an empty change succeeds";
  EXPECT_EQ(*changeThread, outcome->thread());
  EXPECT_NE(outcome->thread(), std::this_thread::get_id());
}

TEST_F(ChangeTest, RequestsOutsideAChangeBlockAreRefused) {
  Ref<NSURL> video = writeDocument("video.mp4", kFileType + kMovie);
  EXPECT_FALSE(PHAssetChangeRequest::creationRequestForAssetFromVideoAtFileURL(video.get()));
  EXPECT_TRUE(photos::listAssets().empty());
}

}  // namespace
}  // namespace photos_test
