#include "Logos/Settings/TweakTableController/TweakSettingsViewController.h"

#include "Extensions/UIViewController+Present.h"
#include "Logos/Settings/Cells/TweakCell.h"
#include "Logos/Settings/Cells/TweakFooter.h"
#include "Logos/Settings/Cells/TweakHeader.h"
#include "Logos/Settings/Cells/TweakMoreCell.h"
#include "Logos/Settings/Model/DevContact.h"
#include "ViewExtensions/UIColor+Palette.h"
#include "dispatch/MainLoop.h"
#include "objc/message.h"
#include "uikit/NSIndexPath.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"

namespace vextor {

using Self = TweakSettingsViewController;

OBJC_DEFINE_CLASS(
    TweakSettingsViewController, "_TtC14VextorAppDylib27TweakSettingsViewController",
    UITableViewController, objc::method<&Self::viewDidLoad>("viewDidLoad"),
    objc::method<&Self::viewWillAppear>("viewWillAppear:"),
    objc::method<&Self::initWithStyle>("initWithStyle:"),
    objc::method<&Self::initWithNibName>("initWithNibName:bundle:"),
    objc::method<&Self::initWithCoder>("initWithCoder:"),
    objc::method<&Self::numberOfSectionsInTableView>("numberOfSectionsInTableView:"),
    objc::method<&Self::numberOfRowsInSection>("tableView:numberOfRowsInSection:"),
    objc::method<&Self::cellForRowAtIndexPath>("tableView:cellForRowAtIndexPath:"),
    objc::method<&Self::didSelectRowAtIndexPath>("tableView:didSelectRowAtIndexPath:"),
    objc::method<&Self::viewForHeaderInSection>("tableView:viewForHeaderInSection:"),
    objc::method<&Self::viewForFooterInSection>("tableView:viewForFooterInSection:"),
    objc::method<&Self::heightForRowAtIndexPath>("tableView:heightForRowAtIndexPath:"),
    objc::method<&Self::heightForHeaderInSection>("tableView:heightForHeaderInSection:"),
    objc::method<&Self::heightForFooterInSection>("tableView:heightForFooterInSection:"),
    objc::method<&Self::dismissNavController>("dismissNavController"))

namespace {

constexpr double kSwitchRowHeight = 88;
constexpr double kRowHeight = 60;
constexpr double kHeaderHeight = 44;
constexpr double kFooterHeight = 100;
constexpr double kBandHeight = 0.67;  // the thin footer between two sections

template <class T>
std::vector<std::any> erased(const std::vector<T>& values) {
  return std::vector<std::any>(values.begin(), values.end());
}

}  // namespace

Ref<TweakSettingsViewController> TweakSettingsViewController::create(UITableViewStyle style) {
  RefPtr<NSObject> allocated = class_createInstance(class_());
  return msgSend<Ref<TweakSettingsViewController>>(allocated, sel<"initWithStyle:">(), style);
}

RefPtr<UITableViewController> TweakSettingsViewController::initWithStyle(UITableViewStyle style) {
  return superSend<RefPtr<UITableViewController>>(this, sel<"initWithStyle:">(), style);
}

RefPtr<UIViewController> TweakSettingsViewController::initWithNibName(NSString* nibName,
                                                                      NSObject* bundle) {
  return superSend<RefPtr<UIViewController>>(this, sel<"initWithNibName:bundle:">(), nibName,
                                             bundle);
}

RefPtr<UIViewController> TweakSettingsViewController::initWithCoder(NSCoder* coder) {
  return superSend<RefPtr<UIViewController>>(this, sel<"initWithCoder:">(), coder);
}

const std::vector<std::string>& TweakSettingsViewController::headers() {
  if (!headers_) headers_ = {"Controls", "Advanced", "Tweaks", "Developer"};
  return *headers_;
}

void TweakSettingsViewController::viewDidLoad() {
  dispatch::assertMainThread("-[TweakSettingsViewController viewDidLoad]");
  superSend(this, sel<"viewDidLoad">());
  setTitle(vextor::title(currentTweak_));
  UITableView* table = tableView();
  table->setShowsVerticalScrollIndicator(false);
  table->setAlwaysBounceVertical(false);
  navigationItem()->setRightBarButtonItem(
      make<UIBarButtonItem>("Done", UIBarButtonItemStyleDone, this, sel<"dismissNavController">())
          .get());
  setItems();
  table->setSeparatorStyle(UITableViewCellSeparatorStyleNone);
  table->registerClassForHeaderFooterViewReuseIdentifier(TweakHeader::class_(), headerId);
  table->registerClassForHeaderFooterViewReuseIdentifier(TweakFooter::class_(), footerId);
  table->registerClassForCellReuseIdentifier(TweakCell::class_(), cellId);
  table->registerClassForCellReuseIdentifier(TweakMoreCell::class_(), moreId);
}

void TweakSettingsViewController::setItems() {
  controls_ = {
      std::make_shared<CellModel>("Save Videos",
                                  "Long-Press a video to display download options. This will "
                                  "download the highest quality available.",
                                  "saveVideos"),
      std::make_shared<CellModel>("Auto Like",
                                  "Each new video will automatically be marked as liked. Note, "
                                  "liking many videos in a short span will prevent some user "
                                  "actions.",
                                  "autoLikeValue"),
      std::make_shared<CellModel>("Auto Dislike",
                                  "Powerful feature to dislike videos marked as liked. Useful for "
                                  "removing videos in the \"Your liked bytes\" section.",
                                  "autoDislikeValue"),
      std::make_shared<CellModel>("Auto Follow",
                                  "Each new user will automatically be followed. Useful for "
                                  "following new users in the explore section.",
                                  "autoFollowValue"),
  };
  items_ = {
      erased(controls_),
      erased(std::vector<std::string>{"More Features To Come Soon"}),
      erased(vextor::all(currentTweak_)),
      erased(vextor::all(DevContact::twitter)),
  };
}

void TweakSettingsViewController::viewWillAppear(bool animated) {
  superSend(this, sel<"viewWillAppear:">(), animated);
  tableView()->reloadData();
}

long long TweakSettingsViewController::numberOfSectionsInTableView(UITableView*) {
  return static_cast<long long>(headers().size());
}

long long TweakSettingsViewController::numberOfRowsInSection(UITableView*, long long section) {
  return static_cast<long long>(items_[section].size());
}

RefPtr<UITableViewCell> TweakSettingsViewController::cellForRowAtIndexPath(UITableView* tableView,
                                                                           NSIndexPath* indexPath) {
  if (indexPath->section() == 0) {
    RefPtr<UITableViewCell> cell = tableView->dequeueReusableCellWithIdentifier(cellId);
    if (auto* row = dynamic_cast<TweakCell*>(cell.get())) row->setItem(controls_[indexPath->row()]);
    return cell;
  }
  RefPtr<UITableViewCell> cell = tableView->dequeueReusableCellWithIdentifier(moreId);
  if (auto* row = dynamic_cast<TweakMoreCell*>(cell.get()))
    row->setType(items_[indexPath->section()][indexPath->row()]);
  return cell;
}

void TweakSettingsViewController::didSelectRowAtIndexPath(UITableView* tableView,
                                                          NSIndexPath* indexPath) {
  // A switch row's only control is its switch; the row itself shows no selection.
  if (indexPath->section() == 0) return;
  tableView->deselectRowAtIndexPath(indexPath, false);
  if (auto* row = dynamic_cast<TweakMoreCell*>(tableView->cellForRowAtIndexPath(indexPath)))
    row->handleLogic(indexPath->section());
}

RefPtr<UIView> TweakSettingsViewController::viewForHeaderInSection(UITableView* tableView,
                                                                   long long section) {
  RefPtr<UITableViewHeaderFooterView> view =
      tableView->dequeueReusableHeaderFooterViewWithIdentifier(headerId);
  if (auto* header = dynamic_cast<TweakHeader*>(view.get()))
    header->headerLabel()->setText(headers()[section]);
  return view;
}

RefPtr<UIView> TweakSettingsViewController::viewForFooterInSection(UITableView* tableView,
                                                                   long long section) {
  if (isLastSection(section))
    return tableView->dequeueReusableHeaderFooterViewWithIdentifier(footerId);
  // A thin band between sections, made anew each time.
  Ref<UIView> band = make<UIView>(CGRectZero);
  band->setBackgroundColor(dynamicFooterColor().get());
  return band;
}

double TweakSettingsViewController::heightForRowAtIndexPath(UITableView*, NSIndexPath* indexPath) {
  return indexPath->section() == 0 ? kSwitchRowHeight : kRowHeight;
}

double TweakSettingsViewController::heightForHeaderInSection(UITableView*, long long) {
  return kHeaderHeight;
}

double TweakSettingsViewController::heightForFooterInSection(UITableView*, long long section) {
  return isLastSection(section) ? kFooterHeight : kBandHeight;
}

void TweakSettingsViewController::dismissNavController() {
  if (UINavigationController* navigation = navigationController()) dismissAnimated(navigation);
}

bool TweakSettingsViewController::isLastSection(long long section) {
  return section == static_cast<long long>(headers().size()) - 1;
}

}  // namespace vextor
