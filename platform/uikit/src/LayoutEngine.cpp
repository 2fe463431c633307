#include "LayoutEngine.h"

#include <algorithm>
#include <cmath>

#include "LayoutEngineParts.h"
#include "foundation/NSLog.h"
#include "uikit/UILabel.h"
#include "uikit/UIScrollView.h"
#include "uikit/UIWindow.h"

namespace uikit_layout {

int LayoutEngine::dirtyEngines_ = 0;

namespace {

// Active constraints whose first item is in a window while the other item is in none, or in
// another window: tried again when a window next lays out. Weak: they are held by their item.
std::vector<WeakRef<NSLayoutConstraint>>& orphans() {
  static std::vector<WeakRef<NSLayoutConstraint>> constraints;
  return constraints;
}

template <class T>
void eraseOne(std::vector<T>& list, const T& value) {
  auto it = std::find(list.begin(), list.end(), value);
  if (it != list.end()) list.erase(it);
}

}  // namespace

LayoutEngine::LayoutEngine(UIWindow* window) : window_(window) {
  entries_.reserve(64);  // a page's worth, so that its first layout does not rehash
}

LayoutEngine::~LayoutEngine() {
  if (dirty_) --dirtyEngines_;
  for (const std::unique_ptr<Node>& node : nodes_) node->view->layoutNode_ = nullptr;
}

void LayoutEngine::markDirty() {
  if (dirty_) return;
  dirty_ = true;
  ++dirtyEngines_;
  window_->setNeedsLayout();  // a layout pass comes to the window and solves
}

// ---- events

void LayoutEngine::viewJoined(UIView* view) {
  // The lists are read in place: this runs for every view that joins a window.
  const UILayoutGuide* guide = view->layoutMarginsGuide_.get();
  const bool constrained =
      !view->activeConstraints_.empty() || (guide && !guide->activeConstraints_.empty());
  if (!constrained && view->translatesAutoresizingMaskIntoConstraints()) {
    if (!orphans().empty()) markDirty();  // one may wait for this view
    return;
  }
  ensureNode(view);
  pending_.insert(pending_.end(), view->activeConstraints_.begin(), view->activeConstraints_.end());
  if (guide)
    pending_.insert(pending_.end(), guide->activeConstraints_.begin(),
                    guide->activeConstraints_.end());
  markDirty();
}

void LayoutEngine::viewLeft(UIView* view) {
  if (!nodeOf(view)) return;
  removeNode(view);
  markDirty();
}

void LayoutEngine::constraintActivated(NSLayoutConstraint* constraint) {
  pending_.emplace_back(*constraint);
  markDirty();
}

void LayoutEngine::constraintDeactivated(NSLayoutConstraint* constraint) {
  if (!entries_.count(constraint)) return;
  removeEntry(constraint, false);
  retryBroken();
  markDirty();
}

void LayoutEngine::frameChanged(UIView* view) {
  if (writing_) return;
  Node* node = nodeOf(view);
  if (!node || node->pending) return;
  node->pending = true;
  pendingViews_.push_back(view);
  markDirty();
}

void LayoutEngine::intrinsicSizeChanged(UIView* view) {
  frameChanged(view);
}

void LayoutEngine::viewChanged(UIView* view) {
  Node* node = nodeOf(view);
  if (!node) {
    viewJoined(view);
    return;
  }
  // Its margins may have changed: every constraint naming it is made again.
  const std::vector<const NSLayoutConstraint*> named = node->entries;
  for (const NSLayoutConstraint* c : named) {
    Ref<NSLayoutConstraint> keep = entries_.at(c)->constraint;
    removeEntry(keep.get(), false);
    pending_.push_back(keep);
  }
  frameChanged(view);
  markDirty();
}

// ---- nodes

LayoutEngine::Node* LayoutEngine::nodeOf(const UIView* view) const {
  return view->layoutNode_;
}

LayoutEngine::Node& LayoutEngine::ensureNode(UIView* view) {
  if (Node* node = nodeOf(view)) return *node;
  if (UIView* superview = view->superview()) ensureNode(superview);
  auto made = std::make_unique<Node>();
  Node& node = *made;
  node.view = view;
  node.heldFrame = view->frame();
  node.index = nodes_.size();
  nodes_.push_back(std::move(made));
  view->layoutNode_ = &node;
  syncNode(node);
  return node;
}

void LayoutEngine::removeNode(UIView* view) {
  Node* node = nodeOf(view);
  const std::vector<const NSLayoutConstraint*> named = node->entries;
  for (const NSLayoutConstraint* c : named)
    if (entries_.count(c)) removeEntry(const_cast<NSLayoutConstraint*>(c), true);
  if (node->intrinsicQueued)
    eraseOne(intrinsicQueue_, node);
  else
    for (const layout::Constraint& c : node->intrinsicConstraints) solver_.removeConstraint(c);
  if (node->pending) eraseOne(pendingViews_, view);
  view->layoutNode_ = nullptr;
  const size_t index = node->index;
  nodes_[index] = std::move(nodes_.back());
  nodes_[index]->index = index;
  nodes_.pop_back();
  retryBroken();
}

void LayoutEngine::syncNode(Node& node) {
  UIView* view = node.view;
  const bool translates = view->translatesAutoresizingMaskIntoConstraints();
  const bool flipped = translates != node.translates || (!translates && !node.left);
  if (flipped) {
    node.translates = translates;
    if (translates) {
      node.left = node.top = node.width = node.height = std::nullopt;
    } else {
      node.left.emplace();
      node.top.emplace();
      node.width.emplace();
      node.height.emplace();
    }
  }
  const bool moved = translates && view->frame() != node.heldFrame;
  node.heldFrame = view->frame();
  if (flipped || moved) rebuildEntriesFrom(node);
  syncIntrinsicConstraints(node);
}

void LayoutEngine::rebuildEntriesFrom(Node& node) {
  const std::vector<const NSLayoutConstraint*> named = node.entries;
  for (const NSLayoutConstraint* c : named) {
    Ref<NSLayoutConstraint> keep = entries_.at(c)->constraint;
    removeEntry(keep.get(), false);
    pending_.push_back(keep);
  }
  for (const Ref<UIView>& child : node.view->subviews())
    if (child->layoutNode_ && child->translatesAutoresizingMaskIntoConstraints())
      if (Node* childNode = nodeOf(child.get())) rebuildEntriesFrom(*childNode);
}

LayoutEngine::Span LayoutEngine::spanOf(Node& node, bool vertical) {
  if (!node.translates) {
    if (vertical) return {&*node.top, 0, &*node.height, 0};
    return {&*node.left, 0, &*node.width, 0};
  }
  const CGRect frame = node.heldFrame;
  // The window is the origin of the layout space; any other view sits at its frame's origin in
  // its superview (in the content, for a scroll view's subview).
  Span span{nullptr, 0, nullptr, vertical ? frame.height() : frame.width()};
  UIView* superview = node.view->superview();
  if (superview && node.view != window_) {
    const Span parent = spanOf(ensureNode(superview), vertical);
    span.start = parent.start;
    span.startOffset = parent.startOffset;
  }
  span.startOffset += vertical ? frame.minY() : frame.minX();
  return span;
}

double LayoutEngine::startOf(Node& node, bool vertical) {
  const Span span = spanOf(node, vertical);
  return (span.start ? solver_.value(*span.start) : 0) + span.startOffset;
}

void LayoutEngine::syncIntrinsicConstraints(Node& node) {
  CGSize want{UIViewNoIntrinsicMetric, UIViewNoIntrinsicMetric};
  if (!node.translates) {
    want = node.view->intrinsicContentSize();
    if (node.wrapWidth >= 0) want.height = wrappedHeight(node.view, node.wrapWidth);
  }
  if (want == node.heldIntrinsic) return;
  if (!node.intrinsicQueued)
    for (const layout::Constraint& c : node.intrinsicConstraints) solver_.removeConstraint(c);
  node.intrinsicConstraints.clear();
  node.heldIntrinsic = want;
  // Content hugging keeps a size from growing past the content (250), compression resistance
  // keeps it from shrinking below (750): a label beside a switch grows to the switch's height.
  constexpr float kContentHugging = 250;
  constexpr float kCompressionResistance = 750;
  node.intrinsicConstraints.reserve(4);
  const auto hold = [&](const layout::Variable& size, CGFloat content) {
    if (content == UIViewNoIntrinsicMetric) return;
    // size − content, against 0.
    const layout::Expression difference({layout::Term(size)}, 0 - content);
    node.intrinsicConstraints.push_back(layout::Constraint::ofDifference(
        difference, layout::Relation::lessOrEqual, kContentHugging));
    node.intrinsicConstraints.push_back(layout::Constraint::ofDifference(
        difference, layout::Relation::greaterOrEqual, kCompressionResistance));
  };
  hold(*node.width, want.width);
  hold(*node.height, want.height);
  if (!node.intrinsicQueued) {
    node.intrinsicQueued = true;
    intrinsicQueue_.push_back(&node);
  }
}

void LayoutEngine::addQueuedIntrinsicConstraints() {
  for (Node* node : intrinsicQueue_) {
    node->intrinsicQueued = false;
    for (const layout::Constraint& c : node->intrinsicConstraints) solver_.addConstraint(c);
  }
  intrinsicQueue_.clear();
}

// ---- constraints

namespace {

// The view of the anchor's item (a guide's owning view), and whether the item is the guide.
UIView* viewOfAnchor(NSLayoutAnchor* anchor, bool& guide) {
  RefPtr<NSObject> item = anchor->item();
  guide = false;
  if (!item) return nullptr;
  if (item->isKindOfClass(UILayoutGuide::class_())) {
    guide = true;
    return static_cast<UILayoutGuide*>(item.get())->owningView();
  }
  return item->isKindOfClass(UIView::class_()) ? static_cast<UIView*>(item.get()) : nullptr;
}

}  // namespace

bool LayoutEngine::viewsOf(NSLayoutConstraint* constraint, UIView*& first, UIView*& second) {
  bool firstGuide = false, secondGuide = false;
  return viewsOf(constraint, first, firstGuide, second, secondGuide);
}

bool LayoutEngine::viewsOf(NSLayoutConstraint* constraint, UIView*& first, bool& firstGuide,
                           UIView*& second, bool& secondGuide) {
  first = viewOfAnchor(constraint->firstAnchor(), firstGuide);
  second =
      constraint->secondAnchor() ? viewOfAnchor(constraint->secondAnchor(), secondGuide) : nullptr;
  return first && (second || !constraint->secondAnchor());
}

void LayoutEngine::addEntry(NSLayoutConstraint* constraint) {
  if (!constraint->isActive() || entries_.count(constraint)) return;
  UIView* first = nullptr;
  UIView* second = nullptr;
  bool firstGuide = false, secondGuide = false;
  // Nothing while an item is gone.
  if (!viewsOf(constraint, first, firstGuide, second, secondGuide)) return;
  if (first->window() != window_) return;  // it comes back when its item joins
  if (second && second->window() != window_) {
    orphans().emplace_back(constraint);
    return;
  }
  auto entry = std::make_unique<Entry>(
      Entry{Ref<NSLayoutConstraint>(*constraint), first, second, std::nullopt});
  ensureNode(first).entries.push_back(constraint);
  if (second && second != first) ensureNode(second).entries.push_back(constraint);

  // first = second + constant, handed over as first − (second + constant) = 0, built in place.
  const AnchorTerm lhs = termOf(constraint->firstAnchor(), first, firstGuide, second);
  const AnchorTerm rhs = constraint->secondAnchor()
                             ? termOf(constraint->secondAnchor(), second, secondGuide, first)
                             : AnchorTerm{{}, {}, 0, 0};
  layout::Expression difference;
  difference.terms.reserve(static_cast<size_t>(lhs.count + rhs.count));
  for (int i = 0; i < lhs.count; ++i)
    difference.terms.emplace_back(*lhs.variables[i], lhs.coefficients[i]);
  for (int i = 0; i < rhs.count; ++i)
    difference.terms.emplace_back(*rhs.variables[i], -rhs.coefficients[i]);
  difference.constant = constraint->secondAnchor()
                            ? lhs.constant - (rhs.constant + constraint->constant())
                            : lhs.constant - constraint->constant();
  const float priority = std::clamp(constraint->priority(), 1.0f, float(layout::required));
  layout::Constraint solved =
      layout::Constraint::ofDifference(std::move(difference), layout::Relation::equal, priority);
  try {
    solver_.addConstraint(solved);
    entry->solved = solved;
  } catch (const layout::UnsatisfiableConstraint&) {
    reportConflict(constraint->description(), {first, second});
  }
  entries_.emplace(constraint, std::move(entry));
}

void LayoutEngine::removeEntry(NSLayoutConstraint* constraint, bool orphanIfActive) {
  auto it = entries_.find(constraint);
  Entry& entry = *it->second;
  if (entry.solved) solver_.removeConstraint(*entry.solved);
  for (UIView* view : {entry.first, entry.second})
    if (Node* node = view ? nodeOf(view) : nullptr)
      eraseOne(node->entries, static_cast<const NSLayoutConstraint*>(constraint));
  // Still active with its first item here: it comes back when the other item does.
  if (orphanIfActive && constraint->isActive() && entry.first->window() == window_)
    orphans().emplace_back(constraint);
  entries_.erase(it);
}

void LayoutEngine::retryOrphans() {
  auto& list = orphans();
  if (list.empty()) return;
  std::vector<WeakRef<NSLayoutConstraint>> waiting;
  waiting.swap(list);
  for (const WeakRef<NSLayoutConstraint>& weak : waiting) {
    RefPtr<NSLayoutConstraint> c = weak.lock();
    if (!c || !c->isActive()) continue;
    UIView* first = nullptr;
    UIView* second = nullptr;
    if (!viewsOf(c.get(), first, second)) continue;
    UIWindow* window = first->window();
    if (!window) continue;  // comes back with its first item
    if (window == window_)
      addEntry(c.get());
    else
      list.push_back(weak);  // another window's, which retries it when it lays out
  }
}

void LayoutEngine::retryBroken() {
  for (auto& [constraint, entry] : entries_)
    if (!entry->solved) pending_.push_back(entry->constraint);
}

// ---- solving

void LayoutEngine::layoutIfDirty() {
  if (!dirty_) return;
  safeArea_.reset();  // the device may have changed since the last solve
  retryOrphans();
  // Views first: a frame or flag that changed makes the constraints naming the view again. Making
  // constraints may add views in turn, so this goes on until nothing is left (a few rounds).
  while (!pendingViews_.empty() || !pending_.empty()) {
    std::vector<UIView*> views;
    views.swap(pendingViews_);
    for (UIView* view : views) {
      Node& node = *nodeOf(view);
      node.pending = false;
      syncNode(node);
    }
    // Broken constraints waiting to be tried again are taken out first, so that they go in anew.
    std::vector<Ref<NSLayoutConstraint>> pending;
    pending.swap(pending_);
    for (const Ref<NSLayoutConstraint>& c : pending)
      if (auto it = entries_.find(c.get()); it != entries_.end() && !it->second->solved)
        removeEntry(c.get(), false);
    for (const Ref<NSLayoutConstraint>& c : pending) addEntry(c.get());
  }
  addQueuedIntrinsicConstraints();
  writeFrames();
  if (measureWrappingLabels()) writeFrames();
  dirty_ = false;
  --dirtyEngines_;
}

void LayoutEngine::writeFrames() {
  writing_ = true;
  for (const std::unique_ptr<Node>& nodePtr : nodes_) {
    Node& node = *nodePtr;
    UIView* view = node.view;
    if (node.contentWidth) {
      auto* scrollView = static_cast<UIScrollView*>(view);
      const CGSize size{solver_.value(*node.contentWidth), solver_.value(*node.contentHeight)};
      if (size != scrollView->contentSize()) scrollView->setContentSize(size);
    }
    if (node.translates) continue;
    CGFloat x = solver_.value(*node.left);
    CGFloat y = solver_.value(*node.top);
    if (UIView* superview = view->superview()) {
      Node& parent = *nodeOf(superview);
      x -= startOf(parent, false);
      y -= startOf(parent, true);
    }
    const CGRect frame = CGRectMake(x, y, solver_.value(*node.width), solver_.value(*node.height));
    if (frame != view->frame()) view->setFrame(frame);
  }
  writing_ = false;
}

bool LayoutEngine::measureWrappingLabels() {
  bool changed = false;
  for (const std::unique_ptr<Node>& nodePtr : nodes_) {
    Node& node = *nodePtr;
    if (node.translates || !node.view->isKindOfClass(UILabel::class_())) continue;
    auto* label = static_cast<UILabel*>(node.view);
    if (label->numberOfLines() == 1) continue;
    const CGFloat width = solver_.value(*node.width);
    if (width == node.wrapWidth) continue;
    node.wrapWidth = width;
    syncIntrinsicConstraints(node);
    changed = true;
  }
  addQueuedIntrinsicConstraints();
  return changed;
}

void LayoutEngine::reportConflict(const std::string& broken, const std::vector<UIView*>& views) {
  std::string message = "Unable to simultaneously satisfy constraints.\n";
  for (auto& [constraint, entry] : entries_) {
    if (!entry->solved || constraint->priority() < layout::required) continue;
    if (std::any_of(views.begin(), views.end(),
                    [&](UIView* v) { return v && (v == entry->first || v == entry->second); }))
      message += "    " + constraint->description() + "\n";
  }
  message += "    " + broken + "\nWill attempt to recover by breaking constraint\n    " + broken;
  NSLog("%s", message.c_str());
}

// ---- the process-wide entry points

namespace {

// The window as a UIWindow: a view that only answers isWindow() (a test's stand-in) has no engine.
UIWindow* realWindow(UIWindow* window) {
  return window ? dynamic_cast<UIWindow*>(reinterpret_cast<UIView*>(window)) : nullptr;
}

}  // namespace

LayoutEngine* engineOf(const UIView* view) {
  UIWindow* window = realWindow(view->window());
  return window ? &window->layoutEngine() : nullptr;
}

namespace {

// A template, not a std::function: it runs for every view that joins or leaves a window.
template <class Visit>
void forSubtree(UIView* view, const Visit& visit) {
  visit(view);
  for (const Ref<UIView>& child : view->subviews()) forSubtree(child, visit);
}

}  // namespace

void subtreeMoved(UIView* view, UIWindow* from, UIWindow* to) {
  from = realWindow(from);
  to = realWindow(to);
  if (from)
    forSubtree(view, [&](UIView* v) {
      if (v->layoutNode_) from->layoutEngine().viewLeft(v);
    });
  if (to) {
    LayoutEngine& engine = to->layoutEngine();
    forSubtree(view, [&](UIView* v) { engine.viewJoined(v); });
  }
}

void activationChanged(NSLayoutConstraint* constraint, bool active) {
  UIView* first = nullptr;
  UIView* second = nullptr;
  LayoutEngine::viewsOf(constraint, first, second);
  LayoutEngine* engine = first ? engineOf(first) : nullptr;
  if (!engine) return;  // taken up when the item joins a window
  if (active)
    engine->constraintActivated(constraint);
  else
    engine->constraintDeactivated(constraint);
}

void solveDirtyWindowOf(UIView* view) {
  if (LayoutEngine* engine = engineOf(view)) engine->layoutIfDirty();
}

}  // namespace uikit_layout
