#pragma once
// A segmented control whose segments lie under one moving selector: a row of segments, each with
// a title for its normal look, a title for its selected look and the colours of a gradient that the
// selector shows while that segment is selected.
//
//   Ref<SegmentedControl> control = make<SegmentedControl>();
//   control->setDataSource(page);  // loads the segments at once
//   control->setDelegate(page);
//   control->selectSegmentAtIndex(2, true);  // the user's tap on the third segment
//
// The data source and the delegate are not retained. The control asks them by message, and only
// for the selectors they respond to (an object result of another class than asked counts as none):
//   data source  numberOfSegmentsInSegmentedControl:                        (control) -> long long
//                segmentedControl:attributedTitleForSegmentAtIndex:         (control, long long)
//                                                                  -> NSAttributedString
//                segmentedControl:attributedTitleForSelectedSegmentAtIndex: (control, long long)
//                                                                  -> NSAttributedString
//                segmentedControl:gradientColorsForSelectedSegmentAtIndex:  (control, long long)
//                                                                  -> GradientColors
//   delegate     segmentedControl:didScrollWithXOffset:                     (control, double)
//                segmentedControl:didChangeFromSegmentAtIndex:toSegmentAtIndex:
//                                                                  (control, long long, long long)
//
// Rules:
// - Setting the data source loads the segments at once (reloadData): the number, then for each
//   segment in order its title, its selected title and its gradient colours. A data source that
//   answers through its own reference to the control must have stored the control before.
// - A load keeps the selected segment while it still exists, else selects the first (none, -1,
//   without segments), and puts the selector on it. It tells the delegate nothing. A load while
//   the selector moves first completes the movement at once (see below).
// - A tap on a segment other than the selected one selects it at once (selectedSegmentIndex) and
//   moves the selector there. The delegate is told of the selector's x offset as it moves, the
//   last time where it stops (index × segmentWidth), then of the change (previous index, new
//   index); then the control sends its UIControlEventValueChanged actions. Not animated, the
//   selector stops at once and all three come before selectSegmentAtIndex returns; animated, it
//   moves over kSelectionAnimationDuration on the main queue's clock (manual in tests), reporting
//   the offset at each frame.
// - A tap on the selected segment moves nothing; when the selector rests there it is still
//   reported as a change from that segment to itself (the delegate's change, then the
//   UIControlEventValueChanged actions), as the platform's control does. A tap on the segment the
//   selector is moving to adds nothing: the movement reports its change when it ends. A tap on a
//   disabled control or outside the segments does nothing.
// - A tap while the selector still moves first reports the change of the movement it cuts short,
//   so that every change is reported once and in order; the selector then moves on from where it
//   is.
// - Colour setters take a null colour as the default back.
//
// Threading: main thread only (asserted in debug builds).

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "dispatch/dispatch.h"
#include "objc/Ref.h"
#include "uikit/Geometry.h"
#include "uikit/NSAttributedString.h"
#include "uikit/UIColor.h"
#include "uikit/UIControl.h"

// The colours of a gradient, first colour first: what a data source answers for a segment's
// selector. The platform answers an array of colours there; this is that list as an object, so
// that it can be the result of a message. Immutable.
class GradientColors : public NSObject {
  OBJC_CLASS_DECL
  explicit GradientColors(std::vector<Ref<UIColor>> colors = {}) : colors_(std::move(colors)) {}

  const std::vector<Ref<UIColor>>& colors() const { return colors_; }

 private:
  std::vector<Ref<UIColor>> colors_;
};

class SegmentedControl : public UIControl {
  OBJC_CLASS_DECL
  SegmentedControl();
  explicit SegmentedControl(CGRect frame);
  ~SegmentedControl() override;

  // How long an animated selection moves the selector.
  static constexpr std::chrono::milliseconds kSelectionAnimationDuration{300};

  // --- Data source and delegate -----------------------------------------------------------------

  RefPtr<NSObject> dataSource() const { return dataSource_.lock(); }
  // Stores the data source (not retained), then loads the segments from it.
  void setDataSource(NSObject* dataSource);
  RefPtr<NSObject> delegate() const { return delegate_.lock(); }
  void setDelegate(NSObject* delegate);  // not retained
  // Asks the data source for every segment again (see the rules above).
  void reloadData();

  // --- Segments, as last loaded -----------------------------------------------------------------

  long long numberOfSegments() const { return static_cast<long long>(segments_.size()); }
  // Null for a segment the data source gave no title, and for an index outside the segments.
  NSAttributedString* titleForSegmentAtIndex(long long index) const;
  NSAttributedString* selectedTitleForSegmentAtIndex(long long index) const;
  // Empty for a segment the data source gave no colours, and for an index outside the segments.
  const std::vector<Ref<UIColor>>& gradientColorsForSegmentAtIndex(long long index) const;

  // --- Selection and selector -------------------------------------------------------------------

  // The selected segment; -1 while there are no segments.
  long long selectedSegmentIndex() const { return selectedIndex_; }
  // The user's tap on the segment at `index` (see the rules above).
  void selectSegmentAtIndex(long long index, bool animated);
  // The width of one segment: the frame's width shared by the segments; 0 without segments.
  CGFloat segmentWidth() const;
  // The selector's horizontal offset now, from the control's left edge (0 without segments).
  CGFloat selectorXOffset() const { return position_ * segmentWidth(); }
  // How far the title of the segment at `index` shows its selected look, from 0 (normal) to 1
  // (selected). Crossfading titles follow the selector: full where it rests on the segment,
  // fading out as it moves away, gone one segment away. Otherwise only the selected segment's
  // title shows its selected look.
  double selectedLookOfSegmentAtIndex(long long index) const;

  // --- Appearance -------------------------------------------------------------------------------

  // The rounding of the control's corners, in points. Defaults to 0.
  CGFloat cornerRadius() const { return cornerRadius_; }
  void setCornerRadius(CGFloat radius);
  // The colour of the titles in their normal look. Defaults to grey (white 0.5).
  UIColor* textColor() const { return textColor_.get(); }
  void setTextColor(UIColor* color);
  // The colour of the titles in their selected look. Defaults to white.
  UIColor* selectedTitleColor() const { return selectedTitleColor_.get(); }
  void setSelectedTitleColor(UIColor* color);
  // The fill of the moving selector, over its gradient. Defaults to white.
  UIColor* selectorColor() const { return selectorColor_.get(); }
  void setSelectorColor(UIColor* color);
  // The control's tint. Defaults to the platform's blue (0, 122/255, 1).
  UIColor* tintColor() const { return tintColor_.get(); }
  void setTintColor(UIColor* color);
  // Whether titles crossfade between their normal and selected look as the selector passes
  // (selectedLookOfSegmentAtIndex). Defaults to NO.
  bool shouldFadeTitles() const { return shouldFadeTitles_; }
  void setShouldFadeTitles(bool fade);

  // --- Reading ----------------------------------------------------------------------------------

  // One line for screen prints: the titles as shown (the selected look for the selected segment)
  // and which one is selected. For example:
  //   segmented control, segments "User" (selected), "Story", "Feed"
  std::string describe() const;

 private:
  struct Segment {
    RefPtr<NSAttributedString> title;
    RefPtr<NSAttributedString> selectedTitle;
    RefPtr<GradientColors> gradientColors;
  };
  // A selection whose change the delegate has not been told of yet: the selector still moves.
  struct Movement {
    long long fromIndex;
    long long toIndex;
    double startPosition;
    dispatch_time_t start;  // on the main queue's clock
    int frame;              // frames shown so far
  };

  const Segment* segmentAt(long long index) const;
  // Asks `dataSource` for the normal and selected titles of the segment at `index`.
  void loadTitles(NSObject* dataSource, long long index, Segment& segment);
  // Moves the selector by one frame of the current movement; `token` names the movement.
  void showFrame(unsigned long long token);
  void scheduleFrame(int frame);
  // Stops a moving selector where its movement ends and reports its end; nothing when none moves.
  void completeMovement();
  void reportOffset();
  void reportChange(long long fromIndex, long long toIndex);

  WeakRef<NSObject> dataSource_;
  WeakRef<NSObject> delegate_;
  std::vector<Segment> segments_;
  long long selectedIndex_ = -1;
  double position_ = 0;  // the selector's place in segments: 1.5 is half way from 1 to 2
  std::optional<Movement> movement_;
  unsigned long long movementToken_ = 0;  // frames of an older movement do nothing
  CGFloat cornerRadius_ = 0;
  Ref<UIColor> textColor_;
  Ref<UIColor> selectedTitleColor_;
  Ref<UIColor> selectorColor_;
  Ref<UIColor> tintColor_;
  bool shouldFadeTitles_ = false;
};
