#include "Logos/Settings/Cells/TweakHeader.h"

#include "Logos/Settings/Cells/ArchiveUnsupported.h"
#include "Logos/Settings/Cells/Fonts.h"
#include "ViewExtensions/UIColor+Palette.h"
#include "ViewExtensions/UIView+Anchor.h"
#include "dispatch/MainLoop.h"
#include "objc/message.h"
#include "uikit/NSLayoutConstraint.h"

namespace vextor {

OBJC_DEFINE_CLASS(TweakHeader, "_TtC14VextorAppDylib11TweakHeader", UITableViewHeaderFooterView,
                  objc::method<&TweakHeader::initWithReuseIdentifier>("initWithReuseIdentifier:"),
                  objc::method<&TweakHeader::initWithCoder>("initWithCoder:"))

TweakHeader::TweakHeader() : headerLabel_(make<UILabel>()) {}

RefPtr<UITableViewHeaderFooterView> TweakHeader::initWithReuseIdentifier(
    NSString* reuseIdentifier) {
  dispatch::assertMainThread("-[TweakHeader initWithReuseIdentifier:]");
  superSend<RefPtr<UITableViewHeaderFooterView>>(this, sel<"initWithReuseIdentifier:">(),
                                                 reuseIdentifier);
  setFontIfFound(headerLabel_, "SanFranciscoText-Semibold", 16);
  headerLabel_->setTextColor(dynamicTextColor().get());
  headerLabel_->setAdjustsFontSizeToFitWidth(true);
  contentView()->setBackgroundColor(dynamicBackgroundColor().get());

  addSubview(headerLabel_);
  anchor(headerLabel_, nullptr, nullptr, leftAnchor().get(), nullptr, 0, 0, 16, 0, 180, 19.33);
  headerLabel_->centerYAnchor()->constraintEqualToAnchor(centerYAnchor().get())->setActive(true);
  return this;
}

RefPtr<UITableViewHeaderFooterView> TweakHeader::initWithCoder(NSCoder*) {
  reportArchiveUnsupported();
  return nullptr;
}

}  // namespace vextor
