// The app's bundle as the app installs it on the device.

#include <gtest/gtest.h>
#include <httplib.h>

#include "TweakFixture.h"
#include "host/App.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"

namespace {

class AppBundle : public tweak_testing::TweakTest {
 protected:
  void TearDown() override {
    // Stopping the app's media server before its thread listens leaves the thread listening for
    // ever, so a case this short waits until the server answers.
    EXPECT_TRUE(testing_support::waitFor(
        [] {
          httplib::Client client(host::App::shared().mediaServerAddress());
          return static_cast<bool>(client.Get("/videos/1.mp4"));
        },
        "the app's media server to answer"));
    TweakTest::TearDown();
  }
};

TEST_F(AppBundle, ShipsTheAppIconAt3x) {
  RefPtr<UIImage> icon = UIImage::imageNamed("Icon-Production60x60@3x");
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->scale(), 3);
  EXPECT_EQ(icon->size(), (CGSize{60, 60})) << "180 x 180 pixels at 3x";
  EXPECT_EQ(make<UIImageView>(icon.get())->intrinsicContentSize(), (CGSize{60, 60}));
}

}  // namespace
