// The developer's contact rows: their list and titles, and which address a selection opens
// according to the apps installed on the device.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Logos/Settings/Model/DevContact.h"
#include "MessageSpy.h"
#include "TestSupport.h"
#include "uikit/UIApplication.h"

namespace {

using vextor::DevContact;

const std::string kTweetbot = "tweetbot:///user_profile/example_dev";
const std::string kTwitterApp = "twitter://user?screen_name=example_dev";
const std::string kInstagramApp = "instagram://user?username=example_dev";

class DevContacts : public testing_support::DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    testing_support::spyOnURLMessages();
  }
  // Whatever a case opened, a hook on the application saw it sent.
  void TearDown() override {
    EXPECT_TRUE(testing_support::everyOpeningWasSent());
    DeviceTest::TearDown();
  }
  // The URLs opened while `contact` opens its profile with `schemes` installed.
  std::vector<UIApplication::OpenedURL> opened(DevContact contact,
                                               std::vector<std::string> schemes) {
    configure([&](device::Settings& s) { s.urlSchemes = schemes; });
    const size_t before = UIApplication::sharedApplication()->openedURLs().size();
    vextor::openLink(contact);
    const auto& all = UIApplication::sharedApplication()->openedURLs();
    return {all.begin() + before, all.end()};
  }
};

TEST_F(DevContacts, TwitterThenInstagramWhicheverValueIsAsked) {
  const std::vector<DevContact> both = {DevContact::twitter, DevContact::instagram};
  EXPECT_EQ(vextor::all(DevContact::twitter), both);
  EXPECT_EQ(vextor::all(DevContact::instagram), both);
  EXPECT_EQ(vextor::title(DevContact::twitter), "Twitter");
  EXPECT_EQ(vextor::title(DevContact::instagram), "Instagram");
}

TEST_F(DevContacts, EachOpensExactlyOneAddressChosenByTheInstalledApps) {
  struct Case {
    DevContact contact;
    std::vector<std::string> schemes;
    const char* opens;
    std::vector<std::string> asks;  // by canOpenURL:, in order
  } cases[] = {
      {DevContact::twitter,
       {"https", "tweetbot", "twitter"},
       "tweetbot:///user_profile/example_dev",
       {kTweetbot}},
      {DevContact::twitter,
       {"https", "twitter"},
       "twitter://user?screen_name=example_dev",
       {kTweetbot, kTwitterApp}},
      {DevContact::twitter,
       {"https"},
       "https://mobile.twitter.com/example_dev",
       {kTweetbot, kTwitterApp}},
      // The web page is opened untested, even with nothing to show it.
      {DevContact::twitter, {}, "https://mobile.twitter.com/example_dev", {kTweetbot, kTwitterApp}},
      {DevContact::instagram,
       {"https", "instagram"},
       "instagram://user?username=example_dev",
       {kInstagramApp}},
      {DevContact::instagram,
       {"https", "twitter"},
       "https://www.instagram.com/example_dev",
       {kInstagramApp}},
      {DevContact::instagram, {}, "https://www.instagram.com/example_dev", {kInstagramApp}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.opens);
    const size_t asksBefore = testing_support::canOpenURLAsks().size();
    const std::vector<UIApplication::OpenedURL> urls = opened(c.contact, c.schemes);
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(urls[0].url, c.opens);
    EXPECT_FALSE(urls[0].withOptions) << "the one-argument openURL:";
    const std::vector<std::string> asks = testing_support::canOpenURLAsks();
    EXPECT_EQ(std::vector<std::string>(asks.begin() + asksBefore, asks.end()), c.asks);
  }
}

}  // namespace
