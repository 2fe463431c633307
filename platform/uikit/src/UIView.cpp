/*
 * Keeps the view tree, the layout requests made in it and the links to gesture recognizers. A
 * superview holds counted references to its subviews, which point back with plain pointers, so
 * both sides must change together. A layout request marks the view and its ancestors and puts the
 * view on a shared waiting list; an observer of the main loop's turns then lays out each affected
 * window from the top down. Changes to the tree, frames and intrinsic sizes are also reported to
 * the constraint engine, which solves before layoutSubviews runs.
 */
#include "uikit/UIView.h"

#include <algorithm>

#include "LayoutEngine.h"
#include "dispatch/MainLoop.h"
#include "objc/message.h"
#include "uikit/UIColor.h"
#include "uikit/UIGestureRecognizer.h"

OBJC_DEFINE_CLASS(UIResponder, "UIResponder", NSObject)
OBJC_DEFINE_CLASS(UIView, "UIView", UIResponder,
                  objc::method<&UIView::didMoveToWindow>("didMoveToWindow"),
                  objc::method<&UIView::layoutSubviews>("layoutSubviews"),
                  objc::method<&UIView::addSubview>("addSubview:"),
                  objc::method<&UIView::removeFromSuperview>("removeFromSuperview"),
                  objc::method<&UIView::setNeedsLayout>("setNeedsLayout"),
                  objc::method<&UIView::layoutIfNeeded>("layoutIfNeeded"),
                  objc::method<&UIView::addGestureRecognizer>("addGestureRecognizer:"),
                  objc::method<&UIView::leftAnchor>("leftAnchor"),
                  objc::method<&UIView::rightAnchor>("rightAnchor"),
                  objc::method<&UIView::leadingAnchor>("leadingAnchor"),
                  objc::method<&UIView::trailingAnchor>("trailingAnchor"),
                  objc::method<&UIView::centerXAnchor>("centerXAnchor"),
                  objc::method<&UIView::topAnchor>("topAnchor"),
                  objc::method<&UIView::bottomAnchor>("bottomAnchor"),
                  objc::method<&UIView::centerYAnchor>("centerYAnchor"),
                  objc::method<&UIView::widthAnchor>("widthAnchor"),
                  objc::method<&UIView::heightAnchor>("heightAnchor"),
                  objc::method<&UIView::layoutMarginsGuide>("layoutMarginsGuide"),
                  objc::method<&UIView::layer>("layer"),
                  objc::method<&UIView::translatesAutoresizingMaskIntoConstraints>(
                      "translatesAutoresizingMaskIntoConstraints"),
                  objc::method<&UIView::setTranslatesAutoresizingMaskIntoConstraints>(
                      "setTranslatesAutoresizingMaskIntoConstraints:"))

namespace {

// Views that asked for layout and wait for the next pass. Weak: waiting does not keep a view.
std::vector<WeakRef<UIView>>& waitingForLayout() {
  static std::vector<WeakRef<UIView>> views;
  return views;
}

// The initializer is there for its side effect: it registers layoutPass with the main loop during
// static initialization, before any view has to ask for it.
[[maybe_unused]] const bool layoutPassInstalled = [] {
  dispatch::MainLoop::shared().addTurnObserver(&UIView::layoutPass);
  return true;
}();

}  // namespace

UIView::UIView() : UIView(CGRectZero) {}

UIView::UIView(CGRect frame) : frame_(frame), needsLayout_(true) {}

// Subviews, recognizers and the margins guide can outlive this view if someone else holds them, so
// their plain back pointers are cleared here and do not dangle.
UIView::~UIView() {
  for (const Ref<UIView>& subview : subviews_) subview->superview_ = nullptr;
  for (const Ref<UIGestureRecognizer>& recognizer : gestureRecognizers_)
    recognizer->view_ = nullptr;
  if (layoutMarginsGuide_) layoutMarginsGuide_->owningView_ = nullptr;
}

UIWindow* UIView::window() const {
  for (const UIView* v = this; v; v = v->superview_)
    if (v->isWindow()) return reinterpret_cast<UIWindow*>(const_cast<UIView*>(v));
  return nullptr;
}

// A view counts as its own descendant, because the walk starts at the view itself.
bool UIView::isDescendantOfView(const UIView* view) const {
  for (const UIView* v = this; v; v = v->superview_)
    if (v == view) return true;
  return false;
}

// The largest size_t is clamped to the number of subviews, which puts the view last.
void UIView::addSubview(UIView* view) {
  insertSubviewAtIndex(view, static_cast<size_t>(-1));
}

void UIView::insertSubviewAtIndex(UIView* view, size_t index) {
  dispatch::assertMainThread("-[UIView addSubview:]");
  // Inserting an ancestor below its own descendant would close a loop, and the walks along
  // superview_ would never end.
  if (!view || view == this || isDescendantOfView(view)) return;
  Ref<UIView> keep(*view);  // removing it from its old superview must not end it
  // The old window is read before the links change, for the comparison at the end.
  UIWindow* oldWindow = view->window();
  if (view->superview_) {
    auto& siblings = view->superview_->subviews_;
    siblings.erase(std::find_if(siblings.begin(), siblings.end(),
                                [&](const Ref<UIView>& s) { return s.get() == view; }));
  }
  // Clamped after the removal above, because the view may already be in this list. With subviews
  // A, B, C, adding A again first leaves B, C; the index becomes 2 and the order B, C, A.
  index = std::min(index, subviews_.size());
  subviews_.insert(subviews_.begin() + static_cast<ptrdiff_t>(index), keep);
  view->superview_ = this;
  view->setNeedsLayout();
  setNeedsLayout();
  UIWindow* newWindow = view->window();
  if (oldWindow || newWindow) uikit_layout::subtreeMoved(view, oldWindow, newWindow);
  // A move within one window is reported to the layout engine above but sends no didMoveToWindow.
  if (newWindow != oldWindow) view->sendDidMoveToWindow();
}

void UIView::removeFromSuperview() {
  dispatch::assertMainThread("-[UIView removeFromSuperview]");
  if (!superview_) return;
  // The superview's list may hold the last reference, and this view is still used after the erase.
  Ref<UIView> keep(*this);
  UIWindow* oldWindow = window();
  auto& siblings = superview_->subviews_;
  siblings.erase(std::find_if(siblings.begin(), siblings.end(),
                              [&](const Ref<UIView>& s) { return s.get() == this; }));
  // Must come before superview_ is cleared; the old superview lays out again without this view.
  superview_->setNeedsLayout();
  superview_ = nullptr;
  if (oldWindow) {
    uikit_layout::subtreeMoved(this, oldWindow, nullptr);
    sendDidMoveToWindow();
  }
}

// Goes from the parent down. The copied list also keeps the children alive, so one removed by a
// callback still gets its message.
void UIView::sendDidMoveToWindow() {
  msgSend(this, sel<"didMoveToWindow">());
  const std::vector<Ref<UIView>> children = subviews_;  // the message may change the tree
  for (const Ref<UIView>& child : children) child->sendDidMoveToWindow();
}

void UIView::setNeedsLayout() {
  dispatch::assertMainThread("-[UIView setNeedsLayout]");
  // Without a superview there is no ancestor mark to check, so a repeated request is listed again;
  // layoutPass copes with duplicates.
  if (needsLayout_ && superview_ && superview_->subtreeNeedsLayout_) return;  // already waiting
  needsLayout_ = true;
  // These marks let layoutIfNeeded on the window find its way down to this view through ancestors
  // that need no layout themselves. The climb stops at the first ancestor already marked.
  for (UIView* v = superview_; v && !v->subtreeNeedsLayout_; v = v->superview_)
    v->subtreeNeedsLayout_ = true;
  waitingForLayout().emplace_back(this);
}

void UIView::layoutIfNeeded() {
  dispatch::assertMainThread("-[UIView layoutIfNeeded]");
  uikit_layout::solveBeforeLayout(this);
  if (!needsLayout_ && !subtreeNeedsLayout_) return;
  Ref<UIView> keep(*this);
  // Both marks are cleared before layoutSubviews is sent. A request made during that call sets
  // them again; clearing them afterwards would lose it.
  subtreeNeedsLayout_ = false;
  if (needsLayout_) {
    needsLayout_ = false;
    msgSend(this, sel<"layoutSubviews">());
  }
  const std::vector<Ref<UIView>> children = subviews_;  // layout may change the tree
  // A child moved elsewhere by layoutSubviews or by a sibling's layout is skipped here.
  for (const Ref<UIView>& child : children)
    if (child->superview_ == this) child->layoutIfNeeded();
}

// Turns the waiting views into a list of distinct windows and lays out each one once. Three
// waiting labels in the same window give one root and one walk down from it.
void UIView::layoutPass() {
  auto& waiting = waitingForLayout();
  if (waiting.empty()) return;
  std::vector<WeakRef<UIView>> batch;
  // Swapping empties the shared list first, so requests made during this pass collect there for a
  // later one and do not disturb the loop.
  batch.swap(waiting);
  std::vector<Ref<UIView>> roots;
  for (const WeakRef<UIView>& weak : batch) {
    RefPtr<UIView> view = weak.lock();
    // Drops views that are gone and those already laid out by a direct layoutIfNeeded or an
    // earlier duplicate.
    if (!view || !view->needsLayout_) continue;
    UIView* window = reinterpret_cast<UIView*>(view->window());
    if (!window) {
      waiting.push_back(weak);  // laid out once it joins a window
      continue;
    }
    if (std::none_of(roots.begin(), roots.end(),
                     [&](const Ref<UIView>& r) { return r.get() == window; }))
      roots.emplace_back(*window);
  }
  for (const Ref<UIView>& root : roots) root->layoutIfNeeded();
}

// Subviews are placed relative to this view, so a change of origin alone needs no new layout. The
// engine hears of both kinds of change if the view has a layout node.
void UIView::setFrame(CGRect frame) {
  const bool resized = frame.size != frame_.size;
  frame_ = frame;
  if (resized) setNeedsLayout();
  if (layoutNode_) uikit_layout::engineOf(this)->frameChanged(this);
}

CGSize UIView::intrinsicContentSize() const {
  return {UIViewNoIntrinsicMetric, UIViewNoIntrinsicMetric};
}

void UIView::invalidateIntrinsicContentSize() {
  setNeedsLayout();
  if (layoutNode_) uikit_layout::engineOf(this)->intrinsicSizeChanged(this);
}

void UIView::setBackgroundColor(UIColor* color) {
  backgroundColor_ = color;
}

// One hidden or fully transparent ancestor is enough to hide the view. The frame plays no part in
// the answer.
bool UIView::isVisibleOnScreen() const {
  if (!window()) return false;
  for (const UIView* v = this; v; v = v->superview_)
    if (v->hidden_ || v->alpha_ <= 0) return false;
  return true;
}

void UIView::addGestureRecognizer(UIGestureRecognizer* recognizer) {
  dispatch::assertMainThread("-[UIView addGestureRecognizer:]");
  if (!recognizer) return;
  if (recognizer->view_ && recognizer->view_ != this)
    recognizer->view_->removeGestureRecognizer(recognizer);
  if (recognizer->view_ == this) return;
  recognizer->view_ = this;
  gestureRecognizers_.emplace_back(*recognizer);
}

void UIView::removeGestureRecognizer(UIGestureRecognizer* recognizer) {
  auto it = std::find_if(gestureRecognizers_.begin(), gestureRecognizers_.end(),
                         [&](const Ref<UIGestureRecognizer>& r) { return r.get() == recognizer; });
  if (it == gestureRecognizers_.end()) return;
  // The back pointer is cleared before the erase, which may release the last reference to the
  // recognizer.
  recognizer->view_ = nullptr;
  gestureRecognizers_.erase(it);
}

UILayoutGuide* UIView::layoutMarginsGuide() {
  dispatch::assertMainThread("-[UIView layoutMarginsGuide]");
  // Created on first use and then kept, so constraints made at different times refer to the same
  // guide.
  if (!layoutMarginsGuide_) layoutMarginsGuide_ = make<UILayoutGuide>(this);
  return layoutMarginsGuide_.get();
}

void UIView::setTranslatesAutoresizingMaskIntoConstraints(bool translates) {
  dispatch::assertMainThread("-[UIView setTranslatesAutoresizingMaskIntoConstraints:]");
  if (translates == translatesAutoresizingMask_) return;
  translatesAutoresizingMask_ = translates;
  // A view may have no engine to tell; the new flag is stored either way.
  if (uikit_layout::LayoutEngine* engine = uikit_layout::engineOf(this)) engine->viewChanged(this);
}

CALayer* UIView::layer() {
  dispatch::assertMainThread("-[UIView layer]");
  if (!layer_) layer_ = make<CALayer>();
  return layer_.get();
}
