#include "Logos/Settings/Cells/TweakMoreCell.h"

#include "Logos/Settings/Cells/ArchiveUnsupported.h"
#include "Logos/Settings/Cells/Fonts.h"
#include "ViewExtensions/UIColor+Palette.h"
#include "dispatch/MainLoop.h"
#include "objc/message.h"
#include "uikit/UILabel.h"

namespace vextor {

OBJC_DEFINE_CLASS(TweakMoreCell, "_TtC14VextorAppDylib13TweakMoreCell", UITableViewCell,
                  objc::method<&TweakMoreCell::initWithStyle>("initWithStyle:reuseIdentifier:"),
                  objc::method<&TweakMoreCell::initWithCoder>("initWithCoder:"))

RefPtr<UITableViewCell> TweakMoreCell::initWithStyle(UITableViewCellStyle style,
                                                     NSString* reuseIdentifier) {
  dispatch::assertMainThread("-[TweakMoreCell initWithStyle:reuseIdentifier:]");
  superSend<RefPtr<UITableViewCell>>(this, sel<"initWithStyle:reuseIdentifier:">(), style,
                                     reuseIdentifier);
  setBackgroundColor(dynamicBackgroundColor().get());
  UILabel* label = textLabel();
  label->setAdjustsFontSizeToFitWidth(true);
  setFontIfFound(label, "SanFranciscoText-Regular", 16);
  label->setTextColor(dynamicTextColor().get());
  return this;
}

RefPtr<UITableViewCell> TweakMoreCell::initWithCoder(NSCoder*) {
  reportArchiveUnsupported();
  return nullptr;
}

void TweakMoreCell::setType(std::any type) {
  type_ = std::move(type);
  if (!type_.has_value()) return;
  if (const auto* text = std::any_cast<std::string>(&type_)) setNormalRow(*text);
  if (const auto* tweak = std::any_cast<Tweaks>(&type_)) setTweak(*tweak);
  if (const auto* contact = std::any_cast<DevContact>(&type_)) setDevContact(*contact);
}

void TweakMoreCell::setTweak(std::optional<Tweaks> tweak) {
  tweak_ = tweak;
  if (tweak_) show(name(*tweak_));
}

void TweakMoreCell::setDevContact(std::optional<DevContact> contact) {
  devContact_ = contact;
  if (devContact_) show(title(*devContact_));
}

void TweakMoreCell::setNormalRow(std::optional<std::string> text) {
  normalRow_ = std::move(text);
  show(normalRow_.value_or(""));
}

void TweakMoreCell::show(const std::string& text) {
  textLabel()->setText(text);
  setAccessoryType(UITableViewCellAccessoryDisclosureIndicator);
  textLabel()->setTextColor(dynamicTextColor().get());
}

void TweakMoreCell::handleLogic(long long section) {
  if (section == 2 && tweak_) openLink(*tweak_);
  if (section == 3 && devContact_) openLink(*devContact_);
}

}  // namespace vextor
