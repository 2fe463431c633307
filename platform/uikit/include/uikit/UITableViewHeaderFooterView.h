#pragma once
// Section header and footer views that a table reuses. The table makes registered ones through
// the runtime and sends `initWithReuseIdentifier:` by message, so that a subclass's override
// builds the view.
//
// Sent by message, so that subclasses and hooks see them: `initWithReuseIdentifier:`,
// `prepareForReuse`, `layoutSubviews` (the content view fills the view).
//
// Threading: main thread only.

#include <string>

#include "foundation/NSString.h"
#include "objc/Ref.h"
#include "uikit/UIView.h"

class UITableViewHeaderFooterView : public UIView {
  OBJC_CLASS_DECL
  // An instance before initWithReuseIdentifier: (the runtime's form), with its content view.
  UITableViewHeaderFooterView();

  // Sets the reuse identifier (nil for none); answers the view.
  RefPtr<UITableViewHeaderFooterView> initWithReuseIdentifier(NSString* reuseIdentifier);

  const std::string& reuseIdentifier() const { return reuseIdentifier_; }
  // Where the view's own views go; fills it. Held by the view.
  UIView* contentView() const { return contentView_.get(); }

  // Overridable, sent by message.
  void prepareForReuse() {}
  void layoutSubviews();

 private:
  std::string reuseIdentifier_;
  Ref<UIView> contentView_;
};
