#pragma once
// The layout engine of one window: turns the window's views, their layout-margins guides and the
// active constraints between their anchors into the variables and constraints of a solver
// (platform/layout), solves, and writes the frames of the views laid out by constraints back.
// Internal to the library.
//
// Layout space. Every view that takes part (a node) has four variables: left, top, width and
// height, in one space for the whole window, so that items at any depth and in any branch can be
// related. A scroll view's content starts at the scroll view's own position in that space (its
// subviews' frames are content coordinates, see UIScrollView), so a content offset never needs a
// new solution. A view's frame is its position minus its superview's position.
//
// Which views are nodes: every view in the window that does not translate its autoresizing mask,
// every view whose constraints or guide's constraints are active, and all their superviews up to
// the window. A view laid out by constraints has its four variables and gets its intrinsic content
// size as constraints below required (content hugging 250, compression resistance 750). A view that
// translates its mask keeps its frame: it has no variables, its edges stand in the constraints as
// its frame's numbers added to its superview's position, so they hold as required; a new frame
// makes the constraints naming it again.
//
// Incremental: events (a constraint activated or deactivated, a view joining or leaving the
// window, a frame, translation flag or intrinsic size changing) record what changed and mark the
// engine dirty; layoutIfDirty() hands only those changes to the solver and writes the frames that
// moved. A clean engine does nothing.
//
// Conflicts: a required constraint that cannot hold with the others (or with a frame) is logged
// through NSLog
// ("Unable to simultaneously satisfy constraints.", then the constraints involved), left out of
// the solution, and tried again when another constraint goes.
//
// Threading: main thread only, as the views.

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "layout/Solver.h"
#include "objc/Ref.h"
#include "uikit/NSLayoutConstraint.h"
#include "uikit/UIView.h"

class UIWindow;

namespace uikit_layout {

struct LayoutNode;

class LayoutEngine {
 public:
  explicit LayoutEngine(UIWindow* window);
  ~LayoutEngine();
  LayoutEngine(const LayoutEngine&) = delete;
  LayoutEngine& operator=(const LayoutEngine&) = delete;

  // The view (alone, not its subtree) is now in the window, or has left it.
  void viewJoined(UIView* view);
  void viewLeft(UIView* view);
  void constraintActivated(NSLayoutConstraint* constraint);
  void constraintDeactivated(NSLayoutConstraint* constraint);
  // For a view the engine knows (UIView::layoutNode_).
  void frameChanged(UIView* view);
  void intrinsicSizeChanged(UIView* view);
  // The view's translation flag, or whether it is a controller's root view (its margins), changed.
  void viewChanged(UIView* view);

  bool isDirty() const { return dirty_; }
  // Brings the solution up to date with what changed and writes the frames that moved.
  void layoutIfDirty();

  // Whether any engine of the process is dirty: the cheap test before a view's layout.
  static bool anyDirty() { return dirtyEngines_ > 0; }
  // Where anchors are measured (LayoutEngineParts.h).
  struct Span;
  struct Box;
  struct AnchorTerm;

  // The constraint's views (a guide counts as its view); false when an item is gone.
  static bool viewsOf(NSLayoutConstraint* constraint, UIView*& first, UIView*& second);
  // The same, telling also which items are guides.
  static bool viewsOf(NSLayoutConstraint* constraint, UIView*& first, bool& firstGuide,
                      UIView*& second, bool& secondGuide);

 private:
  using Node = LayoutNode;
  struct Entry;

  void markDirty();
  Node& ensureNode(UIView* view);
  Node* nodeOf(const UIView* view) const;
  void removeNode(UIView* view);
  void addEntry(NSLayoutConstraint* constraint);
  void removeEntry(NSLayoutConstraint* constraint, bool orphanIfActive);
  void retryOrphans();
  void retryBroken();
  void syncNode(Node& node);
  // Makes the node's intrinsic-size constraints anew where its content size changed, and queues
  // them for addQueuedIntrinsicConstraints.
  void syncIntrinsicConstraints(Node& node);
  // Hands the queued intrinsic-size constraints to the solver. They go in after the constraints
  // between anchors: a required row then mostly finds a variable to be solved for, where against
  // optional rows already in place it often needs the simplex (same solution, fewer pivots).
  void addQueuedIntrinsicConstraints();
  // Makes again, at the next layout, the constraints naming the node and the views whose frame
  // numbers derive from it (its subviews that translate their masks, and theirs).
  void rebuildEntriesFrom(Node& node);
  // The node's horizontal or vertical span in the layout space.
  Span spanOf(Node& node, bool vertical);
  double startOf(Node& node, bool vertical);
  void reportConflict(const std::string& broken, const std::vector<UIView*>& views);
  void writeFrames();
  // Labels of several lines wrap at the width their constraints give them: answers whether a
  // label's measured height changed, so that a second solution is needed.
  bool measureWrappingLabels();

  // The box of `view`, or of its layout-margins guide.
  Box boxOf(UIView* view, bool guide, const UIView* other);
  // The screen's safe area, read from the device once a solve (reading it takes the device's lock
  // and copies its settings).
  const UIEdgeInsets& safeArea();
  // The anchor, whose item is `view` or its guide (as viewsOf found them).
  AnchorTerm termOf(NSLayoutAnchor* anchor, UIView* view, bool guide, const UIView* other);

  UIWindow* window_;  // owns the engine
  layout::Solver solver_;
  std::vector<std::unique_ptr<Node>> nodes_;  // each knows its index; views point at theirs
  std::unordered_map<const NSLayoutConstraint*, std::unique_ptr<Entry>> entries_;
  std::vector<Ref<NSLayoutConstraint>> pending_;  // to add at the next layout
  std::vector<UIView*> pendingViews_;             // nodes to bring up to date (removed with them)
  std::vector<Node*> intrinsicQueue_;  // nodes whose intrinsic constraints wait (removed with them)
  std::optional<UIEdgeInsets> safeArea_;  // of this solve; see safeArea()
  bool dirty_ = false;
  bool writing_ = false;  // frames being written: not a change from outside
  static int dirtyEngines_;
};

// The engine of the window `view` is in; null outside any window.
LayoutEngine* engineOf(const UIView* view);

// Called by the views and constraints.
// `view` and its subtree moved from window `from` to window `to` (either may be null, both the
// same for a move inside one window).
void subtreeMoved(UIView* view, UIWindow* from, UIWindow* to);
void activationChanged(NSLayoutConstraint* constraint, bool active);
// Before a view's layoutSubviews and in layoutIfNeeded: solves the view's window if it is dirty.
// Inline: it runs before the layout of every view, and almost always finds nothing to do.
void solveDirtyWindowOf(UIView* view);
inline void solveBeforeLayout(UIView* view) {
  if (LayoutEngine::anyDirty()) solveDirtyWindowOf(view);
}

}  // namespace uikit_layout
