#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "dispatch/MainLoop.h"
#include "objc/message.h"
#include "uikit/UIKit.h"
#include "user/Screen.h"

namespace {

using testing_support::DeviceTest;

// A row with a title and a switch, as a settings row.
class SwitchCell : public UITableViewCell {
  OBJC_CLASS_DECL
  RefPtr<UITableViewCell> initWithStyle(UITableViewCellStyle style, NSString* reuseIdentifier) {
    UITableViewCell::initWithStyle(style, reuseIdentifier);
    textLabel();  // the title first, then the switch, in view order
    contentView()->addSubview(toggle);
    return this;
  }
  Ref<UISwitch> toggle = make<UISwitch>();
};
OBJC_DEFINE_CLASS(SwitchCell, "ScreenTestSwitchCell", UITableViewCell,
                  objc::method<&SwitchCell::initWithStyle>("initWithStyle:reuseIdentifier:"))

// Two sections: eight switch rows 88 points high, then eight link rows 44 high; a titled header
// over each.
class SettingsController : public UITableViewController {
  OBJC_CLASS_DECL
  using UITableViewController::UITableViewController;
  void viewDidLoad() {
    setTitle("Vextor");
    navigationItem()->setRightBarButtonItem(
        make<UIBarButtonItem>("Done", UIBarButtonItemStyleDone, this, sel<"dismissNavController">())
            .get());
    tableView()->registerClassForCellReuseIdentifier(SwitchCell::class_(), "switch");
    tableView()->registerClassForCellReuseIdentifier(UITableViewCell::class_(), "link");
  }
  long long sections(UITableView*) { return 2; }
  long long rows(UITableView*, long long) { return 8; }
  RefPtr<UITableViewCell> cell(UITableView* table, NSIndexPath* path) {
    const std::string text =
        "Row " + std::to_string(path->section()) + "." + std::to_string(path->row());
    if (path->section() == 0) {
      Ref<UITableViewCell> cell = table->dequeueReusableCellWithIdentifier("switch", path);
      cell->textLabel()->setText(text);
      static_cast<SwitchCell*>(cell.get())->toggle->setOn(path->row() % 2 == 0, false);
      return cell;
    }
    Ref<UITableViewCell> cell = table->dequeueReusableCellWithIdentifier("link", path);
    cell->textLabel()->setText(text);
    cell->setAccessoryType(UITableViewCellAccessoryDisclosureIndicator);
    return cell;
  }
  double rowHeight(UITableView*, NSIndexPath* path) { return path->section() == 0 ? 88 : 44; }
  double headerHeight(UITableView*, long long) { return 44; }
  RefPtr<UIView> header(UITableView*, long long section) {
    Ref<UILabel> label = make<UILabel>();
    label->setText(section == 0 ? "Controls" : "Tweaks");
    return label;
  }
  void didSelect(UITableView*, NSIndexPath* path) { selected.push_back(path->row()); }
  void dismissNavController() {
    if (UINavigationController* navigation = navigationController())
      navigation->dismissViewControllerAnimated(true);
  }
  std::vector<long long> selected;
};
OBJC_DEFINE_CLASS(
    SettingsController, "ScreenTestSettingsController", UITableViewController,
    objc::method<&SettingsController::viewDidLoad>("viewDidLoad"),
    objc::method<&SettingsController::sections>("numberOfSectionsInTableView:"),
    objc::method<&SettingsController::rows>("tableView:numberOfRowsInSection:"),
    objc::method<&SettingsController::cell>("tableView:cellForRowAtIndexPath:"),
    objc::method<&SettingsController::rowHeight>("tableView:heightForRowAtIndexPath:"),
    objc::method<&SettingsController::headerHeight>("tableView:heightForHeaderInSection:"),
    objc::method<&SettingsController::header>("tableView:viewForHeaderInSection:"),
    objc::method<&SettingsController::didSelect>("tableView:didSelectRowAtIndexPath:"),
    objc::method<&SettingsController::dismissNavController>("dismissNavController"))

// The host's feed behind the settings screen: a label and a selected button.
class FeedController : public UIViewController {
  OBJC_CLASS_DECL
  void viewDidLoad() {
    Ref<UILabel> caption = make<UILabel>();
    caption->setText("A \"quoted\"\nvideo");
    view()->addSubview(caption);
    Ref<UIButton> like = make<UIButton>();
    like->setTitle("Like", UIControlStateNormal);
    like->setSelected(true);
    view()->addSubview(like);
    Ref<UIView> hidden = make<UILabel>();
    hidden->setHidden(true);
    view()->addSubview(hidden);
  }
};
OBJC_DEFINE_CLASS(FeedController, "ScreenTestFeedController", UIViewController,
                  objc::method<&FeedController::viewDidLoad>("viewDidLoad"))

// The feed in a visible key window of 390 x 864 points on the default phone, with the settings
// screen presented over it in a navigation controller (800 points of table beneath the status bar's
// 20 and the bar's 44: the first section and one row of the second show).
class ScreenTest : public DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    window->setRootViewController(feed);
    window->makeKeyAndVisible();
    feed->presentViewController(navigation, true);
    settle();
  }
  static void settle() { dispatch::MainLoop::shared().drain(); }
  UITableView* table() { return settings->tableView(); }

  Ref<UIWindow> window = make<UIWindow>(CGRectMake(0, 0, 390, 864));
  Ref<FeedController> feed = make<FeedController>();
  Ref<SettingsController> settings = make<SettingsController>(UITableViewStyleGrouped);
  Ref<UINavigationController> navigation = make<UINavigationController>(settings.get());
};

Ref<UIAlertController> saveSheet(std::vector<std::string>* chosen) {
  Ref<UIAlertController> sheet = UIAlertController::alertControllerWithTitle(
      std::nullopt, "Vextor", UIAlertControllerStyleActionSheet);
  sheet->addAction(
      UIAlertAction::actionWithTitle("Save Media", UIAlertActionStyleDefault,
                                     [chosen](UIAlertAction* a) { chosen->push_back(*a->title()); })
          .get());
  sheet->addAction(UIAlertAction::actionWithTitle("Cancel", UIAlertActionStyleCancel).get());
  return sheet;
}

TEST_F(ScreenTest, ReadsTheTextsOnScreenNotTheWordsOfItsPrint) {
  std::vector<std::string> chosen;
  settings->presentViewController(saveSheet(&chosen).get(), true);
  settle();
  for (const char* shown : {"Save Media", "Vextor", "Done", "Row 0.3", "Controls", "Row"})
    EXPECT_TRUE(user::isTextOnScreen(shown)) << shown;
  // Beneath the full-screen settings: the feed's texts; then words of prints, class names and
  // parts of words.
  for (const char* absent : {"Like", "video", "row 0.3", "ScreenTestSettingsController",
                             "action sheet", "switch on", "Media Save", "Contr", "table"})
    EXPECT_FALSE(user::isTextOnScreen(absent)) << absent;
}

TEST_F(ScreenTest, ListsWhatASheetCoversButNotWhatAFullScreenOneDoes) {
  navigation->dismissViewControllerAnimated(false);
  settle();
  std::vector<std::string> chosen;
  feed->presentViewController(saveSheet(&chosen).get(), true);
  settle();
  EXPECT_TRUE(user::isTextOnScreen("Like"));
  EXPECT_NE(user::describeScreen().find("root ScreenTestFeedController"), std::string::npos);
  EXPECT_EQ(user::screenLayers().size(), 2u);
}

TEST_F(ScreenTest, DescribesTheWholeScreenInItsOrder) {
  std::vector<std::string> chosen;
  settings->presentViewController(saveSheet(&chosen).get(), true);
  // The feed beneath the settings screen, which fills the window, is not on screen; what lies
  // beneath the sheet is.
  EXPECT_EQ(user::describeScreen(),
            "window\n"
            "  presented UINavigationController\n"
            "    navigation bar \"Vextor\", right \"Done\"\n"
            "    ScreenTestSettingsController \"Vextor\"\n"
            "      table grouped\n"
            "        header 0\n"
            "          label \"Controls\"\n"
            "        row 0.0\n"
            "          label \"Row 0.0\"\n"
            "          switch on\n"
            "        row 0.1\n"
            "          label \"Row 0.1\"\n"
            "          switch off\n"
            "        row 0.2\n"
            "          label \"Row 0.2\"\n"
            "          switch on\n"
            "        row 0.3\n"
            "          label \"Row 0.3\"\n"
            "          switch off\n"
            "        row 0.4\n"
            "          label \"Row 0.4\"\n"
            "          switch on\n"
            "        row 0.5\n"
            "          label \"Row 0.5\"\n"
            "          switch off\n"
            "        row 0.6\n"
            "          label \"Row 0.6\"\n"
            "          switch on\n"
            "        row 0.7\n"
            "          label \"Row 0.7\"\n"
            "          switch off\n"
            "        header 1\n"
            "          label \"Tweaks\"\n"
            "        row 1.0, disclosure indicator\n"
            "          label \"Row 1.0\"\n"
            "  presented UIAlertController, action sheet\n"
            "    message \"Vextor\"\n"
            "    action \"Save Media\"\n"
            "    action \"Cancel\", cancel\n");
}

TEST_F(ScreenTest, ChoosingAnActionDismissesTheSheetThenRunsItsHandler) {
  std::vector<std::string> chosen;
  Ref<UIAlertController> sheet = saveSheet(&chosen);
  settings->presentViewController(sheet, true);
  ASSERT_EQ(user::topmostAlert().get(), sheet.get());

  user::TouchResult missing = user::chooseAction("Delete");
  EXPECT_FALSE(missing);
  EXPECT_EQ(missing.reason,
            "the alert has no action \"Delete\"; it offers \"Save Media\", \"Cancel\"");

  ASSERT_TRUE(user::chooseAction("Save Media"));
  EXPECT_EQ(user::topmostController().get(), settings.get());
  EXPECT_TRUE(chosen.empty());
  settle();
  EXPECT_EQ(chosen, std::vector<std::string>{"Save Media"});
  EXPECT_FALSE(user::chooseAction("Cancel"));  // nothing is on top any more
}

TEST_F(ScreenTest, TheDoneButtonSendsItsActionUnlessSomethingCoversIt) {
  std::vector<std::string> chosen;
  settings->presentViewController(saveSheet(&chosen).get(), false);
  user::TouchResult covered = user::tapBarButton("Done");
  EXPECT_FALSE(covered);
  EXPECT_EQ(covered.reason, "no navigation bar is on top");
  ASSERT_TRUE(user::chooseAction("Cancel"));
  settle();

  EXPECT_FALSE(user::tapBarButton("Back"));
  ASSERT_TRUE(user::tapBarButton("Done"));
  EXPECT_EQ(feed->presentedViewController(), nullptr);
  EXPECT_EQ(user::topmostController().get(), feed.get());
}

TEST_F(ScreenTest, RowsAreSelectedAndScrolledAsByAFinger) {
  EXPECT_EQ(user::topmostTable().get(), table());
  ASSERT_TRUE(user::selectRow(table(), NSIndexPath::indexPathForRow(7, 0).get()));
  EXPECT_EQ(settings->selected, std::vector<long long>{7});

  user::TouchResult hidden = user::selectRow(table(), NSIndexPath::indexPathForRow(7, 1).get());
  EXPECT_FALSE(hidden);
  EXPECT_EQ(hidden.reason, "row 1.7 is not visible");
  ASSERT_TRUE(user::scroll(table(), 8));
  ASSERT_TRUE(user::selectRow(table(), NSIndexPath::indexPathForRow(7, 1).get()));
  EXPECT_EQ(settings->selected, (std::vector<long long>{7, 7}));

  std::vector<std::string> chosen;
  settings->presentViewController(saveSheet(&chosen).get(), false);
  user::TouchResult covered = user::selectRow(table(), NSIndexPath::indexPathForRow(6, 1).get());
  EXPECT_FALSE(covered);
  EXPECT_NE(covered.reason.find("is covered by <UIAlertController: "), std::string::npos)
      << covered.reason;
  EXPECT_FALSE(user::scroll(table(), -1));
}

TEST_F(ScreenTest, TopmostFollowsTabsNavigationAndPresentation) {
  Ref<UITabBarController> tabs = make<UITabBarController>();
  Ref<UIViewController> first = make<UIViewController>();
  Ref<UIViewController> inner = make<UIViewController>();
  Ref<UINavigationController> second = make<UINavigationController>(inner.get());
  tabs->setViewControllers({first, second});
  Ref<UIWindow> other = make<UIWindow>();
  other->setRootViewController(tabs);
  other->makeKeyAndVisible();
  EXPECT_EQ(user::topmostController().get(), first.get());
  tabs->setSelectedIndex(1);
  EXPECT_EQ(user::topmostController().get(), inner.get());
  EXPECT_NE(
      user::describeScreen().find("  root UITabBarController\n    tab bar, 2 tabs, selected 1\n"
                                  "    UINavigationController\n"),
      std::string::npos)
      << user::describeScreen();
  std::vector<std::string> chosen;
  Ref<UIAlertController> sheet = saveSheet(&chosen);
  inner->presentViewController(sheet, false);
  EXPECT_EQ(user::topmostController().get(), sheet.get());
  ASSERT_EQ(user::presentedChain().size(), 1u);
  EXPECT_EQ(user::presentedChain()[0].get(), sheet.get());
  EXPECT_EQ(user::rootController().get(), tabs.get());
}

TEST_F(ScreenTest, WithoutAKeyWindowNothingIsOnScreen) {
  window = make<UIWindow>();  // the key window goes; the new one is not key
  EXPECT_EQ(user::rootController(), nullptr);
  EXPECT_EQ(user::topmostController(), nullptr);
  EXPECT_TRUE(user::presentedChain().empty());
  EXPECT_EQ(user::describeScreen(), "no key window\n");
}

}  // namespace
