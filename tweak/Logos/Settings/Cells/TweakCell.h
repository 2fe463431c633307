#pragma once
// A switch row of the settings screen: the title and switch in an upper band, the explanatory
// text in a lower one, 44 points each. It shows a CellModel: storing a model into `item` shows its
// texts and sets the switch, without animation, to the BOOL stored under its key in the standard
// user defaults; flipping the switch stores the new state under that key at once. The row caches
// no setting. Known to the runtime as _TtC14VextorAppDylib9TweakCell; the settings table makes it
// by dequeuing (`initWithStyle:reuseIdentifier:`). Main thread only.

#include <functional>
#include <memory>

#include "Logos/Settings/Model/CellModel.h"
#include "foundation/NSCoder.h"
#include "foundation/NSString.h"
#include "uikit/UILabel.h"
#include "uikit/UISwitch.h"
#include "uikit/UITableViewCell.h"

namespace vextor {

class TweakCell : public UITableViewCell {
  OBJC_CLASS_DECL
  // The runtime's form, before initWithStyle:reuseIdentifier: builds the row.
  TweakCell();

  // By message. Builds the row: selection style none; bands, labels and switch added to the cell
  // view itself (not its content view) and placed against its edges.
  RefPtr<UITableViewCell> initWithStyle(UITableViewCellStyle style, NSString* reuseIdentifier);
  // By message. Not supported: reports the programming error and answers null.
  RefPtr<UITableViewCell> initWithCoder(NSCoder* coder);
  // By message; nothing to do beyond the base class.
  void awakeFromNib() {}
  void setSelected(bool selected, bool animated);

  // Actions nothing in the app sets or calls; each does nothing unless replaced.
  const std::function<void()>& followUserHandler() const { return followUserHandler_; }
  void setFollowUserHandler(std::function<void()> action) {
    followUserHandler_ = std::move(action);
  }
  const std::function<void()>& lastChanceHandler() const { return lastChanceHandler_; }
  void setLastChanceHandler(std::function<void()> action) {
    lastChanceHandler_ = std::move(action);
  }
  const std::function<void()>& displayOptions() const { return displayOptions_; }
  void setDisplayOptions(std::function<void()> action) { displayOptions_ = std::move(action); }
  const std::function<void()>& refreshData() const { return refreshData_; }
  void setRefreshData(std::function<void()> action) { refreshData_ = std::move(action); }

  // The model the row shows; none at first. Every store, of the same model too, shows it anew
  // (reading its key again); storing none leaves texts and switch as they are.
  const std::shared_ptr<CellModel>& item() const { return item_; }
  void setItem(std::shared_ptr<CellModel> item);

  // Held by the cell; made once, never replaced.
  UIView* actionView() const { return actionView_.get(); }
  UIView* textView() const { return textView_.get(); }
  UILabel* titleLabel() const { return titleLabel_.get(); }
  UILabel* descriptionLabel() const { return descriptionLabel_.get(); }

  // The switch's value-changed action (`switchToggleWithTheSwitch:`): stores the switch's state
  // under the model's key; nothing without a model.
  void switchToggle(UISwitch* theSwitch);

 private:
  // Made on first use, then kept; the cell is the target of its value-changed event.
  UISwitch* switchControl();
  void showItem();

  std::function<void()> followUserHandler_ = [] {};
  std::function<void()> lastChanceHandler_ = [] {};
  std::function<void()> displayOptions_ = [] {};
  std::function<void()> refreshData_ = [] {};
  std::shared_ptr<CellModel> item_;
  Ref<UIView> actionView_;
  Ref<UIView> textView_;
  Ref<UILabel> titleLabel_;
  Ref<UILabel> descriptionLabel_;
  RefPtr<UISwitch> switchControl_;
};

}  // namespace vextor
