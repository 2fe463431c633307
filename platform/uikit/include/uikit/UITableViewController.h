#pragma once
// Table view controllers: a controller whose view is a table, with itself as the table's data
// source and delegate.
//
// It answers the data-source and delegate methods the table sends, by message, with the
// platform's defaults, so that a subclass overrides only what it needs: one section, no rows, no
// header or footer views, the table's own rowHeight / sectionHeaderHeight / sectionFooterHeight,
// and nothing done on display, end of display or selection.
//
// Threading: main thread only (asserted in debug builds).

#include "objc/Ref.h"
#include "uikit/NSIndexPath.h"
#include "uikit/UITableView.h"
#include "uikit/UITableViewCell.h"
#include "uikit/UIViewController.h"

class UITableViewController : public UIViewController {
  OBJC_CLASS_DECL
  UITableViewController() = default;
  // initWithStyle:, made in one step.
  explicit UITableViewController(UITableViewStyle style) : style_(style) {}
  // The message form, for an instance made through the runtime (and subclasses' overrides).
  RefPtr<UITableViewController> initWithStyle(UITableViewStyle style);

  UITableViewStyle style() const { return style_; }
  // The controller's view (loads it); held by the controller.
  UITableView* tableView();

  void loadView();  // by message: a table of the controller's style, the size of the screen

  // The defaults, sent by message (see above).
  long long numberOfSectionsInTableView(UITableView* tableView);
  long long numberOfRowsInSection(UITableView* tableView, long long section);
  RefPtr<UITableViewCell> cellForRowAtIndexPath(UITableView* tableView, NSIndexPath* indexPath);
  double heightForRowAtIndexPath(UITableView* tableView, NSIndexPath* indexPath);
  double heightForHeaderInSection(UITableView* tableView, long long section);
  double heightForFooterInSection(UITableView* tableView, long long section);
  RefPtr<UIView> viewForHeaderInSection(UITableView* tableView, long long section);
  RefPtr<UIView> viewForFooterInSection(UITableView* tableView, long long section);
  void willDisplayCell(UITableView* tableView, UITableViewCell* cell, NSIndexPath* indexPath);
  void didEndDisplayingCell(UITableView* tableView, UITableViewCell* cell, NSIndexPath* indexPath);
  void didSelectRowAtIndexPath(UITableView* tableView, NSIndexPath* indexPath);

 private:
  UITableViewStyle style_ = UITableViewStylePlain;
  RefPtr<UITableView> tableView_;
};
