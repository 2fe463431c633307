// The catalogue and the product identity record. This program links the tweak directly and has
// no app: its hooks find no classes and install nothing, which leaves the shared types to test.

#include <gtest/gtest.h>

#include <set>

#include "Logos/Settings/Model/TweakInfo.h"
#include "Logos/Settings/Model/Tweaks.h"
#include "MessageSpy.h"
#include "TestSupport.h"
#include "foundation/NSString.h"
#include "objc/message.h"
#include "uikit/UIApplication.h"

namespace {

using namespace vextor;

constexpr Tweaks kEveryTweak[] = {
    Tweaks::instagram, Tweaks::tiktok, Tweaks::messenger, Tweaks::facebook, Tweaks::twitter,
    Tweaks::tinder,    Tweaks::bumble, Tweaks::whatsApp,  Tweaks::twitch,   Tweaks::byte};

size_t codePoints(const std::string& text) {
  size_t count = 0;
  for (unsigned char c : text) count += (c & 0xC0) != 0x80;
  return count;
}

TEST(Catalogue, AllListsTheDisplayOrderWithoutTheReceiver) {
  EXPECT_EQ(all(Tweaks::byte),
            (std::vector<Tweaks>{Tweaks::instagram, Tweaks::tiktok, Tweaks::messenger,
                                 Tweaks::facebook, Tweaks::whatsApp, Tweaks::twitter,
                                 Tweaks::twitch, Tweaks::tinder, Tweaks::bumble}));
  EXPECT_EQ(all(Tweaks::instagram),
            (std::vector<Tweaks>{Tweaks::tiktok, Tweaks::messenger, Tweaks::facebook,
                                 Tweaks::whatsApp, Tweaks::twitter, Tweaks::twitch, Tweaks::byte,
                                 Tweaks::tinder, Tweaks::bumble}));
  for (Tweaks tweak : kEveryTweak) {
    const std::vector<Tweaks> others = all(tweak);
    EXPECT_EQ(others.size(), 9u);
    EXPECT_EQ(std::count(others.begin(), others.end(), tweak), 0);
    EXPECT_EQ(std::set<Tweaks>(others.begin(), others.end()).size(), 9u);
  }
}

TEST(Catalogue, EveryEntryHasItsOwnOneCharacterEmojiAndItsRowText) {
  std::set<std::string> emojis;
  for (Tweaks tweak : kEveryTweak) {
    EXPECT_EQ(codePoints(emoji(tweak)), 1u) << title(tweak);
    emojis.insert(emoji(tweak));
    EXPECT_EQ(name(tweak), emoji(tweak) + "  " + title(tweak) + " for " + forApp(tweak));
    EXPECT_EQ(link(tweak).rfind("https://", 0), 0u) << title(tweak);
  }
  EXPECT_EQ(emojis.size(), 10u);
  EXPECT_EQ(name(Tweaks::whatsApp), emoji(Tweaks::whatsApp) + "  Tuvani for WhatsApp");
  EXPECT_EQ(title(Tweaks::byte), "Vextor");
  EXPECT_EQ(forApp(Tweaks::byte), "Byte");
}

TEST(Catalogue, IdentityRecordDescribesTheProduct) {
  Ref<TweakInfo> info = TweakInfo::create();
  EXPECT_EQ(info->tweak(), Tweaks::byte);
  EXPECT_EQ(info->fullDescription(), "Vextor v1.1\nFor Byte v0.3.2");
  EXPECT_EQ(info->shortDescription(), "Vextor v1.1 " + emoji(Tweaks::byte));
}

TEST(Catalogue, IdentityRecordByNameAndMessageAsTheHooksUseIt) {
  RefPtr<NSObject> info = class_createInstance(objc_getClass("_TtC14VextorAppDylib9TweakInfo"));
  ASSERT_TRUE(info);
  info = msgSend<RefPtr<NSObject>>(info, sel<"init">());
  RefPtr<NSString> text = msgSend<RefPtr<NSString>>(info, sel<"shortDescription">());
  ASSERT_TRUE(text);
  EXPECT_EQ(text->UTF8String(), "Vextor v1.1 " + emoji(Tweaks::byte));
}

using CatalogueLinks = testing_support::DeviceTest;

TEST_F(CatalogueLinks, OpenLinkUsesTheOneArgumentFormOnEverySystem) {
  testing_support::spyOnURLMessages();
  configure([](device::Settings& s) { s.systemVersion = "14.0"; });
  openLink(Tweaks::byte);  // this tweak's own store page, though the settings never offer it
  openLink(Tweaks::instagram);
  const auto& opened = UIApplication::sharedApplication()->openedURLs();
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0].url, link(Tweaks::byte));
  EXPECT_FALSE(opened[0].withOptions);
  EXPECT_EQ(opened[1].url, link(Tweaks::instagram));
  EXPECT_TRUE(testing_support::everyOpeningWasSent());
  EXPECT_TRUE(testing_support::canOpenURLAsks().empty()) << "nothing is asked first";
}

}  // namespace
