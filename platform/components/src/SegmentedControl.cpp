// The segmented control: its data source and delegate, loading the segments, and its appearance.
// The selection lives in SegmentedControlSelection.cpp, the titles in SegmentedControlTitles.cpp.

#include "components/SegmentedControl.h"

#include <utility>

#include "dispatch/MainLoop.h"
#include "objc/message.h"

OBJC_DEFINE_CLASS(GradientColors, "GradientColors", NSObject)
OBJC_DEFINE_CLASS(SegmentedControl, "SegmentedControl", UIControl)

namespace {

Ref<UIColor> defaultTextColor() {
  return UIColor::colorWithWhite(0.5, 1);
}
Ref<UIColor> defaultTintColor() {
  // The floating-point 122.0 matters: an integer 122 / 255 would be 0 and lose the green part.
  return UIColor::colorWithRGBA(0, 122.0 / 255, 1, 1);
}

// Callers receive a reference, so the empty list has to outlive the call; one static list serves
// every segment without colours.
const std::vector<Ref<UIColor>>& noColors() {
  static const std::vector<Ref<UIColor>> none;
  return none;
}

}  // namespace

SegmentedControl::SegmentedControl() : SegmentedControl(CGRectZero) {}

SegmentedControl::SegmentedControl(CGRect frame)
    : UIControl(frame),
      textColor_(defaultTextColor()),
      selectedTitleColor_(UIColor::whiteColor()),
      selectorColor_(UIColor::whiteColor()),
      tintColor_(defaultTintColor()) {
  dispatch::assertMainThread("-[SegmentedControl initWithFrame:]");
}

SegmentedControl::~SegmentedControl() = default;

// --- Data source and delegate --------------------------------------------------------------------

void SegmentedControl::setDataSource(NSObject* dataSource) {
  dispatch::assertMainThread("-[SegmentedControl setDataSource:]");
  // Stored first, because reloadData reads the source from dataSource_. Null is accepted and
  // leaves the control without segments.
  dataSource_ = dataSource;
  reloadData();
}

void SegmentedControl::setDelegate(NSObject* delegate) {
  dispatch::assertMainThread("-[SegmentedControl setDelegate:]");
  delegate_ = delegate;
}

void SegmentedControl::reloadData() {
  dispatch::assertMainThread("-[SegmentedControl reloadData]");
  Ref<SegmentedControl> keep(*this);  // the data source may let go of the control
  // Done before any question is asked, so the interrupted change is reported while segments_ still
  // holds the segments it refers to.
  completeMovement();
  // The new segments are gathered aside and swapped in at the end; a data source that reads the
  // control while answering still sees the previous ones.
  std::vector<Segment> segments;
  // The strong reference holds the data source for the whole load, even if answering releases its
  // last other owner.
  if (RefPtr<NSObject> dataSource = dataSource_.lock()) {
    auto answers = [&](SEL selector) { return dataSource->respondsToSelector(selector); };
    const long long count =
        answers(sel<"numberOfSegmentsInSegmentedControl:">())
            ? msgSend<long long>(dataSource, sel<"numberOfSegmentsInSegmentedControl:">(), this)
            : 0;
    SEL gradient = sel<"segmentedControl:gradientColorsForSelectedSegmentAtIndex:">();
    // A zero or negative count skips the loop and leaves the control empty.
    for (long long index = 0; index < count; ++index) {
      // This reference is good for one pass only: the next emplace_back may move the vector's
      // storage.
      Segment& segment = segments.emplace_back();
      loadTitles(dataSource, index, segment);
      if (!answers(gradient)) continue;
      RefPtr<NSObject> colors = msgSend<RefPtr<NSObject>>(dataSource, gradient, this, index);
      // The answer arrives as a plain NSObject, so its class is checked before the static_cast;
      // null or another class leaves gradientColors null.
      if (colors && colors->isKindOfClass(GradientColors::class_()))
        segment.gradientColors = RefPtr<GradientColors>(static_cast<GradientColors*>(colors.get()));
    }
  }
  segments_ = std::move(segments);
  // With segment 4 selected, a load of three segments selects 0, while segment 2 would stay
  // selected. Coming from -1, segmentAt finds nothing and the first segment is selected.
  if (segments_.empty())
    selectedIndex_ = -1;
  else if (!segmentAt(selectedIndex_))
    selectedIndex_ = 0;
  // Keeps position_ at 0 rather than -1 without segments, so the selector never lies left of the
  // control.
  position_ = selectedIndex_ < 0 ? 0 : static_cast<double>(selectedIndex_);
}

// --- Segments ------------------------------------------------------------------------------------

const SegmentedControl::Segment* SegmentedControl::segmentAt(long long index) const {
  if (index < 0 || index >= numberOfSegments()) return nullptr;
  return &segments_[static_cast<size_t>(index)];
}

const std::vector<Ref<UIColor>>& SegmentedControl::gradientColorsForSegmentAtIndex(
    long long index) const {
  const Segment* segment = segmentAt(index);
  if (!segment || !segment->gradientColors) return noColors();
  // The list belongs to the segment's GradientColors object, which a reload may release; copy it
  // to keep it longer.
  return segment->gradientColors->colors();
}

// --- Appearance ----------------------------------------------------------------------------------

void SegmentedControl::setCornerRadius(CGFloat radius) {
  dispatch::assertMainThread("-[SegmentedControl setCornerRadius:]");
  cornerRadius_ = radius;
}

void SegmentedControl::setTextColor(UIColor* color) {
  dispatch::assertMainThread("-[SegmentedControl setTextColor:]");
  // textColor_ is a Ref, so null is turned into the default here and the getter always has a
  // colour to return.
  textColor_ = color ? Ref<UIColor>(*color) : defaultTextColor();
}

void SegmentedControl::setSelectedTitleColor(UIColor* color) {
  dispatch::assertMainThread("-[SegmentedControl setSelectedTitleColor:]");
  selectedTitleColor_ = color ? Ref<UIColor>(*color) : UIColor::whiteColor();
}

void SegmentedControl::setSelectorColor(UIColor* color) {
  dispatch::assertMainThread("-[SegmentedControl setSelectorColor:]");
  selectorColor_ = color ? Ref<UIColor>(*color) : UIColor::whiteColor();
}

void SegmentedControl::setTintColor(UIColor* color) {
  dispatch::assertMainThread("-[SegmentedControl setTintColor:]");
  tintColor_ = color ? Ref<UIColor>(*color) : defaultTintColor();
}

void SegmentedControl::setShouldFadeTitles(bool fade) {
  dispatch::assertMainThread("-[SegmentedControl setShouldFadeTitles:]");
  shouldFadeTitles_ = fade;
}
