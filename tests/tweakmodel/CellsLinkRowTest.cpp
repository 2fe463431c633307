// The settings screen's link rows: what a row shows for each kind of value handed to it, and what
// a tap opens, decided by the row's section.

#include <gtest/gtest.h>

#include <any>
#include <optional>
#include <string>
#include <vector>

#include "Logos/Settings/Cells/TweakMoreCell.h"
#include "Logos/Settings/Model/DevContact.h"
#include "Logos/Settings/Model/Tweaks.h"
#include "TestSupport.h"
#include "uikit/UIApplication.h"
#include "uikit/UILabel.h"
#include "uikit/UITableView.h"
#include "uikit/UIWindow.h"

namespace {

using vextor::DevContact;
using vextor::TweakMoreCell;
using vextor::Tweaks;

class LinkRow : public testing_support::DeviceTest {
 protected:
  // A row dequeued from a table, as the settings table obtains it.
  Ref<TweakMoreCell> makeRow() {
    table->registerClassForCellReuseIdentifier(TweakMoreCell::class_(), "moreId");
    RefPtr<UITableViewCell> cell = table->dequeueReusableCellWithIdentifier("moreId");
    auto* row = dynamic_cast<TweakMoreCell*>(cell.get());
    EXPECT_NE(row, nullptr);
    return Ref<TweakMoreCell>(*row);
  }
  // The URLs opened while `tap` runs.
  template <class Tap>
  std::vector<std::string> opened(Tap tap) {
    const auto& all = UIApplication::sharedApplication()->openedURLs();
    const size_t before = all.size();
    tap();
    std::vector<std::string> urls;
    for (size_t i = before; i < all.size(); ++i) urls.push_back(all[i].url);
    return urls;
  }
  // What the row shows: its text, accessory and the values it holds.
  struct Shown {
    std::string text;
    UITableViewCellAccessoryType accessory;
    std::optional<std::string> normalRow;
    std::optional<Tweaks> tweak;
    std::optional<DevContact> devContact;
    bool operator==(const Shown&) const = default;
  };
  Shown shown(TweakMoreCell* row) {
    return {row->textLabel()->text(), row->accessoryType(), row->normalRow(), row->tweak(),
            row->devContact()};
  }

  Ref<UITableView> table = make<UITableView>(phoneScreenBounds(), UITableViewStyleGrouped);
};

TEST_F(LinkRow, ANewRowIsEmptyWithThePalettesColoursAndAShrinkingLabel) {
  Ref<TweakMoreCell> row = makeRow();
  EXPECT_FALSE(row->type().has_value());
  EXPECT_EQ(shown(row), (Shown{"", UITableViewCellAccessoryNone, {}, {}, {}}));
  UILabel* label = row->textLabel();
  EXPECT_TRUE(row->backgroundColor()->isDynamic());
  EXPECT_EQ(row->backgroundColor()->hexDescription(), "#FFFFFF");
  EXPECT_TRUE(label->textColor()->isDynamic());
  EXPECT_EQ(label->textColor()->hexDescription(), "#000000");
  EXPECT_TRUE(label->adjustsFontSizeToFitWidth());
  EXPECT_EQ(label->font()->fontName(), UIFont::systemFontOfSize(17)->fontName())
      << "the device has no bundled font";

  configure([](device::Settings& s) {
    s.fonts.push_back("SanFranciscoText-Regular");
    s.appearance = device::Appearance::dark;
  });
  EXPECT_EQ(row->backgroundColor()->hexDescription(), "#000000") << "follows the appearance";
  EXPECT_EQ(label->textColor()->hexDescription(), "#FFFFFF");
  Ref<TweakMoreCell> withFont = makeRow();
  EXPECT_EQ(withFont->textLabel()->font()->fontName(), "SanFranciscoText-Regular");
  EXPECT_EQ(withFont->textLabel()->font()->pointSize(), 16);
}

TEST_F(LinkRow, EachKindOfValueShowsItsTextWithADisclosureIndicator) {
  constexpr auto disclosure = UITableViewCellAccessoryDisclosureIndicator;
  struct Case {
    const char* kind;
    std::any value;
    Shown want;
  } cases[] = {
      {"text",
       std::string("More Features To Come Soon"),
       {"More Features To Come Soon", disclosure, "More Features To Come Soon", {}, {}}},
      {"catalogue entry",
       Tweaks::whatsApp,
       {vextor::name(Tweaks::whatsApp), disclosure, {}, Tweaks::whatsApp, {}}},
      {"developer contact",
       DevContact::instagram,
       {"Instagram", disclosure, {}, {}, DevContact::instagram}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Ref<TweakMoreCell> row = makeRow();
    row->setType(c.value);
    EXPECT_EQ(shown(row), c.want);
    EXPECT_EQ(row->textLabel()->textColor()->hexDescription(), "#000000");
  }
}

TEST_F(LinkRow, AnEmptyValueOrOneOfAnotherTypeChangesNothing) {
  Ref<TweakMoreCell> row = makeRow();
  row->setType(Tweaks::tiktok);
  const Shown before = shown(row);
  for (std::any value : {std::any(), std::any(42), std::any(3.5), std::any("a C string")}) {
    row->setType(value);
    EXPECT_EQ(shown(row), before);
  }
}

TEST_F(LinkRow, EmptyEntriesChangeNothingButAnEmptyTextClearsTheLabel) {
  Ref<TweakMoreCell> row = makeRow();
  row->setType(DevContact::twitter);
  const Shown before = shown(row);
  row->setTweak(std::nullopt);
  row->setDevContact(std::nullopt);
  EXPECT_EQ(shown(row).text, "Twitter");
  EXPECT_EQ(shown(row).accessory, before.accessory);

  Ref<TweakMoreCell> fresh = makeRow();
  fresh->textLabel()->setText("left over");
  fresh->setNormalRow(std::nullopt);
  EXPECT_EQ(fresh->textLabel()->text(), "");
  EXPECT_EQ(fresh->accessoryType(), UITableViewCellAccessoryDisclosureIndicator);
}

TEST_F(LinkRow, TheSectionAloneDecidesWhatATapOpens) {
  const std::string tiktokPage = vextor::link(Tweaks::tiktok);
  const std::string profile = "https://www.instagram.com/example_dev";
  Ref<TweakMoreCell> text = makeRow();
  text->setType(std::string("More Features To Come Soon"));
  Ref<TweakMoreCell> entry = makeRow();
  entry->setType(Tweaks::tiktok);
  Ref<TweakMoreCell> contact = makeRow();
  contact->setType(DevContact::instagram);
  // A reused row that showed a catalogue entry before its contact.
  Ref<TweakMoreCell> reused = makeRow();
  reused->setType(Tweaks::tiktok);
  reused->setType(DevContact::instagram);

  struct Case {
    const char* row;
    TweakMoreCell* cell;
    long long section;
    std::vector<std::string> opens;
  } cases[] = {
      {"text", text.get(), 1, {}},
      {"text", text.get(), 2, {}},
      {"entry", entry.get(), 2, {tiktokPage}},
      {"entry", entry.get(), 1, {}},
      {"entry", entry.get(), 3, {}},
      {"contact", contact.get(), 3, {profile}},
      {"contact", contact.get(), 2, {}},
      {"contact", contact.get(), 0, {}},
      {"reused", reused.get(), 2, {tiktokPage}},
      {"reused", reused.get(), 3, {profile}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.row << " in section " << c.section);
    EXPECT_EQ(opened([&] { c.cell->handleLogic(c.section); }), c.opens);
  }
}

}  // namespace
