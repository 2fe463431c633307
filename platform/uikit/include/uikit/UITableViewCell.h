#pragma once
// Table cells: one row's view. The table makes registered cells through the runtime and sends
// `initWithStyle:reuseIdentifier:` by message, so that a subclass's override builds the cell.
//
// Sent by message, so that subclasses and hooks see them: `initWithStyle:reuseIdentifier:`,
// `prepareForReuse` (when the table hands a reused cell out again), `setSelected:animated:` (when
// the row is selected or deselected), `layoutSubviews` (the content view fills the cell, less the
// area of its accessory at the right).
//
// Threading: main thread only (asserted in debug builds).

#include <string>

#include "foundation/NSString.h"
#include "objc/Ref.h"
#include "uikit/UIView.h"

class UILabel;

// The platform's values.
enum UITableViewCellStyle : long long {
  UITableViewCellStyleDefault = 0,
  UITableViewCellStyleValue1 = 1,
  UITableViewCellStyleValue2 = 2,
  UITableViewCellStyleSubtitle = 3,
};
enum UITableViewCellAccessoryType : long long {
  UITableViewCellAccessoryNone = 0,
  UITableViewCellAccessoryDisclosureIndicator = 1,
  UITableViewCellAccessoryDetailDisclosureButton = 2,
  UITableViewCellAccessoryCheckmark = 3,
  UITableViewCellAccessoryDetailButton = 4,
};
enum UITableViewCellSelectionStyle : long long {
  UITableViewCellSelectionStyleNone = 0,
  UITableViewCellSelectionStyleBlue = 1,
  UITableViewCellSelectionStyleGray = 2,
  UITableViewCellSelectionStyleDefault = 3,
};

class UITableViewCell : public UIView {
  OBJC_CLASS_DECL
  // An instance before initWithStyle:reuseIdentifier: (the runtime's form), with its content view.
  UITableViewCell();
  // initWithStyle:reuseIdentifier:, made in one step.
  UITableViewCell(UITableViewCellStyle style, std::string reuseIdentifier);

  // Sets the style and the reuse identifier (nil for none); answers the cell.
  RefPtr<UITableViewCell> initWithStyle(UITableViewCellStyle style, NSString* reuseIdentifier);

  UITableViewCellStyle style() const { return style_; }
  // Empty for a cell that is not reused.
  const std::string& reuseIdentifier() const { return reuseIdentifier_; }
  // Where a cell's own views go; fills the cell but for its accessory's area. Held by the cell.
  UIView* contentView() const { return contentView_.get(); }
  // Made on first use, in the content view; held by the cell. Every style has one.
  UILabel* textLabel();
  UILabel* textLabelIfMade() const { return textLabel_.get(); }

  // Defaults to none. A disclosure indicator narrows the content view (see layoutSubviews).
  UITableViewCellAccessoryType accessoryType() const { return accessoryType_; }
  void setAccessoryType(UITableViewCellAccessoryType type);
  // Defaults to UITableViewCellSelectionStyleDefault. Selection style none shows no highlight;
  // the cell is still selected.
  UITableViewCellSelectionStyle selectionStyle() const { return selectionStyle_; }
  void setSelectionStyle(UITableViewCellSelectionStyle style) { selectionStyle_ = style; }

  bool isSelected() const { return selected_; }
  // Overridable, sent by message.
  void setSelected(bool selected, bool animated);
  void prepareForReuse() {}
  void layoutSubviews();

 private:
  UITableViewCellStyle style_ = UITableViewCellStyleDefault;
  std::string reuseIdentifier_;
  Ref<UIView> contentView_;
  RefPtr<UILabel> textLabel_;
  UITableViewCellAccessoryType accessoryType_ = UITableViewCellAccessoryNone;
  UITableViewCellSelectionStyle selectionStyle_ = UITableViewCellSelectionStyleDefault;
  bool selected_ = false;
};
