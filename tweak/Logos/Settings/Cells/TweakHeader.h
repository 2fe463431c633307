#pragma once
// The title header of every section of the settings screen: one line, vertically centred, 16
// points in from the left edge, in a 180-point-wide label that shrinks its font to fit. The table
// sets the title each time it hands the header out. Known to the runtime as
// _TtC14VextorAppDylib11TweakHeader; the settings table makes it by dequeuing
// (`initWithReuseIdentifier:`). Main thread only.

#include "foundation/NSCoder.h"
#include "foundation/NSString.h"
#include "uikit/UILabel.h"
#include "uikit/UITableViewHeaderFooterView.h"

namespace vextor {

class TweakHeader : public UITableViewHeaderFooterView {
  OBJC_CLASS_DECL
  // The runtime's form, before initWithReuseIdentifier:.
  TweakHeader();

  // By message. The label goes into the header view itself, not its content view.
  RefPtr<UITableViewHeaderFooterView> initWithReuseIdentifier(NSString* reuseIdentifier);
  // By message. Not supported: reports the programming error and answers null.
  RefPtr<UITableViewHeaderFooterView> initWithCoder(NSCoder* coder);

  // Held by the header; no text until the table sets one.
  UILabel* headerLabel() const { return headerLabel_.get(); }

 private:
  Ref<UILabel> headerLabel_;
};

}  // namespace vextor
