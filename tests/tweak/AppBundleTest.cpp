// The app's bundle as the app installs it on the device.

#include <gtest/gtest.h>

#include "TweakFixture.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"

namespace {

using AppBundle = tweak_testing::TweakTest;

TEST_F(AppBundle, ShipsTheAppIconAt3x) {
  RefPtr<UIImage> icon = UIImage::imageNamed("Icon-Production60x60@3x");
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->scale(), 3);
  EXPECT_EQ(icon->size(), (CGSize{60, 60})) << "180 x 180 pixels at 3x";
  EXPECT_EQ(make<UIImageView>(icon.get())->intrinsicContentSize(), (CGSize{60, 60}));
}

}  // namespace
