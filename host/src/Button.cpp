/*
 * Flips its own selected state on touch up inside; the constructor registers this before callers
 * add their targets.
 */
#include "host/Button.h"

#include "objc/message.h"

namespace host {

OBJC_DEFINE_CLASS(Button, "_TtC4byte6Button", UIButton, objc::method<&Button::toggle>("toggle:"))

Button::Button() {
  addTarget(this, sel<"toggle:">(), UIControlEventTouchUpInside);
}

void Button::toggle(NSObject*) {
  msgSend(this, sel<"setSelected:">(), !isSelected());
}

}  // namespace host
