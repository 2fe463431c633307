#pragma once
// The app's toggle button (runtime name _TtC4byte6Button), used for the like and follow controls
// of a feed post. Its own tap action, registered first, toggles its selected state; the actions
// its owner adds afterwards then see the new state.

#include "uikit/UIButton.h"

namespace host {

class Button : public UIButton {
  OBJC_CLASS_DECL
  Button();

  // The tap action (touch up inside, by message).
  void toggle(NSObject* sender);
};

}  // namespace host
