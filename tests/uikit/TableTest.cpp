#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "GeometryTesting.h"
#include "TestSupport.h"
#include "dispatch/MainLoop.h"
#include "foundation/NSString.h"
#include "objc/message.h"
#include "substrate/substrate.h"
#include "uikit/NSIndexPath.h"
#include "uikit/NSLayoutConstraint.h"
#include "uikit/UILabel.h"
#include "uikit/UITableView.h"
#include "uikit/UITableViewCell.h"
#include "uikit/UITableViewController.h"
#include "uikit/UITableViewHeaderFooterView.h"
#include "uikit/UIWindow.h"

namespace {

using testing_support::DeviceTest;

bool nearlyEqual(const CGRect& a, const CGRect& b) {
  auto near = [](CGFloat x, CGFloat y) { return std::abs(x - y) < 1e-9; };
  return near(a.minX(), b.minX()) && near(a.minY(), b.minY()) && near(a.width(), b.width()) &&
         near(a.height(), b.height());
}

std::string name(NSIndexPath* path) {
  return std::to_string(path->section()) + "." + std::to_string(path->row());
}

// A cell that records how the table treats it.
class RecordingCell : public UITableViewCell {
  OBJC_CLASS_DECL
  static inline int made = 0;
  RefPtr<UITableViewCell> initWithStyle(UITableViewCellStyle style, NSString* reuseIdentifier) {
    ++made;
    initialisedAs = reuseIdentifier ? reuseIdentifier->UTF8String() : "";
    return UITableViewCell::initWithStyle(style, reuseIdentifier);
  }
  void prepareForReuse() { ++reuses; }
  void setSelected(bool selected, bool animated) {
    selections.push_back(selected);
    UITableViewCell::setSelected(selected, animated);
  }
  void didMoveToWindow() { windowMoves += 1; }
  std::string initialisedAs;
  int reuses = 0;
  int windowMoves = 0;
  std::vector<bool> selections;
};
OBJC_DEFINE_CLASS(RecordingCell, "TableTestRecordingCell", UITableViewCell,
                  objc::method<&RecordingCell::initWithStyle>("initWithStyle:reuseIdentifier:"),
                  objc::method<&RecordingCell::prepareForReuse>("prepareForReuse"),
                  objc::method<&RecordingCell::setSelected>("setSelected:animated:"),
                  objc::method<&RecordingCell::didMoveToWindow>("didMoveToWindow"))

class RecordingHeader : public UITableViewHeaderFooterView {
  OBJC_CLASS_DECL
  static inline int made = 0;
  RefPtr<UITableViewHeaderFooterView> initWithReuseIdentifier(NSString* reuseIdentifier) {
    ++made;
    return UITableViewHeaderFooterView::initWithReuseIdentifier(reuseIdentifier);
  }
};
OBJC_DEFINE_CLASS(
    RecordingHeader, "TableTestRecordingHeader", UITableViewHeaderFooterView,
    objc::method<&RecordingHeader::initWithReuseIdentifier>("initWithReuseIdentifier:"))

// Data source and delegate with every method, recording what it is told.
class TableModel : public NSObject {
  OBJC_CLASS_DECL
  long long numberOfSections(UITableView*) { return static_cast<long long>(rows.size()); }
  long long numberOfRows(UITableView*, long long section) { return rows[section]; }
  RefPtr<UITableViewCell> cellForRow(UITableView* table, NSIndexPath* path) {
    Ref<UITableViewCell> cell = table->dequeueReusableCellWithIdentifier("cell", path);
    cell->textLabel()->setText("row " + name(path));
    return cell;
  }
  double rowHeight(UITableView*, NSIndexPath* path) {
    return path->section() == 0 ? firstRowHeight : 60;
  }
  double headerHeight(UITableView*, long long) { return headerHeightValue; }
  double footerHeight(UITableView*, long long section) {
    return section == static_cast<long long>(rows.size()) - 1 ? 100 : 0.67;
  }
  RefPtr<UIView> header(UITableView* table, long long) {
    return table->dequeueReusableHeaderFooterViewWithIdentifier("header");
  }
  RefPtr<UIView> footer(UITableView*, long long) { return make<UIView>(); }
  void willDisplay(UITableView*, UITableViewCell*, NSIndexPath* path) {
    log.push_back("will " + name(path));
  }
  void didEnd(UITableView*, UITableViewCell*, NSIndexPath* path) {
    log.push_back("end " + name(path));
  }
  void didSelect(UITableView*, NSIndexPath* path) { log.push_back("select " + name(path)); }

  std::vector<long long> rows = {20};
  double firstRowHeight = 44;
  double headerHeightValue = 0;
  std::vector<std::string> log;
};
OBJC_DEFINE_CLASS(
    TableModel, "TableTestModel", NSObject,
    objc::method<&TableModel::numberOfSections>("numberOfSectionsInTableView:"),
    objc::method<&TableModel::numberOfRows>("tableView:numberOfRowsInSection:"),
    objc::method<&TableModel::cellForRow>("tableView:cellForRowAtIndexPath:"),
    objc::method<&TableModel::rowHeight>("tableView:heightForRowAtIndexPath:"),
    objc::method<&TableModel::headerHeight>("tableView:heightForHeaderInSection:"),
    objc::method<&TableModel::footerHeight>("tableView:heightForFooterInSection:"),
    objc::method<&TableModel::header>("tableView:viewForHeaderInSection:"),
    objc::method<&TableModel::footer>("tableView:viewForFooterInSection:"),
    objc::method<&TableModel::willDisplay>("tableView:willDisplayCell:forRowAtIndexPath:"),
    objc::method<&TableModel::didEnd>("tableView:didEndDisplayingCell:forRowAtIndexPath:"),
    objc::method<&TableModel::didSelect>("tableView:didSelectRowAtIndexPath:"))

// A data source with only the two required methods, and plain cells.
class MinimalModel : public NSObject {
  OBJC_CLASS_DECL
  long long numberOfRows(UITableView*, long long) { return 3; }
  RefPtr<UITableViewCell> cellForRow(UITableView*, NSIndexPath*) { return make<UITableViewCell>(); }
};
OBJC_DEFINE_CLASS(MinimalModel, "TableTestMinimalModel", NSObject,
                  objc::method<&MinimalModel::numberOfRows>("tableView:numberOfRowsInSection:"),
                  objc::method<&MinimalModel::cellForRow>("tableView:cellForRowAtIndexPath:"))

Ref<NSIndexPath> path(long long section, long long row) {
  return NSIndexPath::indexPathForRow(row, section);
}

// A 220-point-high table in a visible window: five 44-point rows at a time. Its footers are 0.67
// and, under the last section, 100 points high.
class TableTest : public testing_support::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // The classes count what every case makes; each case counts from zero.
    RecordingCell::made = 0;
    RecordingHeader::made = 0;
    showEmpty();
    table->registerClassForCellReuseIdentifier(RecordingCell::class_(), "cell");
    table->registerClassForHeaderFooterViewReuseIdentifier(RecordingHeader::class_(), "header");
    window->addSubview(table);
  }
  void show() {
    table->setDataSource(model);
    table->setDelegate(model);
    table->layoutIfNeeded();
  }
  void scrollBy(long long rows) {
    table->scrollByRows(rows);
    table->layoutIfNeeded();
  }
  std::vector<std::string> visibleRows() const {
    std::vector<std::string> rows;
    for (const Ref<NSIndexPath>& p : table->indexPathsForVisibleRows()) rows.push_back(name(p));
    return rows;
  }
  RecordingCell* cell(long long section, long long row) const {
    return static_cast<RecordingCell*>(table->cellForRowAtIndexPath(path(section, row).get()));
  }

  Ref<UITableView> table = make<UITableView>(CGRectMake(0, 0, 320, 220), UITableViewStyleGrouped);
  Ref<TableModel> model = make<TableModel>();
};

TEST_F(TableTest, VisibleRowsAreCellSubviewsMadeFromTheRegisteredClassByMessage) {
  static int asked;
  static RefPtr<NSObject> (*original)(id, SEL, id, id) = nullptr;
  testing_support::hookOnce(TableModel::class_(), sel<"tableView:cellForRowAtIndexPath:">(),
                            objc::imp(+[](id self, SEL cmd, id table, id indexPath) {
                              ++asked;
                              return original(self, cmd, table, indexPath);
                            }),
                            reinterpret_cast<IMP*>(&original));
  asked = 0;
  show();
  EXPECT_EQ(asked, 5);
  EXPECT_EQ(visibleRows(), (std::vector<std::string>{"0.0", "0.1", "0.2", "0.3", "0.4"}));
  RecordingCell* first = cell(0, 0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->superview(), table.get());
  EXPECT_EQ(first->windowMoves, 1);
  EXPECT_EQ(first->initialisedAs, "cell");
  EXPECT_EQ(first->reuseIdentifier(), "cell");
  EXPECT_EQ(first->frame(), CGRectMake(0, 0, 320, 44));
  EXPECT_EQ(first->textLabel()->text(), "row 0.0");
  EXPECT_EQ(cell(0, 5), nullptr);  // not visible
}

TEST_F(TableTest, ScrollingReusesTheCellsThatLeftTheBand) {
  show();
  const std::vector<UITableViewCell*> shownFirst = table->visibleCells();
  scrollBy(5);
  EXPECT_EQ(visibleRows(), (std::vector<std::string>{"0.5", "0.6", "0.7", "0.8", "0.9"}));
  const std::vector<UITableViewCell*> shownThen = table->visibleCells();
  const std::set<UITableViewCell*> before(shownFirst.begin(), shownFirst.end());
  const std::set<UITableViewCell*> after(shownThen.begin(), shownThen.end());
  EXPECT_EQ(after, before);
  EXPECT_EQ(RecordingCell::made, 5);
  EXPECT_EQ(cell(0, 5)->reuses, 1);
  EXPECT_EQ(cell(0, 5)->textLabel()->text(), "row 0.5");
  scrollBy(100);                                             // as far as the content reaches
  EXPECT_EQ(table->contentOffset().y, 20 * 44 + 100 - 220);  // the rows and the 100-point footer
  EXPECT_EQ(visibleRows().back(), "0.19");
}

TEST_F(TableTest, RowsAreReportedBeforeTheyAppearAndAfterTheyLeave) {
  show();
  EXPECT_EQ(model->log,
            (std::vector<std::string>{"will 0.0", "will 0.1", "will 0.2", "will 0.3", "will 0.4"}));
  model->log.clear();
  table->setContentOffset({0, 22});  // half of row 0 and half of row 5 show
  table->layoutIfNeeded();
  EXPECT_EQ(model->log, std::vector<std::string>{"will 0.5"});
  model->log.clear();
  table->setContentOffset({0, 44});
  table->layoutIfNeeded();
  EXPECT_EQ(model->log, std::vector<std::string>{"end 0.0"});
  model->log.clear();
  scrollBy(-1);
  EXPECT_EQ(model->log, (std::vector<std::string>{"end 0.5", "will 0.0"}));
}

TEST_F(TableTest, HeightsHeadersAndFootersComeFromTheDelegate) {
  model->rows = {2, 3};
  model->firstRowHeight = 88;
  model->headerHeightValue = 44;
  table->setFrame(CGRectMake(0, 0, 320, 800));
  show();
  struct Case {
    CGRect actual;
    CGRect expected;
  };
  for (const Case& c :
       {Case{table->rectForHeaderInSection(0), CGRectMake(0, 0, 320, 44)},
        Case{table->rectForRowAtIndexPath(path(0, 1).get()), CGRectMake(0, 132, 320, 88)},
        Case{table->rectForFooterInSection(0), CGRectMake(0, 220, 320, 0.67)},
        Case{table->rectForHeaderInSection(1), CGRectMake(0, 220.67, 320, 44)},
        Case{table->rectForRowAtIndexPath(path(1, 2).get()), CGRectMake(0, 384.67, 320, 60)},
        Case{table->rectForFooterInSection(1), CGRectMake(0, 444.67, 320, 100)}})
    EXPECT_PRED2(nearlyEqual, c.actual, c.expected);
  EXPECT_DOUBLE_EQ(table->contentSize().height, 544.67);
  EXPECT_EQ(table->numberOfSections(), 2);
  EXPECT_EQ(table->numberOfRowsInSection(1), 3);

  UIView* header = table->headerViewForSection(1);
  ASSERT_NE(dynamic_cast<RecordingHeader*>(header), nullptr);
  EXPECT_EQ(static_cast<RecordingHeader*>(header)->reuseIdentifier(), "header");
  EXPECT_EQ(header->superview(), table.get());
  EXPECT_EQ(RecordingHeader::made, 2);
  UIView* footer = table->footerViewForSection(0);
  ASSERT_NE(footer, nullptr);
  EXPECT_EQ(footer->frame(), CGRectMake(0, 220, 320, 0.67));
}

TEST_F(TableTest, HeaderViewsAreReusedAsSectionsScrollPast) {
  model->rows = {10, 10};
  model->headerHeightValue = 44;
  show();
  UIView* firstHeader = table->headerViewForSection(0);
  ASSERT_NE(firstHeader, nullptr);
  table->setContentOffset({0, 480});  // section 1's header is at 484.67
  table->layoutIfNeeded();
  EXPECT_EQ(table->headerViewForSection(0), nullptr);
  EXPECT_EQ(table->headerViewForSection(1), firstHeader);
  EXPECT_EQ(RecordingHeader::made, 1);
}

TEST_F(TableTest, AUsersTapSelectsTheRowAndTellsTheCellThenTheDelegate) {
  show();
  RecordingCell* tapped = cell(0, 1);
  ASSERT_TRUE(table->tapRowAtIndexPath(path(0, 1).get()));
  EXPECT_EQ(tapped->selections, std::vector<bool>{true});
  EXPECT_TRUE(tapped->isSelected());
  EXPECT_EQ(model->log.back(), "select 0.1");
  EXPECT_EQ(name(table->indexPathForSelectedRow().get()), "0.1");

  table->deselectRowAtIndexPath(path(0, 1).get(), false);
  EXPECT_EQ(tapped->selections, (std::vector<bool>{true, false}));
  EXPECT_EQ(table->indexPathForSelectedRow(), nullptr);

  EXPECT_FALSE(table->tapRowAtIndexPath(path(0, 9).get()));  // not visible
  model->log.clear();
  table->selectRowAtIndexPath(path(0, 2).get(), false, UITableViewScrollPositionNone);
  EXPECT_TRUE(cell(0, 2)->isSelected());
  EXPECT_TRUE(model->log.empty());  // selecting in code does not tell the delegate
}

TEST_F(TableTest, ASelectedRowShowsSelectedAgainWhenItScrollsBack) {
  show();
  ASSERT_TRUE(table->tapRowAtIndexPath(path(0, 0).get()));
  scrollBy(5);
  for (UITableViewCell* visible : table->visibleCells()) EXPECT_FALSE(visible->isSelected());
  scrollBy(-5);
  EXPECT_TRUE(cell(0, 0)->isSelected());
}

TEST_F(TableTest, ReloadAsksAgainAtTheNextLayout) {
  show();
  model->rows = {2};
  model->log.clear();
  table->reloadData();
  EXPECT_EQ(visibleRows().size(), 5u);  // until the table lays out
  dispatch::MainLoop::shared().runOnce();
  EXPECT_EQ(visibleRows(), (std::vector<std::string>{"0.0", "0.1"}));
  EXPECT_EQ(model->log, (std::vector<std::string>{"end 0.0", "end 0.1", "end 0.2", "end 0.3",
                                                  "end 0.4", "will 0.0", "will 0.1"}));
}

TEST_F(TableTest, OnlyTheMethodsADataSourceAnswersAreSent) {
  Ref<MinimalModel> minimal = make<MinimalModel>();
  table->setDataSource(minimal);
  table->layoutIfNeeded();
  EXPECT_EQ(table->numberOfSections(), 1);
  EXPECT_EQ(visibleRows(), (std::vector<std::string>{"0.0", "0.1", "0.2"}));
  EXPECT_EQ(table->rectForRowAtIndexPath(path(0, 2).get()), CGRectMake(0, 88, 320, 44));
  EXPECT_TRUE(table->tapRowAtIndexPath(path(0, 0).get()));  // no delegate to tell
}

TEST_F(TableTest, DataSourceAndDelegateAreNotHeld) {
  RefPtr<MinimalModel> minimal = make<MinimalModel>();
  table->setDataSource(minimal.get());
  table->setDelegate(minimal.get());
  minimal = nullptr;
  EXPECT_EQ(table->dataSource(), nullptr);
  EXPECT_EQ(table->delegate(), nullptr);
  table->layoutIfNeeded();
  EXPECT_EQ(table->numberOfSections(), 0);
}

TEST_F(TableTest, DequeueingAnUnregisteredIdentifier) {
  EXPECT_EQ(table->dequeueReusableCellWithIdentifier("nope"), nullptr);
  EXPECT_EQ(table->dequeueReusableHeaderFooterViewWithIdentifier("nope"), nullptr);
  EXPECT_DEATH(table->dequeueReusableCellWithIdentifier("nope", path(0, 0).get()),
               "unable to dequeue a cell with identifier nope");
  EXPECT_DEATH(table->registerClassForCellReuseIdentifier(UIView::class_(), "view"),
               "UITableViewCell");
}

// A cell's content view fills the cell but for its accessory's area: a disclosure indicator takes
// the 33 points at the cell's right edge (its chevron and margins). The text label, 16 in from each
// side of the content view, and a view pinned to the content view by constraints follow, also when
// the accessory changes after the cell was laid out.
TEST_F(TableTest, TheContentViewLeavesTheDisclosureIndicatorItsArea) {
  struct Case {
    const char* name;
    UITableViewCellAccessoryType before, after;
    CGFloat contentWidth;
  } cases[] = {
      {"no accessory: the full width", UITableViewCellAccessoryDisclosureIndicator,
       UITableViewCellAccessoryNone, 320},
      {"disclosure indicator", UITableViewCellAccessoryNone,
       UITableViewCellAccessoryDisclosureIndicator, 320 - 33},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ref<UITableViewCell> cell = make<UITableViewCell>(UITableViewCellStyleDefault, "");
    cell->setFrame(CGRectMake(0, 300, 320, 60));
    cell->textLabel()->setText("Link");
    Ref<UIView> pinned = make<UIView>();
    pinned->setTranslatesAutoresizingMaskIntoConstraints(false);
    UIView* content = cell->contentView();
    content->addSubview(pinned);
    for (Ref<NSLayoutConstraint> constraint :
         {pinned->leadingAnchor()->constraintEqualToAnchor(content->leadingAnchor().get(), 8),
          pinned->trailingAnchor()->constraintEqualToAnchor(content->trailingAnchor().get(), -8),
          pinned->topAnchor()->constraintEqualToAnchor(content->topAnchor().get()),
          pinned->bottomAnchor()->constraintEqualToAnchor(content->bottomAnchor().get())})
      constraint->setActive(true);
    window->addSubview(cell);
    cell->setAccessoryType(c.before);
    window->layoutIfNeeded();
    cell->setAccessoryType(c.after);
    window->layoutIfNeeded();
    EXPECT_TRUE(framesNear(content->frame(), CGRectMake(0, 0, c.contentWidth, 60)));
    EXPECT_TRUE(framesNear(cell->textLabel()->frame(), CGRectMake(16, 0, c.contentWidth - 32, 60)));
    EXPECT_TRUE(framesNear(pinned->frame(), CGRectMake(8, 0, c.contentWidth - 16, 60)));
    cell->removeFromSuperview();
  }
}

// A table controller that answers only the row methods; the base answers the rest.
class ThreeRowsController : public UITableViewController {
  OBJC_CLASS_DECL
  long long numberOfRows(UITableView*, long long) { return 3; }
  RefPtr<UITableViewCell> cellForRow(UITableView*, NSIndexPath*) {
    return make<UITableViewCell>(UITableViewCellStyleDefault, "plain");
  }
};
OBJC_DEFINE_CLASS(
    ThreeRowsController, "TableTestThreeRowsController", UITableViewController,
    objc::method<&ThreeRowsController::numberOfRows>("tableView:numberOfRowsInSection:"),
    objc::method<&ThreeRowsController::cellForRow>("tableView:cellForRowAtIndexPath:"))

TEST_F(TableTest, TableControllerIsItsTablesDataSourceAndDelegate) {
  RefPtr<NSObject> made = class_createInstance(ThreeRowsController::class_());
  Ref<ThreeRowsController> controller(*static_cast<ThreeRowsController*>(
      msgSend<RefPtr<NSObject>>(made, sel<"initWithStyle:">(), UITableViewStyleGrouped).get()));
  UITableView* own = controller->tableView();
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(controller->view(), own);
  EXPECT_EQ(own->style(), UITableViewStyleGrouped);
  EXPECT_EQ(own->dataSource().get(), controller.get());
  EXPECT_EQ(own->delegate().get(), controller.get());
  own->setRowHeight(50);
  own->layoutIfNeeded();
  EXPECT_EQ(own->numberOfSections(), 1);
  EXPECT_EQ(own->rectForRowAtIndexPath(path(0, 2).get()),
            CGRectMake(0, 100, phoneScreenBounds().width(), 50));
  EXPECT_EQ(own->visibleCells().size(), 3u);
  EXPECT_TRUE(own->tapRowAtIndexPath(path(0, 1).get()));  // the base's didSelect does nothing

  Ref<UITableViewController> plain = make<UITableViewController>();
  plain->tableView()->layoutIfNeeded();
  EXPECT_EQ(plain->tableView()->numberOfRowsInSection(0), 0);
}

}  // namespace
