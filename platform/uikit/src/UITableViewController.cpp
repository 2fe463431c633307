/*
 * Gives a table screen its controller: the root view is a table that has the controller as both
 * data source and delegate. The table is built when the view is first asked for, with the style
 * kept from initialization. The other methods are default answers to the table's questions,
 * describing one section without rows, so a subclass replaces just those it needs. Heights are
 * read back from the table, which keeps its own settings in force unless a subclass overrides
 * them.
 */
#include "uikit/UITableViewController.h"

#include "uikit/UITableViewCell.h"
#include "uikit/UIWindow.h"

OBJC_DEFINE_CLASS(
    UITableViewController, "UITableViewController", UIViewController,
    objc::method<&UITableViewController::initWithStyle>("initWithStyle:"),
    objc::method<&UITableViewController::loadView>("loadView"),
    objc::method<&UITableViewController::numberOfSectionsInTableView>(
        "numberOfSectionsInTableView:"),
    objc::method<&UITableViewController::numberOfRowsInSection>("tableView:numberOfRowsInSection:"),
    objc::method<&UITableViewController::cellForRowAtIndexPath>("tableView:cellForRowAtIndexPath:"),
    objc::method<&UITableViewController::heightForRowAtIndexPath>(
        "tableView:heightForRowAtIndexPath:"),
    objc::method<&UITableViewController::heightForHeaderInSection>(
        "tableView:heightForHeaderInSection:"),
    objc::method<&UITableViewController::heightForFooterInSection>(
        "tableView:heightForFooterInSection:"),
    objc::method<&UITableViewController::viewForHeaderInSection>(
        "tableView:viewForHeaderInSection:"),
    objc::method<&UITableViewController::viewForFooterInSection>(
        "tableView:viewForFooterInSection:"),
    objc::method<&UITableViewController::willDisplayCell>(
        "tableView:willDisplayCell:forRowAtIndexPath:"),
    objc::method<&UITableViewController::didEndDisplayingCell>(
        "tableView:didEndDisplayingCell:forRowAtIndexPath:"),
    objc::method<&UITableViewController::didSelectRowAtIndexPath>(
        "tableView:didSelectRowAtIndexPath:"))

RefPtr<UITableViewController> UITableViewController::initWithStyle(UITableViewStyle style) {
  // Read when loadView builds the table, so a style set after loading does not reach the existing
  // table.
  style_ = style;
  return this;
}

// Asking for view() first runs loadView if nothing is loaded yet. The result is null if an
// override of loadView never sets tableView_.
UITableView* UITableViewController::tableView() {
  view();
  return tableView_.get();
}

void UITableViewController::loadView() {
  tableView_ = make<UITableView>(phoneScreenBounds(), style_);
  // Both roles are connected before setView installs the table as the controller's view.
  tableView_->setDataSource(this);
  tableView_->setDelegate(this);
  setView(tableView_);
}

long long UITableViewController::numberOfSectionsInTableView(UITableView*) {
  return 1;
}

long long UITableViewController::numberOfRowsInSection(UITableView*, long long) {
  return 0;
}

// Matches the default of zero rows: a subclass that reports rows has to supply their cells as
// well.
RefPtr<UITableViewCell> UITableViewController::cellForRowAtIndexPath(UITableView*, NSIndexPath*) {
  return nullptr;
}

// The 44 applies only when no table is passed; otherwise the table's rowHeight decides.
double UITableViewController::heightForRowAtIndexPath(UITableView* tableView, NSIndexPath*) {
  return tableView ? tableView->rowHeight() : 44;
}

double UITableViewController::heightForHeaderInSection(UITableView* tableView, long long) {
  return tableView ? tableView->sectionHeaderHeight() : 0;
}

double UITableViewController::heightForFooterInSection(UITableView* tableView, long long) {
  return tableView ? tableView->sectionFooterHeight() : 0;
}

RefPtr<UIView> UITableViewController::viewForHeaderInSection(UITableView*, long long) {
  return nullptr;
}

RefPtr<UIView> UITableViewController::viewForFooterInSection(UITableView*, long long) {
  return nullptr;
}

void UITableViewController::willDisplayCell(UITableView*, UITableViewCell*, NSIndexPath*) {}

void UITableViewController::didEndDisplayingCell(UITableView*, UITableViewCell*, NSIndexPath*) {}

void UITableViewController::didSelectRowAtIndexPath(UITableView*, NSIndexPath*) {}
