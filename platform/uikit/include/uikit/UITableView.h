#pragma once
// Tables: rows in sections, with optional section headers and footers, shown through a band as
// tall as the view that starts at the content offset.
//
// The data source and the delegate are not retained. The table calls them by message, and only
// with the methods they respond to:
//   data source  numberOfSectionsInTableView: (else 1), tableView:numberOfRowsInSection:,
//                tableView:cellForRowAtIndexPath:
//   delegate     tableView:heightForRowAtIndexPath: (else rowHeight),
//                tableView:heightForHeaderInSection:, tableView:heightForFooterInSection: (else
//                sectionHeaderHeight / sectionFooterHeight), tableView:viewForHeaderInSection:,
//                tableView:viewForFooterInSection:, tableView:willDisplayCell:forRowAtIndexPath:,
//                tableView:didEndDisplayingCell:forRowAtIndexPath:,
//                tableView:didSelectRowAtIndexPath:
// Sections are NSInteger (`long long`), heights `double`.
//
// Loading. reloadData marks the data stale; the table asks for it again when it next lays out
// (or when asked for its counts or geometry), asking for every height at once, as before
// self-sizing rows. The rows whose frames intersect the visible band are present as subviews, in
// content coordinates (see UIScrollView), so that cells in a window get didMoveToWindow and
// layout. Laying out brings the band up to date: each row that leaves it is taken out of the
// view, put in the reuse pool of its identifier and reported with didEndDisplayingCell; then each
// row that enters it is asked of the data source and reported with willDisplayCell before it is
// added. A reload takes every visible row out first. Headers and footers of non-zero height come
// and go the same way; the table keeps the ones that are UITableViewHeaderFooterViews for reuse.
//
// Selection. One row at a time. A user's tap (tapRowAtIndexPath) selects the row, sends
// setSelected:animated: to its cell and then tableView:didSelectRowAtIndexPath: to the delegate.
// selectRowAtIndexPath and deselectRowAtIndexPath change the selection without telling the
// delegate, as on the device.
//
// Threading: main thread only (asserted in debug builds).

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "objc/Ref.h"
#include "uikit/UIScrollView.h"

class NSIndexPath;
class UITableViewCell;
class UITableViewHeaderFooterView;

// The platform's values.
enum UITableViewStyle : long long {
  UITableViewStylePlain = 0,
  UITableViewStyleGrouped = 1,
};
enum UITableViewCellSeparatorStyle : long long {
  UITableViewCellSeparatorStyleNone = 0,
  UITableViewCellSeparatorStyleSingleLine = 1,
  UITableViewCellSeparatorStyleSingleLineEtched = 2,
};
enum UITableViewScrollPosition : long long {
  UITableViewScrollPositionNone = 0,
  UITableViewScrollPositionTop = 1,
  UITableViewScrollPositionMiddle = 2,
  UITableViewScrollPositionBottom = 3,
};

class UITableView : public UIScrollView {
  OBJC_CLASS_DECL
  UITableView();
  // initWithFrame:style:. A grouped table has the grouped background colour.
  UITableView(CGRect frame, UITableViewStyle style);
  ~UITableView() override;

  UITableViewStyle style() const { return style_; }

  // Not retained: null once gone.
  RefPtr<NSObject> dataSource() const { return dataSource_.lock(); }
  void setDataSource(NSObject* dataSource);
  RefPtr<NSObject> delegate() const { return delegate_.lock(); }
  void setDelegate(NSObject* delegate);

  // Defaults: 44 for rows, 0 for headers and footers (none shown without a height from the
  // delegate).
  CGFloat rowHeight() const { return rowHeight_; }
  void setRowHeight(CGFloat height);
  CGFloat sectionHeaderHeight() const { return sectionHeaderHeight_; }
  void setSectionHeaderHeight(CGFloat height);
  CGFloat sectionFooterHeight() const { return sectionFooterHeight_; }
  void setSectionFooterHeight(CGFloat height);
  // Defaults to single line.
  UITableViewCellSeparatorStyle separatorStyle() const { return separatorStyle_; }
  void setSeparatorStyle(UITableViewCellSeparatorStyle style) { separatorStyle_ = style; }

  // Reuse. A registered class must be a UITableViewCell (UITableViewHeaderFooterView) subclass;
  // the table makes it with class_createInstance and initWithStyle:reuseIdentifier: (default
  // style) or initWithReuseIdentifier:, by message. A later registration of an identifier wins.
  void registerClassForCellReuseIdentifier(Class cellClass, const std::string& identifier);
  void registerClassForHeaderFooterViewReuseIdentifier(Class viewClass,
                                                       const std::string& identifier);
  // A cell from the identifier's reuse pool (sent prepareForReuse), else a new one of the
  // registered class; null when there is neither.
  RefPtr<UITableViewCell> dequeueReusableCellWithIdentifier(const std::string& identifier);
  // The same, but an identifier with neither is a programming error.
  Ref<UITableViewCell> dequeueReusableCellWithIdentifier(const std::string& identifier,
                                                         NSIndexPath* indexPath);
  RefPtr<UITableViewHeaderFooterView> dequeueReusableHeaderFooterViewWithIdentifier(
      const std::string& identifier);

  void reloadData();
  long long numberOfSections();
  long long numberOfRowsInSection(long long section);  // 0 for a section that does not exist
  // In content coordinates; zero for what does not exist.
  CGRect rectForRowAtIndexPath(NSIndexPath* indexPath);
  CGRect rectForHeaderInSection(long long section);
  CGRect rectForFooterInSection(long long section);

  // The visible cell of a row, null when the row is not visible. Held by the table.
  UITableViewCell* cellForRowAtIndexPath(NSIndexPath* indexPath) const;
  RefPtr<NSIndexPath> indexPathForCell(UITableViewCell* cell) const;
  // In row order.
  std::vector<UITableViewCell*> visibleCells() const;
  std::vector<Ref<NSIndexPath>> indexPathsForVisibleRows() const;
  // The visible header (footer) view of a section; null when none is visible.
  UIView* headerViewForSection(long long section) const;
  UIView* footerViewForSection(long long section) const;
  // The sections with a visible header, row or footer, in order.
  std::vector<long long> visibleSections() const;

  // Scrolling: the offset stays within the scrollable range. The band is brought up to date at
  // the next layout (layoutIfNeeded for at once).
  void scrollToRowAtIndexPath(NSIndexPath* indexPath, UITableViewScrollPosition position,
                              bool animated);
  // Moves the band by `rows` rows: the row `rows` after (before, when negative) the first visible
  // one comes to the top, as far as the content reaches.
  void scrollByRows(long long rows);

  // Null when no row is selected.
  RefPtr<NSIndexPath> indexPathForSelectedRow() const;
  // Null deselects. Scrolls the row into view unless the position is none.
  void selectRowAtIndexPath(NSIndexPath* indexPath, bool animated,
                            UITableViewScrollPosition position);
  void deselectRowAtIndexPath(NSIndexPath* indexPath, bool animated);
  // A user's tap on a row (the simulated user calls this): answers NO, doing nothing, when the row
  // is not visible.
  bool tapRowAtIndexPath(NSIndexPath* indexPath);

  void layoutSubviews();  // by message: loads stale data and brings the band up to date

 private:
  using RowKey = std::pair<long long, long long>;    // section, row
  using SupplementKey = std::pair<long long, bool>;  // section, footer
  struct SectionGeometry {
    CGFloat headerY = 0, headerHeight = 0;
    std::vector<CGFloat> rowY, rowHeight;
    CGFloat footerY = 0, footerHeight = 0;
  };

  void loadDataIfNeeded();
  void recycleAllVisible();
  void updateVisibleBand();
  Ref<UITableViewCell> cellFromDataSource(const RowKey& row);
  RefPtr<UIView> supplementFromDelegate(const SupplementKey& key);
  void recycle(const RefPtr<UIView>& view);
  bool intersectsBand(CGFloat y, CGFloat height) const;
  CGRect rectFor(const RowKey& row) const;
  CGRect rectFor(const SupplementKey& key) const;
  bool rowExists(const RowKey& row) const;
  void setContentOffsetWithinRange(CGFloat y);
  void sendSetSelected(UITableViewCell* cell, bool selected, bool animated);

  UITableViewStyle style_ = UITableViewStylePlain;
  WeakRef<NSObject> dataSource_;
  WeakRef<NSObject> delegate_;
  CGFloat rowHeight_ = 44;
  CGFloat sectionHeaderHeight_ = 0;
  CGFloat sectionFooterHeight_ = 0;
  UITableViewCellSeparatorStyle separatorStyle_ = UITableViewCellSeparatorStyleSingleLine;

  std::map<std::string, Class> cellClasses_;
  std::map<std::string, Class> headerFooterClasses_;
  std::map<std::string, std::vector<Ref<UITableViewCell>>> cellPool_;
  std::map<std::string, std::vector<Ref<UITableViewHeaderFooterView>>> headerFooterPool_;

  bool dataStale_ = true;
  std::vector<SectionGeometry> sections_;
  std::map<RowKey, Ref<UITableViewCell>> visibleCells_;
  std::map<SupplementKey, RefPtr<UIView>> visibleSupplements_;  // null: the delegate gave none
  std::optional<RowKey> selected_;
};
