// The photo permission: read from the device, asked for through the platform's prompt only while
// not determined, and answered into the device's settings.

#include <memory>

#include "PhotosFixture.h"

namespace photos_test {
namespace {

using device::PhotoAuthorization;

class PermissionTest : public testing_support::DeviceTest {
 protected:
  // Requests the permission; the returned outcome gets the handler's status.
  std::shared_ptr<Outcome<PHAuthorizationStatus>> request() {
    auto outcome = std::make_shared<Outcome<PHAuthorizationStatus>>();
    PHPhotoLibrary::requestAuthorization(
        [outcome](PHAuthorizationStatus status) { outcome->set(status); });
    return outcome;
  }
  void setPermission(PhotoAuthorization value) {
    configure([&](device::Settings& settings) { settings.photoAuthorization = value; });
  }
};

TEST_F(PermissionTest, StatusIsTheDevicesSetting) {
  const std::pair<PhotoAuthorization, long long> cases[] = {
      {PhotoAuthorization::notDetermined, 0},
      {PhotoAuthorization::restricted, 1},
      {PhotoAuthorization::denied, 2},
      {PhotoAuthorization::authorized, 3},
  };
  for (const auto& [setting, status] : cases) {
    setPermission(setting);
    EXPECT_EQ(PHPhotoLibrary::authorizationStatus(), status) << device::toString(setting);
  }
}

TEST_F(PermissionTest, PromptWhileNotDeterminedStoresTheAnswer) {
  for (const bool allow : {true, false}) {
    SCOPED_TRACE(allow ? "allow" : "deny");
    setPermission(PhotoAuthorization::notDetermined);
    const auto outcome = request();

    const auto prompt = photos::pendingPermissionPrompt();
    ASSERT_TRUE(prompt);
    EXPECT_EQ(prompt->title,
              "\u201c"
              "byte"
              "\u201d Would Like to Access Your Photos");
    EXPECT_EQ(prompt->denyButton, "Don\u2019t Allow");
    EXPECT_EQ(prompt->allowButton, "OK");
    EXPECT_FALSE(outcome->result()) << "the handler waits for the user";

    ASSERT_TRUE(photos::answerPermissionPrompt(allow));
    EXPECT_FALSE(photos::pendingPermissionPrompt());
    ASSERT_TRUE(outcome->wait());
    const PHAuthorizationStatus expected =
        allow ? PHAuthorizationStatusAuthorized : PHAuthorizationStatusDenied;
    EXPECT_EQ(*outcome->result(), expected);
    EXPECT_NE(outcome->thread(), std::this_thread::get_id()) << "not on the main queue";
    EXPECT_EQ(PHPhotoLibrary::authorizationStatus(), expected);
    EXPECT_EQ(device().settings().photoAuthorization,
              allow ? PhotoAuthorization::authorized : PhotoAuthorization::denied);
  }
}

TEST_F(PermissionTest, DecidedPermissionAnswersAtOnceWithoutPrompt) {
  for (const PhotoAuthorization setting :
       {PhotoAuthorization::restricted, PhotoAuthorization::denied,
        PhotoAuthorization::authorized}) {
    SCOPED_TRACE(device::toString(setting));
    setPermission(setting);
    const auto outcome = request();
    EXPECT_FALSE(photos::pendingPermissionPrompt());
    ASSERT_TRUE(outcome->wait());
    EXPECT_EQ(static_cast<int>(*outcome->result()), static_cast<int>(setting));
    EXPECT_NE(outcome->thread(), std::this_thread::get_id());
  }
}

TEST_F(PermissionTest, RequestsWhileThePromptIsUpShareItsAnswer) {
  const auto first = request();
  const auto second = request();
  ASSERT_TRUE(photos::answerPermissionPrompt(false));
  EXPECT_FALSE(photos::answerPermissionPrompt(true)) << "only one prompt was shown";
  ASSERT_TRUE(first->wait());
  ASSERT_TRUE(second->wait());
  EXPECT_EQ(*first->result(), PHAuthorizationStatusDenied);
  EXPECT_EQ(*second->result(), PHAuthorizationStatusDenied);
}

TEST_F(PermissionTest, PromptCanBeAnsweredAsTheDeviceSays) {
  configure(
      [](device::Settings& settings) { settings.photoPromptAnswer = device::PromptAnswer::deny; });
  const auto outcome = request();
  ASSERT_TRUE(photos::answerPermissionPromptAsDeviceSays());
  ASSERT_TRUE(outcome->wait());
  EXPECT_EQ(*outcome->result(), PHAuthorizationStatusDenied);
}

TEST_F(PermissionTest, NoPromptNoAnswer) {
  EXPECT_FALSE(photos::pendingPermissionPrompt());
  EXPECT_FALSE(photos::answerPermissionPrompt(true));
  EXPECT_EQ(PHPhotoLibrary::authorizationStatus(), PHAuthorizationStatusNotDetermined);
}

}  // namespace
}  // namespace photos_test
