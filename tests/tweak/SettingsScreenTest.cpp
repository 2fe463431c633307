// The tweak's settings screen as the user reaches it, from the Edit Profile page's sheet: its
// sections, rows, heights and texts, what taps and switches do, and "Done".

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <vector>

#include "GeometryTesting.h"
#include "TweakFixture.h"
#include "host/App.h"
#include "host/FeedModel.h"
#include "objc/message.h"
#include "uikit/NSIndexPath.h"
#include "uikit/UIApplication.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UIColor.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UISwitch.h"
#include "uikit/UITabBarController.h"
#include "uikit/UITableView.h"
#include "uikit/UITableViewController.h"
#include "uikit/UITableViewHeaderFooterView.h"
#include "uikit/UIWindow.h"
#include "user/Screen.h"
#include "user/Touch.h"

namespace {

using namespace std::chrono_literals;
using testing_support::advance;
using tweak_testing::TweakTest;

const char* const kSettingsClass = "_TtC14VextorAppDylib27TweakSettingsViewController";

const std::vector<std::string> kSwitchTitles = {"Save Videos", "Auto Like", "Auto Dislike",
                                                "Auto Follow"};
const std::vector<std::string> kSwitchDescriptions = {
    "Long-Press a video to display download options. This will download the highest quality "
    "available.",
    "Each new video will automatically be marked as liked. Note, liking many videos in a short "
    "span will prevent some user actions.",
    "Powerful feature to dislike videos marked as liked. Useful for removing videos in the \"Your "
    "liked bytes\" section.",
    "Each new user will automatically be followed. Useful for following new users in the explore "
    "section.",
};
const std::vector<std::string> kCatalogueRows = {
    "\U0001F4F8  Korva for Instagram", "\U0001F3B5  Basolet for TikTok",
    "\U0001F4AC  Vosme for Messenger", "\U0001F4D8  Pelk for Facebook",
    "\U0001F4DE  Tuvani for WhatsApp", "\U0001F426  Ozzel for Twitter",
    "\U0001F3AE  Jumbra for Twitch",   "\U0001F525  Mirtabel for Tinder",
    "\U0001F41D  Plom for Bumble",
};

// The first view of type V under `root`, in view order.
template <class V>
V* firstIn(UIView* root) {
  if (auto* match = dynamic_cast<V*>(root)) return match;
  for (const Ref<UIView>& child : root->subviews())
    if (V* found = firstIn<V>(child.get())) return found;
  return nullptr;
}

Ref<NSIndexPath> at(long long section, long long row) {
  return NSIndexPath::indexPathForRow(row, section);
}

class SettingsScreen : public TweakTest {
 protected:
  void SetUp() override {
    TweakTest::SetUp();
    setSetting("isFirstTimeUser", true);  // no welcome alert over the feed
  }

  // Launches the app and opens the screen the way the user does: Edit Profile, then the sheet's
  // product action.
  UITableViewController* openSettings() {
    launch();
    host::App::shared().showEditProfile();
    settle();
    advance(400ms);
    EXPECT_TRUE(user::chooseAction("\U0001F4F9 Vextor"));
    settle();
    settings = dynamic_cast<UITableViewController*>(user::topmostController().get());
    EXPECT_NE(settings, nullptr);
    EXPECT_STREQ(class_getName(object_getClass(settings)), kSettingsClass);
    return settings;
  }
  UITableView* table() { return settings->tableView(); }

  // What the table asks its data source and delegate for, by message.
  RefPtr<UITableViewCell> cellAt(long long section, long long row) {
    return msgSend<RefPtr<UITableViewCell>>(settings, sel<"tableView:cellForRowAtIndexPath:">(),
                                            table(), at(section, row).get());
  }
  RefPtr<UIView> header(long long section) {
    return msgSend<RefPtr<UIView>>(settings, sel<"tableView:viewForHeaderInSection:">(), table(),
                                   section);
  }
  RefPtr<UIView> footer(long long section) {
    return msgSend<RefPtr<UIView>>(settings, sel<"tableView:viewForFooterInSection:">(), table(),
                                   section);
  }
  // A row's text: a switch row's title, else the cell's text label.
  std::string rowText(long long section, long long row) {
    RefPtr<UITableViewCell> cell = cellAt(section, row);
    if (section == 0) return firstIn<UILabel>(cell.get())->text();
    return cell->textLabel()->text();
  }
  // The switch of a switch row on screen.
  UISwitch* switchOfRow(long long row) {
    UITableViewCell* cell = table()->cellForRowAtIndexPath(at(0, row).get());
    return cell ? firstIn<UISwitch>(cell) : nullptr;
  }
  // The URLs opened while `tap` runs.
  template <class Tap>
  std::vector<std::string> opened(Tap tap) {
    const auto& all = UIApplication::sharedApplication()->openedURLs();
    const size_t before = all.size();
    tap();
    settle();
    std::vector<std::string> urls;
    for (size_t i = before; i < all.size(); ++i) urls.push_back(all[i].url);
    return urls;
  }
  // Scrolls until the row is on screen.
  void bringIntoView(long long section, long long row) {
    while (!table()->cellForRowAtIndexPath(at(section, row).get()))
      ASSERT_TRUE(user::scroll(table(), 1));
  }

  UITableViewController* settings = nullptr;
};

TEST_F(SettingsScreen, FourTitledSectionsOfFourOneNineAndTwoRowsWithFixedHeights) {
  openSettings();
  ASSERT_EQ(table()->numberOfSections(), 4);
  struct Section {
    const char* title;
    long long rows;
    double rowHeight, footerHeight;
  } sections[] = {
      {"Controls", 4, 88, 0.67},
      {"Advanced", 1, 60, 0.67},
      {"Tweaks", 9, 60, 0.67},
      {"Developer", 2, 60, 100},
  };
  for (long long s = 0; s < 4; ++s) {
    const Section& want = sections[s];
    SCOPED_TRACE(want.title);
    RefPtr<UIView> view = header(s);
    ASSERT_TRUE(view);
    EXPECT_STREQ(class_getName(object_getClass(view.get())), "_TtC14VextorAppDylib11TweakHeader");
    EXPECT_EQ(firstIn<UILabel>(view.get())->text(), want.title);
    EXPECT_EQ(table()->rectForHeaderInSection(s).size.height, 44);
    ASSERT_EQ(table()->numberOfRowsInSection(s), want.rows);
    for (long long r = 0; r < want.rows; ++r)
      EXPECT_EQ(table()->rectForRowAtIndexPath(at(s, r).get()).size.height, want.rowHeight);
    EXPECT_EQ(table()->rectForFooterInSection(s).size.height, want.footerHeight);
  }
}

TEST_F(SettingsScreen, RowsShowTheSwitchesTheCatalogueWithoutThisProductAndTheDeveloper) {
  openSettings();
  for (long long r = 0; r < 4; ++r) {
    SCOPED_TRACE(kSwitchTitles[r]);
    RefPtr<UITableViewCell> cell = cellAt(0, r);
    EXPECT_STREQ(class_getName(object_getClass(cell.get())), "_TtC14VextorAppDylib9TweakCell");
    EXPECT_EQ(cell->selectionStyle(), UITableViewCellSelectionStyleNone);
    EXPECT_EQ(rowText(0, r), kSwitchTitles[r]);
    // The description is the row's second label.
    UILabel* title = firstIn<UILabel>(cell.get());
    UILabel* description = nullptr;
    for (const Ref<UIView>& band : cell->subviews())
      if (UILabel* label = firstIn<UILabel>(band.get()); label && label != title)
        description = label;
    ASSERT_NE(description, nullptr);
    EXPECT_EQ(description->text(), kSwitchDescriptions[r]);
  }
  EXPECT_EQ(rowText(1, 0), "More Features To Come Soon");
  for (long long r = 0; r < 9; ++r) EXPECT_EQ(rowText(2, r), kCatalogueRows[r]) << "row " << r;
  EXPECT_EQ(rowText(3, 0), "Twitter");
  EXPECT_EQ(rowText(3, 1), "Instagram");
  for (long long s = 1; s < 4; ++s)
    EXPECT_EQ(cellAt(s, 0)->accessoryType(), UITableViewCellAccessoryDisclosureIndicator);
}

TEST_F(SettingsScreen, ThinBandsBetweenSectionsAndTheVersionFooterUnderTheLast) {
  openSettings();
  for (long long s = 0; s < 3; ++s) {
    SCOPED_TRACE(testing::Message() << "section " << s);
    RefPtr<UIView> band = footer(s);
    ASSERT_TRUE(band);
    EXPECT_TRUE(band->isMemberOfClass(UIView::class_()));
    EXPECT_EQ(band->backgroundColor()->hexDescription(), "#D9DBDB");
    EXPECT_NE(footer(s).get(), band.get()) << "made anew each time";
  }
  RefPtr<UIView> last = footer(3);
  ASSERT_TRUE(last);
  EXPECT_STREQ(class_getName(object_getClass(last.get())), "_TtC14VextorAppDylib11TweakFooter");
  EXPECT_EQ(firstIn<UILabel>(last.get())->text(), "Vextor v1.1\nFor Byte v0.3.2");
}

TEST_F(SettingsScreen, TitledAfterTheProductWithDoneAndAPlainScrollingTable) {
  openSettings();
  EXPECT_EQ(settings->title(), "Vextor");
  UINavigationController* navigation = settings->navigationController();
  ASSERT_NE(navigation, nullptr);
  EXPECT_EQ(navigation->navigationBar()->topItem()->title(), "Vextor");
  UIBarButtonItem* done = settings->navigationItem()->rightBarButtonItem();
  ASSERT_NE(done, nullptr);
  EXPECT_EQ(done->title(), "Done");
  EXPECT_EQ(done->style(), UIBarButtonItemStyleDone);
  EXPECT_EQ(done->target().get(), settings);
  EXPECT_STREQ(sel_getName(done->action()), "dismissNavController");
  EXPECT_EQ(table()->separatorStyle(), UITableViewCellSeparatorStyleNone);
  EXPECT_FALSE(table()->showsVerticalScrollIndicator());
  EXPECT_FALSE(table()->alwaysBounceVertical());
  Ref<UITableView> plainGrouped = make<UITableView>(phoneScreenBounds(), UITableViewStyleGrouped);
  EXPECT_EQ(table()->backgroundColor()->hexDescription(),
            plainGrouped->backgroundColor()->hexDescription())
      << "the grouped style's own background";
}

TEST_F(SettingsScreen, SwitchesShowWhatIsStoredEachTimeTheScreenIsAboutToAppear) {
  setSetting("saveVideos", true);
  setSetting("autoLikeValue", false);
  openSettings();
  std::vector<bool> shown;
  for (long long r = 0; r < 4; ++r) shown.push_back(switchOfRow(r)->isOn());
  EXPECT_EQ(shown, (std::vector<bool>{true, false, false, false}));
  EXPECT_FALSE(defaults()->hasObjectForKey("autoDislikeValue")) << "showing writes nothing";
  EXPECT_FALSE(defaults()->hasObjectForKey("autoFollowValue"));

  setSetting("saveVideos", false);
  setSetting("autoFollowValue", true);
  msgSend(settings, sel<"viewWillAppear:">(), true);
  settle();
  EXPECT_FALSE(switchOfRow(0)->isOn());
  EXPECT_TRUE(switchOfRow(3)->isOn());
}

TEST_F(SettingsScreen, TappingASwitchRowLeavesItAndTheSettingsAlone) {
  openSettings();
  EXPECT_TRUE(opened([&] { ASSERT_TRUE(user::selectRow(table(), at(0, 1).get())); }).empty());
  RefPtr<NSIndexPath> selected = table()->indexPathForSelectedRow();
  ASSERT_TRUE(selected) << "not deselected";
  EXPECT_TRUE(selected->isEqual(at(0, 1).get()));
  EXPECT_FALSE(defaults()->hasObjectForKey("autoLikeValue"));
  EXPECT_FALSE(switchOfRow(1)->isOn());
}

TEST_F(SettingsScreen, OtherRowsClearTheSelectionAtOnceAndOpenTheirLinks) {
  configure([](device::Settings& s) { s.urlSchemes = {"https", "twitter"}; });
  openSettings();
  struct Case {
    long long section, row;
    std::vector<std::string> opens;
  } cases[] = {
      {1, 0, {}},
      {2, 0, {"https://developer.example.com/tweaks/korva"}},
      {3, 0, {"twitter://user?screen_name=example_dev"}},
      {3, 1, {"https://www.instagram.com/example_dev"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "row " << c.section << "." << c.row);
    bringIntoView(c.section, c.row);
    EXPECT_EQ(opened([&] { ASSERT_TRUE(user::selectRow(table(), at(c.section, c.row).get())); }),
              c.opens);
    EXPECT_FALSE(table()->indexPathForSelectedRow());
    EXPECT_FALSE(table()->cellForRowAtIndexPath(at(c.section, c.row).get())->isSelected());
  }
}

TEST_F(SettingsScreen, DoneWithoutANavigationControllerDoesNothing) {
  launch();
  RefPtr<NSObject> made = class_createInstance(objc_getClass(kSettingsClass));
  made = msgSend<RefPtr<NSObject>>(made, sel<"initWithStyle:">(), UITableViewStyleGrouped);
  auto* bare = dynamic_cast<UIViewController*>(made.get());
  ASSERT_NE(bare, nullptr);
  RefPtr<UIViewController> top = user::topmostController();
  top->presentViewController(bare, false);
  settle();
  msgSend(bare, sel<"dismissNavController">());
  settle();
  EXPECT_EQ(top->presentedViewController(), bare);
}

TEST_F(SettingsScreen, AutoLikeSwitchedOnHereLikesTheNextPostLaidOut) {
  openSettings();
  ASSERT_TRUE(user::flip(switchOfRow(1)));
  EXPECT_TRUE(setting("autoLikeValue"));
  ASSERT_TRUE(user::tapBarButton("Done"));
  settle();
  host::App::shared().tabs()->setSelectedIndex(0);
  settle();
  EXPECT_FALSE(host::FeedModel::shared().isLiked(2));
  ASSERT_TRUE(user::scroll(feedTable(), 1));
  settle();
  EXPECT_TRUE(host::FeedModel::shared().isLiked(2));
}

// The screen laid out on a phone of the given size: every row, header and footer inside its
// cell where its own figures put it. Rows are 88 (switches) and 60 high, headers 44, the last
// footer 100 and the bands between sections 0.67.
class SettingsScreenLayout : public SettingsScreen, public testing::WithParamInterface<CGSize> {
 protected:
  // The subview of `cell` that holds a view of type V.
  template <class V>
  UIView* bandWith(UIView* cell) {
    for (const Ref<UIView>& band : cell->subviews())
      if (firstIn<V>(band.get())) return band.get();
    return nullptr;
  }
  void expectFrame(UIView* view, CGRect want, const char* what) {
    ASSERT_NE(view, nullptr) << what;
    EXPECT_TRUE(framesNear(view->frame(), want)) << what;
  }
  void checkSwitchRow(UITableViewCell* cell, CGFloat W) {
    UIView* action = bandWith<UISwitch>(cell);
    ASSERT_NE(action, nullptr);
    UIView* text = nullptr;
    for (const Ref<UIView>& band : cell->subviews())
      if (band.get() != action && band.get() != cell->contentView()) text = band.get();
    expectFrame(cell->contentView(), CGRectMake(0, 0, W, 88), "content view: no accessory");
    expectFrame(action, CGRectMake(0, 0, W, 44), "the upper band");
    expectFrame(text, CGRectMake(0, 44, W, 44), "the lower band, under the upper");
    UISwitch* toggle = firstIn<UISwitch>(action);
    UILabel* title = firstIn<UILabel>(action);
    expectFrame(toggle, CGRectMake(W - 16 - 51, (44 - 31) / 2.0, 51, 31), "switch");
    expectFrame(title, CGRectMake(16, (44 - 19.67) / 2, 199, 19.67), "title");
    EXPECT_LT(title->frame().maxX(), toggle->frame().minX()) << "title clear of the switch";
    expectFrame(firstIn<UILabel>(text), CGRectMake(16, (44 - 29) / 2.0, W - 32, 29), "description");
  }
  // A link row's disclosure indicator takes the 33 points at the cell's right edge: the content
  // view, and the label in it, end before them.
  void checkLinkRow(UITableViewCell* cell, CGFloat W) {
    ASSERT_EQ(cell->accessoryType(), UITableViewCellAccessoryDisclosureIndicator);
    expectFrame(cell->contentView(), CGRectMake(0, 0, W - 33, 60), "content view");
    const CGRect label = cell->textLabel()->frame();
    EXPECT_GT(label.width(), 0);
    EXPECT_GT(label.height(), 0);
    EXPECT_GE(label.minX(), 0);
    EXPECT_LE(label.maxX(), W - 33) << "the label ends before the indicator's area";
    EXPECT_LE(label.maxY(), 60);
  }
  void checkSupplements(CGFloat W) {
    for (long long section = 0; section < 4; ++section) {
      SCOPED_TRACE(section);
      if (UIView* header = table()->headerViewForSection(section)) {
        headersSeen.insert(section);
        EXPECT_EQ(header->frame().size, (CGSize{W, 44}));
        expectFrame(firstIn<UILabel>(header), CGRectMake(16, (44 - 19.33) / 2, 180, 19.33),
                    "header title: 16 in, centred");
      }
      if (UIView* footer = table()->footerViewForSection(section)) {
        footersSeen.insert(section);
        if (section < 3) {
          EXPECT_TRUE(framesNear(footer->frame(), table()->rectForFooterInSection(section)));
          EXPECT_EQ(footer->frame().size, (CGSize{W, 0.67})) << "a thin band";
        } else {
          EXPECT_EQ(footer->frame().size, (CGSize{W, 100}));
          expectFrame(firstIn<UILabel>(footer), CGRectMake(0, 100 - 18 - 32, W, 32),
                      "version text: full width, 18 above the bottom");
        }
      }
    }
  }
  std::set<long long> headersSeen, footersSeen;
};

TEST_P(SettingsScreenLayout, RowsHeadersAndFootersArePlacedInsideTheirCellsByTheirOwnFigures) {
  configure([](device::Settings& s) {
    s.screenWidth = GetParam().width;
    s.screenHeight = GetParam().height;
  });
  openSettings();
  const CGFloat W = table()->frame().width();
  ASSERT_EQ(W, GetParam().width) << "the screen fills the window's width";
  const long long rows[] = {4, 1, 9, 2};
  for (long long section = 0; section < 4; ++section) {
    for (long long row = 0; row < rows[section]; ++row) {
      SCOPED_TRACE(testing::Message() << "row " << section << "." << row);
      bringIntoView(section, row);
      settle();
      UITableViewCell* cell = table()->cellForRowAtIndexPath(at(section, row).get());
      ASSERT_NE(cell, nullptr);
      EXPECT_EQ(cell->frame().size, (CGSize{W, section == 0 ? 88.0 : 60.0}));
      if (section == 0)
        checkSwitchRow(cell, W);
      else
        checkLinkRow(cell, W);
      checkSupplements(W);
    }
  }
  for (int i = 0; i < 20 && !footersSeen.count(3); ++i) {
    user::scroll(table(), 1);
    settle();
    checkSupplements(W);
  }
  EXPECT_EQ(headersSeen, (std::set<long long>{0, 1, 2, 3}));
  EXPECT_EQ(footersSeen, (std::set<long long>{0, 1, 2, 3}));
}

INSTANTIATE_TEST_SUITE_P(Screens, SettingsScreenLayout,
                         testing::Values(CGSize{375, 667}, CGSize{414, 896}),
                         [](const testing::TestParamInfo<CGSize>& info) {
                           return std::to_string(int(info.param.width)) + "x" +
                                  std::to_string(int(info.param.height));
                         });

}  // namespace
