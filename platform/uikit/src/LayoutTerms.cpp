// What an anchor stands for in the layout space (see LayoutEngine.h): the boxes of views, scroll
// views' content and layout-margins guides, and the margins the device gives.

#include "LayoutEngineParts.h"
#include "device/Device.h"
#include "uikit/UIScrollView.h"
#include "uikit/UIWindow.h"

namespace uikit_layout {

UIEdgeInsets safeAreaInsets() {
  if (!device::Device::isOpen()) return {20, 0, 0, 0};
  const device::Device& device = device::Device::current();
  if (!device.systemVersionAtLeast(11, 0)) return {};
  // A phone without a home button (a screen of 812 points or more) has the sensor housing above
  // and the home indicator below; the others have the status bar only.
  if (phoneScreenBounds().height() >= 812) return {44, 0, 34, 0};
  return {20, 0, 0, 0};
}

UIEdgeInsets marginsOf(const UIView* view) {
  if (!view->isViewControllerRoot()) return {8, 8, 8, 8};
  // A controller's root view: the system minimum at the sides on a phone, none above and below,
  // and from iOS 11 the safe area on top of that.
  const UIEdgeInsets safe = safeAreaInsets();
  return {safe.top, 16 + safe.left, safe.bottom, 16 + safe.right};
}

CGFloat wrappedHeight(UIView* label, CGFloat width) {
  (void)width;
  return label->intrinsicContentSize().height;
}

LayoutEngine::Box LayoutEngine::boxOf(NSObject* item, const UIView* other) {
  if (item->isKindOfClass(UILayoutGuide::class_())) {
    UIView* view = static_cast<UILayoutGuide*>(item)->owningView();
    Node& node = ensureNode(view);
    return {&node.left, &node.top, &node.width, &node.height, marginsOf(view)};
  }
  auto* view = static_cast<UIView*>(item);
  Node& node = ensureNode(view);
  // Edges of a scroll view against views inside it are the edges of its content.
  if (other && other != view && view->isKindOfClass(UIScrollView::class_()) &&
      other->isDescendantOfView(view)) {
    if (!node.contentWidth) {
      node.contentWidth.emplace();
      node.contentHeight.emplace();
    }
    return {&node.left, &node.top, &*node.contentWidth, &*node.contentHeight, {}};
  }
  return {&node.left, &node.top, &node.width, &node.height, {}};
}

layout::Expression LayoutEngine::termOf(NSLayoutAnchor* anchor, const UIView* other) {
  RefPtr<NSObject> item = anchor->item();
  const NSLayoutAttribute attribute = anchor->attribute();
  const bool size = attribute == NSLayoutAttribute::width || attribute == NSLayoutAttribute::height;
  // A scroll view's width and height are its frame's, whatever the other item.
  const Box box = boxOf(item.get(), size ? nullptr : other);
  const UIEdgeInsets& m = box.inset;
  // An edge of the box: its start plus `share` of its size, the insets taken off.
  auto edge = [](const layout::Variable& start, const layout::Variable& length, double share,
                 double inStart, double inEnd) {
    layout::Expression e({layout::Term(start)}, inStart + share * -(inStart + inEnd));
    if (share != 0) e.terms.emplace_back(length, share);
    return e;
  };
  switch (attribute) {
    case NSLayoutAttribute::left:
    case NSLayoutAttribute::leading:  // left to right, the device's only direction
      return edge(*box.left, *box.width, 0, m.left, m.right);
    case NSLayoutAttribute::right:
    case NSLayoutAttribute::trailing:
      return edge(*box.left, *box.width, 1, m.left, m.right);
    case NSLayoutAttribute::centerX:
      return edge(*box.left, *box.width, 0.5, m.left, m.right);
    case NSLayoutAttribute::top:
      return edge(*box.top, *box.height, 0, m.top, m.bottom);
    case NSLayoutAttribute::bottom:
      return edge(*box.top, *box.height, 1, m.top, m.bottom);
    case NSLayoutAttribute::centerY:
      return edge(*box.top, *box.height, 0.5, m.top, m.bottom);
    case NSLayoutAttribute::width:
      return layout::Expression({layout::Term(*box.width)}, -(m.left + m.right));
    case NSLayoutAttribute::height:
      break;
  }
  return layout::Expression({layout::Term(*box.height)}, -(m.top + m.bottom));
}

}  // namespace uikit_layout
