// The rows the settings table hands out when it is made in other ways than the settings entry
// makes it: for another catalogue entry, and from an archive. Shown in a window of its own, without
// the app.

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "Logos/Settings/Cells/TweakMoreCell.h"
#include "Logos/Settings/Model/Tweaks.h"
#include "Logos/Settings/TweakTableController/TweakSettingsViewController.h"
#include "TestSupport.h"
#include "dispatch/MainLoop.h"
#include "foundation/NSCoder.h"
#include "objc/message.h"
#include "uikit/NSIndexPath.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIWindow.h"

namespace {

using vextor::Tweaks;
using vextor::TweakSettingsViewController;

class SettingsTable : public testing_support::WindowTest {
 protected:
  // Puts the screen on screen inside a navigation controller and lets it lay out.
  void show(TweakSettingsViewController* settings) {
    WindowTest::show(make<UINavigationController>(settings).get());
  }
  // The catalogue section's entries as its rows hold them, asking the data source by message.
  std::vector<Tweaks> catalogueRows(TweakSettingsViewController* settings) {
    UITableView* table = settings->tableView();
    std::vector<Tweaks> rows;
    const long long count =
        msgSend<long long>(settings, sel<"tableView:numberOfRowsInSection:">(), table, 2LL);
    for (long long row = 0; row < count; ++row) {
      RefPtr<UITableViewCell> cell =
          msgSend<RefPtr<UITableViewCell>>(settings, sel<"tableView:cellForRowAtIndexPath:">(),
                                           table, NSIndexPath::indexPathForRow(row, 2).get());
      auto* link = dynamic_cast<vextor::TweakMoreCell*>(cell.get());
      if (link && link->tweak()) rows.push_back(*link->tweak());
    }
    return rows;
  }
};

TEST_F(SettingsTable, AnotherCurrentEntryTitlesTheScreenAndListsThisProductAmongTheOthers) {
  Ref<TweakSettingsViewController> settings =
      TweakSettingsViewController::create(UITableViewStyleGrouped);
  settings->setCurrentTweak(Tweaks::instagram);
  show(settings);
  EXPECT_EQ(settings->title(), "Korva");
  EXPECT_EQ(catalogueRows(settings), vextor::all(Tweaks::instagram));
  const std::vector<Tweaks> rows = catalogueRows(settings);
  EXPECT_NE(std::find(rows.begin(), rows.end(), Tweaks::byte), rows.end());
}

TEST_F(SettingsTable, FromAnArchiveItStartsAsFromInitWithStyleAndShowsTheSameScreen) {
  RefPtr<NSObject> allocated = class_createInstance(TweakSettingsViewController::class_());
  Ref<NSCoder> archive = make<NSCoder>();
  RefPtr<NSObject> made =
      msgSend<RefPtr<NSObject>>(allocated, sel<"initWithCoder:">(), archive.get());
  auto* fromArchive = dynamic_cast<TweakSettingsViewController*>(made.get());
  ASSERT_NE(fromArchive, nullptr);
  Ref<TweakSettingsViewController> fromStyle =
      TweakSettingsViewController::create(UITableViewStyleGrouped);
  for (TweakSettingsViewController* settings : {fromArchive, fromStyle.get()}) {
    EXPECT_EQ(settings->currentTweak(), Tweaks::byte);
    EXPECT_TRUE(settings->controls().empty());
    EXPECT_TRUE(settings->items().empty());
  }
  EXPECT_EQ(fromArchive->headers(), fromStyle->headers());
  EXPECT_EQ(fromArchive->headers(),
            (std::vector<std::string>{"Controls", "Advanced", "Tweaks", "Developer"}));

  show(fromArchive);
  EXPECT_EQ(fromArchive->title(), "Vextor");
  EXPECT_EQ(catalogueRows(fromArchive), vextor::all(Tweaks::byte));
  ASSERT_EQ(fromArchive->items().size(), 4u);
  ASSERT_EQ(fromArchive->items()[0].size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    auto shared = std::any_cast<std::shared_ptr<vextor::CellModel>>(fromArchive->items()[0][i]);
    EXPECT_EQ(shared, fromArchive->controls()[i]) << "the same models, shared";
  }
}

}  // namespace
