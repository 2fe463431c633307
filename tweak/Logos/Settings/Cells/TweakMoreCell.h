#pragma once
// A settings row outside the switch section: the plain text row, a catalogue entry or a developer
// contact. The table hands the row's value over through `type`; its kind decides what the row
// shows, always with a disclosure indicator. A tap opens a page according to the section alone
// (`handleLogic`). Known to the runtime as _TtC14VextorAppDylib13TweakMoreCell; the settings table
// makes it by dequeuing (`initWithStyle:reuseIdentifier:`). Main thread only.

#include <any>
#include <optional>
#include <string>

#include "Logos/Settings/Model/DevContact.h"
#include "Logos/Settings/Model/Tweaks.h"
#include "foundation/NSCoder.h"
#include "foundation/NSString.h"
#include "uikit/UITableViewCell.h"

namespace vextor {

class TweakMoreCell : public UITableViewCell {
  OBJC_CLASS_DECL
  // The runtime's form, before initWithStyle:reuseIdentifier:.
  TweakMoreCell() = default;

  // By message. The palette's background, and a text label in the palette's text colour whose
  // font ("SanFranciscoText-Regular" 16, when the device has it) shrinks to fit the width.
  RefPtr<UITableViewCell> initWithStyle(UITableViewCellStyle style, NSString* reuseIdentifier);
  // By message. Not supported: reports the programming error and answers null.
  RefPtr<UITableViewCell> initWithCoder(NSCoder* coder);

  // The row's value as handed over. Storing one sorts it, by its dynamic type, into `normalRow`
  // (a std::string), `tweak` (a Tweaks) or `devContact` (a DevContact); an empty value or one of
  // another type changes nothing. The other two properties keep what they held.
  const std::any& type() const { return type_; }
  void setType(std::any type);
  // Each store of a value shows it: its text (Tweaks' `name`, DevContact's `title`), the
  // disclosure indicator, the palette's text colour. Storing none into `tweak` or `devContact`
  // changes nothing; storing none into `normalRow` clears the text and still sets the rest.
  const std::optional<Tweaks>& tweak() const { return tweak_; }
  void setTweak(std::optional<Tweaks> tweak);
  const std::optional<DevContact>& devContact() const { return devContact_; }
  void setDevContact(std::optional<DevContact> contact);
  const std::optional<std::string>& normalRow() const { return normalRow_; }
  void setNormalRow(std::optional<std::string> text);

  // A tap on the row of `section`: 2 opens the catalogue entry's page when `tweak` is set, 3 the
  // developer's profile when `devContact` is set; anything else does nothing. The section alone
  // decides, not the kind of value shown.
  void handleLogic(long long section);

 private:
  void show(const std::string& text);

  std::any type_;
  std::optional<Tweaks> tweak_;
  std::optional<DevContact> devContact_;
  std::optional<std::string> normalRow_;
};

}  // namespace vextor
