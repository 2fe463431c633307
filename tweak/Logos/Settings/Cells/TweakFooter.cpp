#include "Logos/Settings/Cells/TweakFooter.h"

#include "Logos/Settings/Cells/ArchiveUnsupported.h"
#include "Logos/Settings/Cells/Fonts.h"
#include "Logos/Settings/Model/TweakInfo.h"
#include "ViewExtensions/UIColor+Palette.h"
#include "ViewExtensions/UIView+Anchor.h"
#include "dispatch/MainLoop.h"
#include "objc/message.h"

namespace vextor {

OBJC_DEFINE_CLASS(TweakFooter, "_TtC14VextorAppDylib11TweakFooter", UITableViewHeaderFooterView,
                  objc::method<&TweakFooter::initWithReuseIdentifier>("initWithReuseIdentifier:"),
                  objc::method<&TweakFooter::initWithCoder>("initWithCoder:"))

TweakFooter::TweakFooter() : footerLabel_(make<UILabel>()) {}

RefPtr<UITableViewHeaderFooterView> TweakFooter::initWithReuseIdentifier(
    NSString* reuseIdentifier) {
  dispatch::assertMainThread("-[TweakFooter initWithReuseIdentifier:]");
  superSend<RefPtr<UITableViewHeaderFooterView>>(this, sel<"initWithReuseIdentifier:">(),
                                                 reuseIdentifier);
  footerLabel_->setAdjustsFontSizeToFitWidth(true);
  footerLabel_->setNumberOfLines(0);
  footerLabel_->setTextAlignment(NSTextAlignmentCenter);
  setFontIfFound(footerLabel_, "SanFranciscoDisplay-Regular", 12);
  footerLabel_->setText(TweakInfo::create()->fullDescription());
  footerLabel_->setTextColor(UIColor::colorWithRGBA(0.6, 0.6, 0.6, 1.0).get());
  contentView()->setBackgroundColor(dynamicBackgroundColor().get());

  addSubview(footerLabel_);
  anchor(footerLabel_, nullptr, bottomAnchor().get(), leftAnchor().get(), rightAnchor().get(), 0,
         18, 0, 0, 0, 32);
  return this;
}

RefPtr<UITableViewHeaderFooterView> TweakFooter::initWithCoder(NSCoder*) {
  reportArchiveUnsupported();
  return nullptr;
}

}  // namespace vextor
