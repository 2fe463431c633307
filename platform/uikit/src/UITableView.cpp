/*
 * Lays out rows, headers and footers from a data source and a delegate, and keeps views only for
 * what the visible band touches. Changes to the sources or heights mark the data stale; the next
 * layout or geometry query then asks for counts and heights and caches every position in
 * sections_. Layout compares the band with the visible maps, moves what left into reuse pools
 * keyed by identifier, and asks for views for what entered. Selection is kept as a row key, apart
 * from the cells, so it outlives their reuse.
 */
#include "uikit/UITableView.h"

#include <algorithm>

#include "ControllerSupport.h"
#include "dispatch/MainLoop.h"
#include "foundation/NSString.h"
#include "objc/message.h"
#include "uikit/NSIndexPath.h"
#include "uikit/UIColor.h"
#include "uikit/UITableViewCell.h"
#include "uikit/UITableViewHeaderFooterView.h"
#include "uikit/UITraitCollection.h"

OBJC_DEFINE_CLASS(UITableView, "UITableView", UIScrollView,
                  objc::method<&UITableView::layoutSubviews>("layoutSubviews"))

namespace {

// The base class itself counts as a match, and a null class gives false.
bool isSubclass(Class cls, Class base) {
  for (Class c = cls; c; c = class_getSuperclass(c))
    if (c == base) return true;
  return false;
}

// Made through the runtime and initialised by message, as the table makes registered classes.
template <class T, class... A>
Ref<T> makeRegistered(Class cls, SEL init, const A&... args) {
  RefPtr<NSObject> object = class_createInstance(cls);
  if (!object)
    uikit_detail::programmingError(std::string("cannot make an instance of ") + class_getName(cls));
  // The result of init is used from here on, since an initialiser may return another object or
  // none.
  RefPtr<NSObject> initialised = msgSend<RefPtr<NSObject>>(object, init, args...);
  if (!initialised || !initialised->isKindOfClass(T::class_()))
    uikit_detail::programmingError(std::string(sel_getName(init)) + " of " + class_getName(cls) +
                                   " gave no " + class_getName(T::class_()));
  // The cast relies on the isKindOfClass check above.
  return Ref<T>(*static_cast<T*>(initialised.get()));
}

// The view that went into `pool` last, told by message that it is reused; null when there is none.
template <class T>
RefPtr<T> takeReused(std::vector<Ref<T>>& pool) {
  if (pool.empty()) return nullptr;
  Ref<T> view = pool.back();
  // Taken out of the pool before the message, so code run by prepareForReuse cannot be handed the
  // same view.
  pool.pop_back();
  msgSend(view, sel<"prepareForReuse">());
  return view;
}

// The grouped style's background: the system's grouped background colour.
Ref<UIColor> groupedBackgroundColor() {
  // A provider rather than a fixed colour, so the choice follows the traits it is asked with;
  // missing traits give the light colour.
  return UIColor::colorWithDynamicProvider([](UITraitCollection* traits) {
    if (traits && traits->userInterfaceStyle() == UIUserInterfaceStyleDark)
      return UIColor::blackColor();
    return UIColor::colorWithRGBA(242 / 255.0, 242 / 255.0, 247 / 255.0, 1);
  });
}

}  // namespace

UITableView::UITableView() : UITableView(CGRectZero, UITableViewStylePlain) {}

UITableView::UITableView(CGRect frame, UITableViewStyle style)
    : UIScrollView(frame), style_(style) {
  if (style == UITableViewStyleGrouped) setBackgroundColor(groupedBackgroundColor().get());
}

UITableView::~UITableView() = default;

void UITableView::setDataSource(NSObject* dataSource) {
  dataSource_ = dataSource;
  // Cached counts and heights came from the old source, so they have to be asked for again.
  reloadData();
}

void UITableView::setDelegate(NSObject* delegate) {
  delegate_ = delegate;
  reloadData();
}

void UITableView::setRowHeight(CGFloat height) {
  rowHeight_ = height;
  reloadData();
}

void UITableView::setSectionHeaderHeight(CGFloat height) {
  sectionHeaderHeight_ = height;
  reloadData();
}

void UITableView::setSectionFooterHeight(CGFloat height) {
  sectionFooterHeight_ = height;
  reloadData();
}

void UITableView::registerClassForCellReuseIdentifier(Class cellClass,
                                                      const std::string& identifier) {
  dispatch::assertMainThread("-[UITableView registerClass:forCellReuseIdentifier:]");
  if (cellClass && !isSubclass(cellClass, UITableViewCell::class_()))
    uikit_detail::programmingError(std::string("must pass a class of kind UITableViewCell, not ") +
                                   class_getName(cellClass));
  // A null class is stored as well and cancels an earlier registration, because dequeuing treats
  // it as none.
  cellClasses_[identifier] = cellClass;
}

void UITableView::registerClassForHeaderFooterViewReuseIdentifier(Class viewClass,
                                                                  const std::string& identifier) {
  dispatch::assertMainThread("-[UITableView registerClass:forHeaderFooterViewReuseIdentifier:]");
  if (viewClass && !isSubclass(viewClass, UITableViewHeaderFooterView::class_()))
    uikit_detail::programmingError(
        std::string("must pass a class of kind UITableViewHeaderFooterView, not ") +
        class_getName(viewClass));
  headerFooterClasses_[identifier] = viewClass;
}

RefPtr<UITableViewCell> UITableView::dequeueReusableCellWithIdentifier(
    const std::string& identifier) {
  dispatch::assertMainThread("-[UITableView dequeueReusableCellWithIdentifier:]");
  // A waiting cell comes before a new one. Indexing the map creates an empty pool for an
  // identifier not seen before, which takeReused answers with null.
  if (RefPtr<UITableViewCell> cell = takeReused(cellPool_[identifier])) return cell;
  auto registered = cellClasses_.find(identifier);
  // Without a registered class the caller gets null and is expected to make the cell itself.
  if (registered == cellClasses_.end() || !registered->second) return nullptr;
  return makeRegistered<UITableViewCell>(
      registered->second, sel<"initWithStyle:reuseIdentifier:">(), UITableViewCellStyleDefault,
      NSString::stringWithUTF8String(identifier));
}

Ref<UITableViewCell> UITableView::dequeueReusableCellWithIdentifier(const std::string& identifier,
                                                                    NSIndexPath*) {
  // Unlike the variant without an index path, this one treats a missing cell as a programming
  // error.
  RefPtr<UITableViewCell> cell = dequeueReusableCellWithIdentifier(identifier);
  if (!cell)
    uikit_detail::programmingError(
        "unable to dequeue a cell with identifier " + identifier +
        " - must register a nib or a class for the identifier or connect a "
        "prototype cell in a storyboard");
  return cell.ref();
}

RefPtr<UITableViewHeaderFooterView> UITableView::dequeueReusableHeaderFooterViewWithIdentifier(
    const std::string& identifier) {
  dispatch::assertMainThread("-[UITableView dequeueReusableHeaderFooterViewWithIdentifier:]");
  if (RefPtr<UITableViewHeaderFooterView> view = takeReused(headerFooterPool_[identifier]))
    return view;
  auto registered = headerFooterClasses_.find(identifier);
  if (registered == headerFooterClasses_.end() || !registered->second) return nullptr;
  return makeRegistered<UITableViewHeaderFooterView>(registered->second,
                                                     sel<"initWithReuseIdentifier:">(),
                                                     NSString::stringWithUTF8String(identifier));
}

void UITableView::reloadData() {
  dispatch::assertMainThread("-[UITableView reloadData]");
  // Only marks the data; several reloads before the next layout or query cost one load.
  dataStale_ = true;
  setNeedsLayout();
}

long long UITableView::numberOfSections() {
  // Counts are loaded on demand, so a query right after reloadData does not wait for layout.
  loadDataIfNeeded();
  return static_cast<long long>(sections_.size());
}

long long UITableView::numberOfRowsInSection(long long section) {
  loadDataIfNeeded();
  if (section < 0 || section >= numberOfSections()) return 0;
  // rowY has one entry for each row, even a row of zero height.
  return static_cast<long long>(sections_[section].rowY.size());
}

CGRect UITableView::rectForRowAtIndexPath(NSIndexPath* indexPath) {
  loadDataIfNeeded();
  if (!indexPath) return CGRectZero;
  // A row that does not exist gives the zero rect.
  return rectFor(RowKey{indexPath->section(), indexPath->row()});
}

CGRect UITableView::rectForHeaderInSection(long long section) {
  loadDataIfNeeded();
  // The flag in a SupplementKey is false for a header and true for a footer.
  return rectFor(SupplementKey{section, false});
}

CGRect UITableView::rectForFooterInSection(long long section) {
  loadDataIfNeeded();
  return rectFor(SupplementKey{section, true});
}

UITableViewCell* UITableView::cellForRowAtIndexPath(NSIndexPath* indexPath) const {
  if (!indexPath) return nullptr;
  // Only rows with a cell in the table are found; a row scrolled out of the band gives null, and
  // stale data is not loaded here.
  auto it = visibleCells_.find({indexPath->section(), indexPath->row()});
  return it == visibleCells_.end() ? nullptr : it->second.get();
}

RefPtr<NSIndexPath> UITableView::indexPathForCell(UITableViewCell* cell) const {
  // A RowKey holds the section first and the row second, while indexPathForRow takes the row
  // first.
  for (const auto& [row, visible] : visibleCells_)
    if (visible.get() == cell) return NSIndexPath::indexPathForRow(row.second, row.first);
  return nullptr;
}

std::vector<UITableViewCell*> UITableView::visibleCells() const {
  std::vector<UITableViewCell*> cells;
  // The map is ordered by its key, so cells come out by section and then by row.
  for (const auto& [row, cell] : visibleCells_) cells.push_back(cell.get());
  return cells;
}

std::vector<Ref<NSIndexPath>> UITableView::indexPathsForVisibleRows() const {
  std::vector<Ref<NSIndexPath>> paths;
  for (const auto& [row, cell] : visibleCells_)
    paths.push_back(NSIndexPath::indexPathForRow(row.second, row.first));
  return paths;
}

UIView* UITableView::headerViewForSection(long long section) const {
  auto it = visibleSupplements_.find({section, false});
  return it == visibleSupplements_.end() ? nullptr : it->second.get();
}

UIView* UITableView::footerViewForSection(long long section) const {
  auto it = visibleSupplements_.find({section, true});
  return it == visibleSupplements_.end() ? nullptr : it->second.get();
}

std::vector<long long> UITableView::visibleSections() const {
  std::vector<long long> sections;
  for (const auto& [row, cell] : visibleCells_) sections.push_back(row.first);
  // An entry may hold a null view, where the delegate supplied none; such an entry does not make
  // its section visible.
  for (const auto& [key, view] : visibleSupplements_)
    if (view) sections.push_back(key.first);
  std::sort(sections.begin(), sections.end());
  // unique drops only neighbouring duplicates, hence the sort before it.
  sections.erase(std::unique(sections.begin(), sections.end()), sections.end());
  return sections;
}

void UITableView::scrollToRowAtIndexPath(NSIndexPath* indexPath, UITableViewScrollPosition position,
                                         bool) {
  dispatch::assertMainThread("-[UITableView scrollToRowAtIndexPath:atScrollPosition:animated:]");
  loadDataIfNeeded();
  // Checked after loading, so the row is judged by the current counts.
  if (!indexPath || !rowExists({indexPath->section(), indexPath->row()})) return;
  const CGRect rect = rectFor(RowKey{indexPath->section(), indexPath->row()});
  const CGFloat height = frame().height();
  const CGFloat top = contentOffset().y;
  CGFloat y = top;
  switch (position) {
    case UITableViewScrollPositionTop:
      y = rect.minY();
      break;
    case UITableViewScrollPositionMiddle:
      // Puts the row's centre on the band's centre: a row at 440 and 44 high in a table 600 high
      // gives 440 + 22 - 300 = 162.
      y = rect.minY() + rect.height() / 2 - height / 2;
      break;
    case UITableViewScrollPositionBottom:
      y = rect.maxY() - height;
      break;
    case UITableViewScrollPositionNone:  // the least movement that shows the whole row
      if (rect.minY() < top)
        y = rect.minY();
      else if (rect.maxY() > top + height)
        y = rect.maxY() - height;
      break;
  }
  // Rows near either end may not reach the place asked for, because the offset is kept within the
  // content.
  setContentOffsetWithinRange(y);
}

void UITableView::scrollByRows(long long rows) {
  dispatch::assertMainThread("-[UITableView scrollByRows]");
  loadDataIfNeeded();
  // Rows of zero height are left out, so a step always lands on a row that takes up space.
  std::vector<CGFloat> tops;  // of every row with a height, in order
  for (const SectionGeometry& section : sections_)
    for (size_t r = 0; r < section.rowY.size(); ++r)
      if (section.rowHeight[r] > 0) tops.push_back(section.rowY[r]);
  if (tops.empty()) return;
  const CGFloat top = contentOffset().y;
  // With tops 0, 44 and 88 and an offset of 50, the scan stops at index 1, as 88 is past 50.
  // Scrolling by 1 then targets 88, and by -1 targets 0.
  long long first = 0;  // the first row that is not wholly above the band
  while (first + 1 < static_cast<long long>(tops.size()) && tops[first + 1] <= top) ++first;
  // Steps past either end stop at the first or last row.
  const long long target =
      std::clamp<long long>(first + rows, 0, static_cast<long long>(tops.size()) - 1);
  setContentOffsetWithinRange(tops[target]);
}

RefPtr<NSIndexPath> UITableView::indexPathForSelectedRow() const {
  if (!selected_) return nullptr;
  return NSIndexPath::indexPathForRow(selected_->second, selected_->first);
}

void UITableView::selectRowAtIndexPath(NSIndexPath* indexPath, bool animated,
                                       UITableViewScrollPosition position) {
  dispatch::assertMainThread("-[UITableView selectRowAtIndexPath:animated:scrollPosition:]");
  // The messages below run cell code that could release the table.
  Ref<UITableView> keep(*this);
  if (selected_) {
    // Copied and cleared before the message, so code run by the old cell already sees no
    // selection.
    const RowKey previous = *selected_;
    selected_.reset();
    if (auto it = visibleCells_.find(previous); it != visibleCells_.end())
      sendSetSelected(it->second, false, animated);
  }
  // A null path only clears the selection.
  if (!indexPath) return;
  // Recorded even when the row has no cell now; updateVisibleBand passes the state on when the row
  // enters.
  selected_ = RowKey{indexPath->section(), indexPath->row()};
  if (auto it = visibleCells_.find(*selected_); it != visibleCells_.end())
    sendSetSelected(it->second, true, animated);
  if (position != UITableViewScrollPositionNone)
    scrollToRowAtIndexPath(indexPath, position, animated);
}

void UITableView::deselectRowAtIndexPath(NSIndexPath* indexPath, bool animated) {
  dispatch::assertMainThread("-[UITableView deselectRowAtIndexPath:animated:]");
  // Only the selected row can be deselected; for another path nothing happens.
  if (!indexPath || !selected_ || *selected_ != RowKey{indexPath->section(), indexPath->row()})
    return;
  Ref<UITableView> keep(*this);
  selected_.reset();
  if (UITableViewCell* cell = cellForRowAtIndexPath(indexPath))
    sendSetSelected(cell, false, animated);
}

bool UITableView::tapRowAtIndexPath(NSIndexPath* indexPath) {
  dispatch::assertMainThread("-[UITableView tapRowAtIndexPath]");
  // A tap needs a cell in the table, which also rules out a null path.
  if (!cellForRowAtIndexPath(indexPath)) return false;
  Ref<UITableView> keep(*this);
  // Keeps the path alive until the delegate has been told, whatever the selection callbacks do.
  Ref<NSIndexPath> tapped(*indexPath);
  // The selection is set first, so the delegate already finds the tapped row selected.
  selectRowAtIndexPath(tapped, false, UITableViewScrollPositionNone);
  RefPtr<NSObject> delegate = delegate_.lock();
  if (delegate && delegate->respondsToSelector(sel<"tableView:didSelectRowAtIndexPath:">()))
    msgSend(delegate, sel<"tableView:didSelectRowAtIndexPath:">(), this, tapped.get());
  return true;
}

void UITableView::layoutSubviews() {
  // The positions must be current before the band is compared with them.
  loadDataIfNeeded();
  updateVisibleBand();
}

void UITableView::loadDataIfNeeded() {
  if (!dataStale_) return;
  dataStale_ = false;  // before asking: the data source may ask the table for its counts
  Ref<UITableView> keep(*this);
  // Visible views go back to the pools while their keys still mean the old rows; new counts could
  // give the same keys to other content.
  recycleAllVisible();
  sections_.clear();
  // Locked once, so both objects stay alive through all the questions below.
  RefPtr<NSObject> dataSource = dataSource_.lock();
  RefPtr<NSObject> delegate = delegate_.lock();
  auto answers = [](const RefPtr<NSObject>& object, SEL sel) {
    return object && object->respondsToSelector(sel);
  };
  // Without a data source there are no sections; with one that does not answer the section count
  // there is one.
  long long sectionCount = 0;
  if (dataSource)
    sectionCount = answers(dataSource, sel<"numberOfSectionsInTableView:">())
                       ? msgSend<long long>(dataSource, sel<"numberOfSectionsInTableView:">(), this)
                       : 1;
  // Looked up once for the whole load rather than once a row.
  const bool rowHeights = answers(delegate, sel<"tableView:heightForRowAtIndexPath:">());
  const bool headerHeights = answers(delegate, sel<"tableView:heightForHeaderInSection:">());
  const bool footerHeights = answers(delegate, sel<"tableView:heightForFooterInSection:">());
  // A section header's or footer's height: the delegate's answer when it gives one, never negative.
  auto bandHeight = [&](bool asked, SEL selector, CGFloat fallback, long long section) {
    return std::max<CGFloat>(0,
                             asked ? msgSend<double>(delegate, selector, this, section) : fallback);
  };
  // y runs down the content. A header of 30, two rows of 44 and a footer of 10 put the rows at 30
  // and 74, the footer at 118 and the next section at 128.
  CGFloat y = 0;
  for (long long s = 0; s < sectionCount; ++s) {
    SectionGeometry section;
    section.headerY = y;
    section.headerHeight = bandHeight(headerHeights, sel<"tableView:heightForHeaderInSection:">(),
                                      sectionHeaderHeight_, s);
    y += section.headerHeight;
    const long long rowCount =
        msgSend<long long>(dataSource, sel<"tableView:numberOfRowsInSection:">(), this, s);
    for (long long r = 0; r < rowCount; ++r) {
      CGFloat height = rowHeight_;
      if (rowHeights)
        height = msgSend<double>(delegate, sel<"tableView:heightForRowAtIndexPath:">(), this,
                                 NSIndexPath::indexPathForRow(r, s));
      section.rowY.push_back(y);
      // A negative height counts as 0, so positions never run backwards.
      section.rowHeight.push_back(std::max<CGFloat>(0, height));
      y += section.rowHeight.back();
    }
    section.footerY = y;
    section.footerHeight = bandHeight(footerHeights, sel<"tableView:heightForFooterInSection:">(),
                                      sectionFooterHeight_, s);
    y += section.footerHeight;
    sections_.push_back(std::move(section));
  }
  setContentSize({frame().width(), y});
  // The selection survives a reload by position, and is dropped only if that row is gone.
  if (selected_ && !rowExists(*selected_)) selected_.reset();
}

void UITableView::recycleAllVisible() {
  std::map<RowKey, Ref<UITableViewCell>> leaving;
  // Swapped out first, so delegate code called below finds no visible cells and cannot disturb the
  // loop.
  leaving.swap(visibleCells_);
  std::map<SupplementKey, RefPtr<UIView>> supplements;
  supplements.swap(visibleSupplements_);
  RefPtr<NSObject> delegate = delegate_.lock();
  const bool reportsEnd =
      delegate &&
      delegate->respondsToSelector(sel<"tableView:didEndDisplayingCell:forRowAtIndexPath:">());
  for (const auto& [row, cell] : leaving) {
    cell->removeFromSuperview();
    recycle(cell);
    if (reportsEnd)
      msgSend(delegate, sel<"tableView:didEndDisplayingCell:forRowAtIndexPath:">(), this,
              cell.get(), NSIndexPath::indexPathForRow(row.second, row.first));
  }
  // Supplements have no end-display message here; null entries are skipped by recycle.
  for (const auto& [key, view] : supplements) recycle(view);
}

void UITableView::updateVisibleBand() {
  Ref<UITableView> keep(*this);
  RefPtr<NSObject> delegate = delegate_.lock();
  auto answers = [&](SEL sel) { return delegate && delegate->respondsToSelector(sel); };

  // What the band shows now.
  std::vector<RowKey> rows;
  // Row and supplement keys are collected before any view changes, so the two passes below work
  // from the same picture of the band.
  std::vector<SupplementKey> supplements;
  for (long long s = 0; s < static_cast<long long>(sections_.size()); ++s) {
    const SectionGeometry& section = sections_[s];
    if (intersectsBand(section.headerY, section.headerHeight)) supplements.push_back({s, false});
    for (long long r = 0; r < static_cast<long long>(section.rowY.size()); ++r)
      if (intersectsBand(section.rowY[r], section.rowHeight[r])) rows.push_back({s, r});
    if (intersectsBand(section.footerY, section.footerHeight)) supplements.push_back({s, true});
  }

  // Leaving first, so that the rows entering can reuse their cells.
  std::vector<std::pair<RowKey, Ref<UITableViewCell>>> leaving;
  for (auto it = visibleCells_.begin(); it != visibleCells_.end();) {
    if (std::find(rows.begin(), rows.end(), it->first) == rows.end()) {
      // The cell is held in leaving and taken out of the map before any message is sent about it.
      leaving.emplace_back(it->first, it->second);
      it = visibleCells_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = visibleSupplements_.begin(); it != visibleSupplements_.end();) {
    if (std::find(supplements.begin(), supplements.end(), it->first) == supplements.end()) {
      // recycle also takes the view off the table.
      recycle(it->second);
      it = visibleSupplements_.erase(it);
    } else {
      ++it;
    }
  }
  const bool reportsEnd = answers(sel<"tableView:didEndDisplayingCell:forRowAtIndexPath:">());
  for (const auto& [row, cell] : leaving) {
    cell->removeFromSuperview();
    // Pooled before the entering rows ask for cells, so one scroll step can reuse what it has just
    // freed.
    recycle(cell);
    if (reportsEnd)
      msgSend(delegate, sel<"tableView:didEndDisplayingCell:forRowAtIndexPath:">(), this,
              cell.get(), NSIndexPath::indexPathForRow(row.second, row.first));
  }

  // Entering, in order; rows that stay follow the table's width.
  const bool reportsWillDisplay = answers(sel<"tableView:willDisplayCell:forRowAtIndexPath:">());
  for (const RowKey& row : rows) {
    if (auto it = visibleCells_.find(row); it != visibleCells_.end()) {
      // Set again for rows that stay, because a reload or a new width can change the rect.
      it->second->setFrame(rectFor(row));
      continue;
    }
    Ref<UITableViewCell> cell = cellFromDataSource(row);
    cell->setFrame(rectFor(row));
    // A reused cell may carry the state of its former row, so it is matched to the selection. An
    // empty selected_ equals no row.
    const bool selected = selected_ == row;
    if (cell->isSelected() != selected) sendSetSelected(cell, selected, false);
    // Sent once the frame and selection are set but before the cell is recorded, so
    // cellForRowAtIndexPath does not find it yet during this call.
    if (reportsWillDisplay)
      msgSend(delegate, sel<"tableView:willDisplayCell:forRowAtIndexPath:">(), this, cell.get(),
              NSIndexPath::indexPathForRow(row.second, row.first));
    visibleCells_.emplace(row, cell);
    addSubview(cell);
  }
  for (const SupplementKey& key : supplements) {
    if (auto it = visibleSupplements_.find(key); it != visibleSupplements_.end()) {
      if (it->second) it->second->setFrame(rectFor(key));
      continue;
    }
    RefPtr<UIView> view = supplementFromDelegate(key);
    // A null answer is recorded too, so the delegate is not asked again on each layout while the
    // section's header or footer stays in the band.
    visibleSupplements_.emplace(key, view);
    if (!view) continue;
    view->setFrame(rectFor(key));
    addSubview(view);
  }
}

Ref<UITableViewCell> UITableView::cellFromDataSource(const RowKey& row) {
  RefPtr<NSObject> dataSource = dataSource_.lock();
  RefPtr<NSObject> cell =
      msgSend<RefPtr<NSObject>>(dataSource, sel<"tableView:cellForRowAtIndexPath:">(), this,
                                NSIndexPath::indexPathForRow(row.second, row.first));
  // Covers a null answer as well as an object of another class; the cast below depends on it.
  if (!cell || !cell->isKindOfClass(UITableViewCell::class_()))
    uikit_detail::programmingError(
        "UITableView (" + debugDescription() + ") failed to obtain a cell from its dataSource (" +
        (dataSource ? dataSource->debugDescription() : std::string("nil")) + ")");
  return Ref<UITableViewCell>(*static_cast<UITableViewCell*>(cell.get()));
}

RefPtr<UIView> UITableView::supplementFromDelegate(const SupplementKey& key) {
  RefPtr<NSObject> delegate = delegate_.lock();
  const SEL selector = key.second ? sel<"tableView:viewForFooterInSection:">()
                                  : sel<"tableView:viewForHeaderInSection:">();
  if (!delegate || !delegate->respondsToSelector(selector)) return nullptr;
  RefPtr<NSObject> view = msgSend<RefPtr<NSObject>>(delegate, selector, this, key.first);
  // An answer that is not a view is treated like no view at all, unlike a missing cell.
  if (!view || !view->isKindOfClass(UIView::class_())) return nullptr;
  return RefPtr<UIView>(static_cast<UIView*>(view.get()));
}

void UITableView::recycle(const RefPtr<UIView>& view) {
  if (!view) return;
  // A view that has since moved to another parent stays there.
  if (view->superview() == this) view->removeFromSuperview();
  if (view->isKindOfClass(UITableViewCell::class_())) {
    auto* cell = static_cast<UITableViewCell*>(view.get());
    // A cell without an identifier could not be asked for again, so it is not pooled.
    if (!cell->reuseIdentifier().empty()) cellPool_[cell->reuseIdentifier()].emplace_back(*cell);
  } else if (view->isKindOfClass(UITableViewHeaderFooterView::class_())) {
    auto* headerFooter = static_cast<UITableViewHeaderFooterView*>(view.get());
    if (!headerFooter->reuseIdentifier().empty())
      headerFooterPool_[headerFooter->reuseIdentifier()].emplace_back(*headerFooter);
  }
}

bool UITableView::intersectsBand(CGFloat y, CGFloat height) const {
  const CGFloat top = contentOffset().y;
  // Touching an edge is not enough. With an offset of 100 and a height of 500, a row from 56 to
  // 100 is out, as is one starting at 600. Zero heights never count, so no view is requested for
  // them.
  return height > 0 && y < top + frame().height() && y + height > top;
}

CGRect UITableView::rectFor(const RowKey& row) const {
  if (!rowExists(row)) return CGRectZero;
  const SectionGeometry& section = sections_[row.first];
  // The width is the table's current one, while the vertical values come from the last load.
  return CGRectMake(0, section.rowY[row.second], frame().width(), section.rowHeight[row.second]);
}

CGRect UITableView::rectFor(const SupplementKey& key) const {
  if (key.first < 0 || key.first >= static_cast<long long>(sections_.size())) return CGRectZero;
  const SectionGeometry& section = sections_[key.first];
  if (key.second) return CGRectMake(0, section.footerY, frame().width(), section.footerHeight);
  return CGRectMake(0, section.headerY, frame().width(), section.headerHeight);
}

bool UITableView::rowExists(const RowKey& row) const {
  // The section is tested before it is used as an index; negative values fail first.
  return row.first >= 0 && row.first < static_cast<long long>(sections_.size()) &&
         row.second >= 0 && row.second < static_cast<long long>(sections_[row.first].rowY.size());
}

void UITableView::setContentOffsetWithinRange(CGFloat y) {
  // The maximum is never below 0, which keeps the clamp's bounds in order; the horizontal offset
  // is kept.
  setContentOffset({contentOffset().x, std::clamp<CGFloat>(y, 0, maximumVerticalOffset())});
}

void UITableView::sendSetSelected(UITableViewCell* cell, bool selected, bool animated) {
  // Sent through the runtime, as the cell may be of a registered subclass with its own
  // implementation.
  msgSend(cell, sel<"setSelected:animated:">(), selected, animated);
}
