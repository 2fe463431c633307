#pragma once
// The settings screen: a grouped table of four sections, "Controls" (the four feature switches),
// "Advanced" (an inert "More Features To Come Soon" row), "Tweaks" (the maker's other tweaks) and
// "Developer" (the developer's profiles), with the version footer under the last one and "Done"
// in the navigation bar. The rows, header and footer draw themselves; this decides the structure,
// texts, heights and what a tap does. Each time the screen is about to be shown the table reloads,
// so every switch shows what the user defaults hold then.
//
// Known to the runtime as _TtC14VextorAppDylib27TweakSettingsViewController; the settings entry
// creates it with `initWithStyle:` and presents it as the root of a navigation controller. UIKit
// calls it by message. Main thread only.

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Logos/Settings/Model/CellModel.h"
#include "Logos/Settings/Model/Tweaks.h"
#include "foundation/NSCoder.h"
#include "foundation/NSString.h"
#include "uikit/UITableViewController.h"

namespace vextor {

class TweakSettingsViewController : public UITableViewController {
  OBJC_CLASS_DECL
  // Reuse identifiers, each equal to its own name.
  static constexpr const char* headerId = "headerId";
  static constexpr const char* footerId = "footerId";
  static constexpr const char* cellId = "cellId";
  static constexpr const char* moreId = "moreId";

  // Made through the runtime and sent `initWithStyle:`, as the settings entry makes it.
  static Ref<TweakSettingsViewController> create(UITableViewStyle style);

  // The runtime's form. The fields take their initial values here: no section titles yet,
  // no controls, no items, `currentTweak` this product (`Tweaks::byte`).
  TweakSettingsViewController() = default;

  // By message; each keeps the initial values and calls the base class's initialiser of the same
  // name with the same arguments. Creation from an archive is accepted.
  RefPtr<UITableViewController> initWithStyle(UITableViewStyle style);
  RefPtr<UIViewController> initWithNibName(NSString* nibName, NSObject* bundle);
  RefPtr<UIViewController> initWithCoder(NSCoder* coder);

  // The section titles, made on first read and then kept; a store replaces them.
  const std::vector<std::string>& headers();
  void setHeaders(std::vector<std::string> headers) { headers_ = std::move(headers); }
  // The models of the switch rows, shared with the cells that show them.
  const std::vector<std::shared_ptr<CellModel>>& controls() const { return controls_; }
  void setControls(std::vector<std::shared_ptr<CellModel>> controls) {
    controls_ = std::move(controls);
  }
  // One list per section; each value keeps its own type (a shared CellModel, a std::string, a
  // Tweaks or a DevContact), which the row cells sort by.
  const std::vector<std::vector<std::any>>& items() const { return items_; }
  void setItems(std::vector<std::vector<std::any>> items) { items_ = std::move(items); }
  // The catalogue entry whose title is the screen's title and which the "Tweaks" section leaves
  // out. Set it before the view loads for it to count.
  Tweaks currentTweak() const { return currentTweak_; }
  void setCurrentTweak(Tweaks tweak) { currentTweak_ = tweak; }

  // By message, from UIKit.
  void viewDidLoad();
  void viewWillAppear(bool animated);
  long long numberOfSectionsInTableView(UITableView* tableView);
  long long numberOfRowsInSection(UITableView* tableView, long long section);
  RefPtr<UITableViewCell> cellForRowAtIndexPath(UITableView* tableView, NSIndexPath* indexPath);
  void didSelectRowAtIndexPath(UITableView* tableView, NSIndexPath* indexPath);
  RefPtr<UIView> viewForHeaderInSection(UITableView* tableView, long long section);
  RefPtr<UIView> viewForFooterInSection(UITableView* tableView, long long section);
  double heightForRowAtIndexPath(UITableView* tableView, NSIndexPath* indexPath);
  double heightForHeaderInSection(UITableView* tableView, long long section);
  double heightForFooterInSection(UITableView* tableView, long long section);

  // The "Done" button's action: dismisses the navigation controller that holds the screen, and
  // the screen with it; nothing without one.
  void dismissNavController();

 private:
  // Builds the switch models and the four row lists.
  void setItems();
  bool isLastSection(long long section);

  std::optional<std::vector<std::string>> headers_;
  std::vector<std::shared_ptr<CellModel>> controls_;
  std::vector<std::vector<std::any>> items_;
  Tweaks currentTweak_ = Tweaks::byte;
};

}  // namespace vextor
