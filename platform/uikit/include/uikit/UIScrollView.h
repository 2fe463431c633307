#pragma once
// Scroll views: a view showing a band of taller content, starting at the content offset.
//
// The stand-in keeps subviews in content coordinates (a subview's frame is where it sits in the
// content) and does not move them as the offset changes; the visible band is
// [contentOffset.y, contentOffset.y + height). Changing the offset asks for layout, where a
// subclass (the table) brings the content of the new band in.
//
// Threading: main thread only (asserted in debug builds).

#include "uikit/UIView.h"

class UIScrollView : public UIView {
  OBJC_CLASS_DECL
  UIScrollView() = default;
  explicit UIScrollView(CGRect frame) : UIView(frame) {}

  // Defaults to zero. Not clamped: code may set any offset, as on the device.
  CGPoint contentOffset() const { return contentOffset_; }
  void setContentOffset(CGPoint offset);
  // Defaults to zero.
  CGSize contentSize() const { return contentSize_; }
  void setContentSize(CGSize size) { contentSize_ = size; }
  // The largest vertical offset a user's scroll reaches: content height minus view height, or 0.
  CGFloat maximumVerticalOffset() const;

  // Defaults to YES.
  bool showsVerticalScrollIndicator() const { return showsVerticalScrollIndicator_; }
  void setShowsVerticalScrollIndicator(bool shows) { showsVerticalScrollIndicator_ = shows; }
  // Whether the view bounces when its content is not taller than it. Defaults to NO.
  bool alwaysBounceVertical() const { return alwaysBounceVertical_; }
  void setAlwaysBounceVertical(bool bounces) { alwaysBounceVertical_ = bounces; }

 private:
  CGPoint contentOffset_;
  CGSize contentSize_;
  bool showsVerticalScrollIndicator_ = true;
  bool alwaysBounceVertical_ = false;
};
