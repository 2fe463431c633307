// The titles of a segmented control's segments: loading them and reading them back.

#include <string>

#include "components/SegmentedControl.h"
#include "objc/message.h"
#include "uikit/NSAttributedString.h"
#include "uikit/ScreenText.h"

namespace {

// A title from the data source's answer; null unless it is an attributed string.
RefPtr<NSAttributedString> asTitle(RefPtr<NSObject> answer) {
  if (!answer || !answer->isKindOfClass(NSAttributedString::class_())) return nullptr;
  return RefPtr<NSAttributedString>(static_cast<NSAttributedString*>(answer.get()));
}

using uikit::quotedForScreen;

}  // namespace

void SegmentedControl::loadTitles(NSObject* dataSource, long long index, Segment& segment) {
  SEL normal = sel<"segmentedControl:attributedTitleForSegmentAtIndex:">();
  SEL selected = sel<"segmentedControl:attributedTitleForSelectedSegmentAtIndex:">();
  if (dataSource->respondsToSelector(normal))
    segment.title = asTitle(msgSend<RefPtr<NSObject>>(dataSource, normal, this, index));
  if (dataSource->respondsToSelector(selected))
    segment.selectedTitle = asTitle(msgSend<RefPtr<NSObject>>(dataSource, selected, this, index));
}

NSAttributedString* SegmentedControl::titleForSegmentAtIndex(long long index) const {
  const Segment* segment = segmentAt(index);
  return segment ? segment->title.get() : nullptr;
}

NSAttributedString* SegmentedControl::selectedTitleForSegmentAtIndex(long long index) const {
  const Segment* segment = segmentAt(index);
  return segment ? segment->selectedTitle.get() : nullptr;
}

std::string SegmentedControl::describe() const {
  if (segments_.empty()) return "segmented control, no segments";
  std::string out = "segmented control, segments ";
  for (long long index = 0; index < numberOfSegments(); ++index) {
    const Segment& segment = segments_[static_cast<size_t>(index)];
    const bool selected = index == selectedIndex_;
    // The selected segment shows its selected title, or its normal one when it has none.
    const NSAttributedString* shown =
        selected && segment.selectedTitle ? segment.selectedTitle.get() : segment.title.get();
    if (index > 0) out += ", ";
    out += quotedForScreen(shown ? shown->string() : std::string());
    if (selected) out += " (selected)";
  }
  return out;
}
