#pragma once
// The footer under the settings screen's last section: two centred grey lines naming the product
// and its version, then the app it is made for and that app's version. The text is made once, when
// the view is built. Known to the runtime as _TtC14VextorAppDylib11TweakFooter; the settings table
// makes it by dequeuing (`initWithReuseIdentifier:`). Main thread only.

#include "foundation/NSCoder.h"
#include "foundation/NSString.h"
#include "uikit/UILabel.h"
#include "uikit/UITableViewHeaderFooterView.h"

namespace vextor {

class TweakFooter : public UITableViewHeaderFooterView {
  OBJC_CLASS_DECL
  // The runtime's form, before initWithReuseIdentifier:.
  TweakFooter();

  // By message. The label goes into the footer view itself, not its content view, 32 points high
  // across its whole width with its bottom edge 18 points above the footer's.
  RefPtr<UITableViewHeaderFooterView> initWithReuseIdentifier(NSString* reuseIdentifier);
  // By message. Not supported: reports the programming error and answers null.
  RefPtr<UITableViewHeaderFooterView> initWithCoder(NSCoder* coder);

  // Held by the footer.
  UILabel* footerLabel() const { return footerLabel_.get(); }

 private:
  Ref<UILabel> footerLabel_;
};

}  // namespace vextor
