#include "Logos/Settings/Cells/TweakCell.h"

#include "Logos/Settings/Cells/ArchiveUnsupported.h"
#include "Logos/Settings/Cells/Fonts.h"
#include "ViewExtensions/UIColor+Palette.h"
#include "ViewExtensions/UIView+Anchor.h"
#include "dispatch/MainLoop.h"
#include "foundation/NSUserDefaults.h"
#include "objc/message.h"
#include "uikit/NSLayoutConstraint.h"

namespace vextor {

OBJC_DEFINE_CLASS(TweakCell, "_TtC14VextorAppDylib9TweakCell", UITableViewCell,
                  objc::method<&TweakCell::switchToggle>("switchToggleWithTheSwitch:"),
                  objc::method<&TweakCell::initWithStyle>("initWithStyle:reuseIdentifier:"),
                  objc::method<&TweakCell::initWithCoder>("initWithCoder:"),
                  objc::method<&TweakCell::awakeFromNib>("awakeFromNib"),
                  objc::method<&TweakCell::setSelected>("setSelected:animated:"))

namespace {

constexpr CGFloat kBandHeight = 44;
constexpr CGFloat kInset = 16;

void setUpLabel(UILabel* label, CGFloat fontSize, Ref<UIColor> textColor) {
  setFontIfFound(label, "SanFranciscoText-Regular", fontSize);
  label->setTextColor(textColor);
  label->setAdjustsFontSizeToFitWidth(true);
}

void centreVertically(UIView* view, UIView* in) {
  view->centerYAnchor()->constraintEqualToAnchor(in->centerYAnchor().get())->setActive(true);
}

}  // namespace

TweakCell::TweakCell()
    : actionView_(make<UIView>()),
      textView_(make<UIView>()),
      titleLabel_(make<UILabel>()),
      descriptionLabel_(make<UILabel>()) {}

RefPtr<UITableViewCell> TweakCell::initWithStyle(UITableViewCellStyle style,
                                                 NSString* reuseIdentifier) {
  dispatch::assertMainThread("-[TweakCell initWithStyle:reuseIdentifier:]");
  superSend<RefPtr<UITableViewCell>>(this, sel<"initWithStyle:reuseIdentifier:">(), style,
                                     reuseIdentifier);
  actionView_->setBackgroundColor(dynamicBackgroundColor().get());
  textView_->setBackgroundColor(dynamicBackgroundColor().get());
  setUpLabel(titleLabel_, 16, dynamicTextColor());
  setUpLabel(descriptionLabel_, 12, UIColor::colorWithRGBA(0.6, 0.6, 0.6, 1.0));
  descriptionLabel_->setNumberOfLines(0);
  setSelectionStyle(UITableViewCellSelectionStyleNone);

  addSubview(actionView_);
  actionView_->addSubview(titleLabel_);
  actionView_->addSubview(switchControl());
  addSubview(textView_);
  textView_->addSubview(descriptionLabel_);

  anchor(actionView_, topAnchor().get(), nullptr, leftAnchor().get(), rightAnchor().get(), 0, 0, 0,
         0, 0, kBandHeight);
  anchor(switchControl(), nullptr, nullptr, nullptr, actionView_->rightAnchor().get(), 0, 0, 0,
         kInset, 51, 31);
  centreVertically(switchControl(), actionView_);
  anchor(titleLabel_, nullptr, nullptr, actionView_->leftAnchor().get(), nullptr, 0, 0, kInset, 0,
         199, 19.67);
  centreVertically(titleLabel_, actionView_);
  anchor(textView_, actionView_->bottomAnchor().get(), bottomAnchor().get(), leftAnchor().get(),
         rightAnchor().get(), 0, 0, 0, 0, 0, kBandHeight);
  anchor(descriptionLabel_, nullptr, nullptr, textView_->leftAnchor().get(),
         textView_->rightAnchor().get(), 0, 0, kInset, kInset, 0, 29);
  centreVertically(descriptionLabel_, textView_);
  return this;
}

RefPtr<UITableViewCell> TweakCell::initWithCoder(NSCoder*) {
  reportArchiveUnsupported();
  return nullptr;
}

void TweakCell::setSelected(bool selected, bool animated) {
  superSend(this, sel<"setSelected:animated:">(), selected, animated);
}

void TweakCell::setItem(std::shared_ptr<CellModel> item) {
  item_ = std::move(item);
  showItem();
}

void TweakCell::showItem() {
  if (!item_) return;
  titleLabel_->setText(item_->title);
  descriptionLabel_->setText(item_->briefDescription);
  const bool on = NSUserDefaults::standardUserDefaults()->boolForKey(item_->key);
  msgSend(switchControl(), sel<"setOn:animated:">(), on, false);  // by message, not animated
}

void TweakCell::switchToggle(UISwitch* theSwitch) {
  if (!item_ || !theSwitch) return;
  NSUserDefaults::standardUserDefaults()->setBool(theSwitch->isOn(), item_->key);
}

UISwitch* TweakCell::switchControl() {
  if (!switchControl_) {
    switchControl_ = make<UISwitch>();
    switchControl_->setOnTintColor(UIColor::colorWithRGBA(0.22, 0.59, 0.94, 1.0).get());
    switchControl_->addTarget(this, sel<"switchToggleWithTheSwitch:">(),
                              UIControlEventValueChanged);
  }
  return switchControl_.get();
}

}  // namespace vextor
