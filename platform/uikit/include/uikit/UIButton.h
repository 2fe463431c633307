#pragma once
// Buttons: a control with a title and a title colour per control state.
//
// Threading: main thread only (asserted in debug builds).

#include <map>
#include <optional>
#include <string>

#include "objc/Ref.h"
#include "uikit/UIColor.h"
#include "uikit/UIControl.h"
#include "uikit/UILabel.h"

// The platform's values.
enum UIButtonType : long long {
  UIButtonTypeCustom = 0,
  UIButtonTypeSystem = 1,
};

class UIButton : public UIControl {
  OBJC_CLASS_DECL
  // A new button of `type`; make<UIButton>() gives a custom one.
  static Ref<UIButton> buttonWithType(UIButtonType type);
  UIButton() = default;
  explicit UIButton(CGRect frame) : UIControl(frame) {}

  UIButtonType buttonType() const { return type_; }

  // The title for `state` (a state mask such as UIControlStateSelected); nullopt removes it.
  void setTitle(std::optional<std::string> title, UIControlState state);
  // The title set for `state`, else the one set for normal; nullopt when neither is set.
  std::optional<std::string> titleForState(UIControlState state) const;
  // The title for the control's present state.
  std::optional<std::string> currentTitle() const { return titleForState(state()); }
  // The label that shows the title: made on first use, held by the button, its font the system
  // font at 15 points until set. Its text is the current title (empty when none), brought up to
  // date by every setTitle and every call of titleLabel(). Not among the button's subviews here.
  UILabel* titleLabel();

  // The title colour, with the same fallback; null when neither is set.
  void setTitleColor(UIColor* color, UIControlState state);
  UIColor* titleColorForState(UIControlState state) const;
  UIColor* currentTitleColor() const { return titleColorForState(state()); }

  // The current title measured (uikit/TextMeasure.h) on one line in the title label's font, plus
  // the content insets (the stand-in has none, so 0). Zero with no title. setTitle invalidates it.
  CGSize intrinsicContentSize() const override;

 private:
  UIButtonType type_ = UIButtonTypeCustom;
  std::map<UIControlState, std::string> titles_;
  std::map<UIControlState, Ref<UIColor>> titleColors_;
  RefPtr<UILabel> titleLabel_;
};
