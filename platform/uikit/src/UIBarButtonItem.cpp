/*
 * Keeps a bar button's title, style and target-action pair, and sends the action while the item is
 * enabled. The target is held weakly, so once it is gone the send does nothing.
 */
#include "uikit/UIBarButtonItem.h"

#include "TargetAction.h"
#include "dispatch/MainLoop.h"

OBJC_DEFINE_CLASS(UIBarButtonItem, "UIBarButtonItem", NSObject)

UIBarButtonItem::UIBarButtonItem(std::optional<std::string> title, UIBarButtonItemStyle style,
                                 NSObject* target, SEL action)
    : title_(std::move(title)), style_(style), target_(target), action_(action) {}

void UIBarButtonItem::sendAction() {
  dispatch::assertMainThread("-[UIBarButtonItem sendAction]");
  if (!enabled_) return;
  RefPtr<NSObject> target = target_.lock();  // held for the send: the action may let go of it
  uikit_detail::sendAction(target, action_, this);
}
