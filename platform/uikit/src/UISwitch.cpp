/*
 * Keeps a switch's state in a fixed 51 by 31 frame; setting it stores the state and the animated
 * flag and nothing more.
 */
#include "uikit/UISwitch.h"

#include "dispatch/MainLoop.h"
#include "uikit/UIColor.h"

OBJC_DEFINE_CLASS(UISwitch, "UISwitch", UIControl, objc::method<&UISwitch::isOn>("isOn"),
                  objc::method<&UISwitch::setOn>("setOn:animated:"))

UISwitch::UISwitch() : UIControl(CGRectMake(0, 0, 51, 31)) {}

void UISwitch::setOn(bool on, bool animated) {
  dispatch::assertMainThread("-[UISwitch setOn:animated:]");
  lastSetAnimated_ = animated;  // nothing is drawn
  on_ = on;
}
