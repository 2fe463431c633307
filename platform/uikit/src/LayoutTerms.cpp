// What an anchor stands for in the layout space (see LayoutEngine.h): the boxes of views, scroll
// views' content and layout-margins guides, and the margins the device gives.

#include "LayoutEngineParts.h"
#include "device/Device.h"
#include "uikit/UILabel.h"
#include "uikit/UIScrollView.h"
#include "uikit/UIWindow.h"

namespace uikit_layout {

namespace {
constexpr CGFloat kStatusBarHeight = 20;  // on a phone with a home button
}

UIEdgeInsets safeAreaInsets() {
  if (!device::Device::isOpen()) return {kStatusBarHeight, 0, 0, 0};
  const device::Device& device = device::Device::current();
  if (!device.systemVersionAtLeast(11, 0)) return {};
  // A phone without a home button (a screen of 812 points or more) has the sensor housing above
  // and the home indicator below; the others have the status bar only.
  if (phoneScreenBounds().height() >= 812) return {44, 0, 34, 0};
  return {kStatusBarHeight, 0, 0, 0};
}

UIEdgeInsets systemBarInsets() {
  if (device::Device::isOpen() && !device::Device::current().systemVersionAtLeast(11, 0))
    return {kStatusBarHeight, 0, 0, 0};
  return safeAreaInsets();
}

UIEdgeInsets marginsOf(const UIView* view, const UIEdgeInsets& safeArea) {
  if (!view->isViewControllerRoot()) return {8, 8, 8, 8};
  // A controller's root view: the system minimum at the sides on a phone, none above and below,
  // and from iOS 11 the safe area on top of that.
  return {safeArea.top, 16 + safeArea.left, safeArea.bottom, 16 + safeArea.right};
}

CGFloat wrappedHeight(UIView* label, CGFloat width) {
  if (width > 0 && label->isKindOfClass(UILabel::class_()))
    return static_cast<UILabel*>(label)->sizeThatFitsWidth(width).height;
  return label->intrinsicContentSize().height;
}

const UIEdgeInsets& LayoutEngine::safeArea() {
  if (!safeArea_) safeArea_ = safeAreaInsets();
  return *safeArea_;
}

LayoutEngine::Box LayoutEngine::boxOf(UIView* view, bool guide, const UIView* other) {
  if (guide) {
    Node& node = ensureNode(view);
    return {spanOf(node, false), spanOf(node, true), marginsOf(view, safeArea())};
  }
  Node& node = ensureNode(view);
  Box box{spanOf(node, false), spanOf(node, true), {}};
  // Edges of a scroll view against views inside it are the edges of its content.
  if (other && other != view && view->isKindOfClass(UIScrollView::class_()) &&
      other->isDescendantOfView(view)) {
    if (!node.contentWidth) {
      node.contentWidth.emplace();
      node.contentHeight.emplace();
    }
    box.x.length = &*node.contentWidth;
    box.x.lengthOffset = 0;
    box.y.length = &*node.contentHeight;
    box.y.lengthOffset = 0;
  }
  return box;
}

namespace {

// A point along `span`, `share` of the way from its start to its end, the insets taken off both
// ends first.
LayoutEngine::AnchorTerm along(const LayoutEngine::Span& span, double share, double inStart,
                               double inEnd) {
  LayoutEngine::AnchorTerm t{
      {}, {}, 0, span.startOffset + inStart + share * (span.lengthOffset - inStart - inEnd)};
  if (span.start) t.variables[t.count] = span.start, t.coefficients[t.count++] = 1;
  if (share != 0 && span.length)
    t.variables[t.count] = span.length, t.coefficients[t.count++] = share;
  return t;
}

// The length of `span`, the insets taken off.
LayoutEngine::AnchorTerm length(const LayoutEngine::Span& span, double inStart, double inEnd) {
  LayoutEngine::AnchorTerm t{{}, {}, 0, span.lengthOffset - inStart - inEnd};
  if (span.length) t.variables[t.count] = span.length, t.coefficients[t.count++] = 1;
  return t;
}

}  // namespace

LayoutEngine::AnchorTerm LayoutEngine::termOf(NSLayoutAnchor* anchor, UIView* view, bool guide,
                                              const UIView* other) {
  const NSLayoutAttribute attribute = anchor->attribute();
  const bool size = attribute == NSLayoutAttribute::width || attribute == NSLayoutAttribute::height;
  // A scroll view's width and height are its frame's, whatever the other item.
  const Box box = boxOf(view, guide, size ? nullptr : other);
  const UIEdgeInsets& m = box.inset;
  switch (attribute) {
    case NSLayoutAttribute::left:
    case NSLayoutAttribute::leading:  // left to right, the device's only direction
      return along(box.x, 0, m.left, m.right);
    case NSLayoutAttribute::right:
    case NSLayoutAttribute::trailing:
      return along(box.x, 1, m.left, m.right);
    case NSLayoutAttribute::centerX:
      return along(box.x, 0.5, m.left, m.right);
    case NSLayoutAttribute::top:
      return along(box.y, 0, m.top, m.bottom);
    case NSLayoutAttribute::bottom:
      return along(box.y, 1, m.top, m.bottom);
    case NSLayoutAttribute::centerY:
      return along(box.y, 0.5, m.top, m.bottom);
    case NSLayoutAttribute::width:
      return length(box.x, m.left, m.right);
    case NSLayoutAttribute::height:
      break;
  }
  return length(box.y, m.top, m.bottom);
}

}  // namespace uikit_layout
