#pragma once
// What a user does to the screen by reading it: tap what carries a title, flip the switch beside a
// text, drag a list until a text comes into view, press and hold a view. For the tests and the
// simulated app's scenarios alike.
//
//   user::tapTitled("Save Media");     // whatever on top is titled so: see tapTitled
//   user::flipBeside("Auto Dislike");  // the switch level with that text
//   user::scrollTo("Twitter");         // drags the front-most list until "Twitter" is in view
//   user::pressAndHold(video, 1s);     // refused while something covers the video
//
// The user reaches only the top layer of the screen (Screen.h) and, in it, what is inside its
// visible area (OnScreen.h): a row scrolled out of its table cannot be tapped until scrolled back.
// Texts are matched whole, as shown or as screen prints write them ("Vextor v1.1\nFor Byte"; see
// readsWhole in TextMatch.h).
//
// Threading: main thread only (asserted in debug builds).

#include <chrono>
#include <string>

#include "user/Touch.h"

class SegmentedControl;
class UIScrollView;
class UIView;

namespace user {

// A tap on what is titled `title`, looked for in this order: a button of the system's photo
// permission prompt; the button of the progress overlay; an action of the topmost alert or sheet
// (when one is on top, nothing beneath it is reachable); a button of the navigation bar; a tab of
// the root tab bar controller; a button in the top screen; a segment of a segmented control there
// (see tapSegment); a visible row of its table showing a label reading `title`. Missed, saying
// why, when nothing on top is titled so: covered ("\"Share\" is covered by <…>") when the user
// sees it beneath an alert, a sheet or the progress overlay.
TouchResult tapTitled(const std::string& title);

// A tap on the segment at `index`, as a finger's: the control moves its selector there over its
// animation (0.3 s on the main loop's clock), reporting the selector's offsets and then the change
// to its delegate. A tap on the segment already selected moves nothing and reports the change
// from that segment to itself.
TouchResult tapSegment(SegmentedControl* control, long long index);

// Flips the switch beside the text `text` in the top screen: of the switches the user can see
// whose frames overlap the frame of a visible label reading `text` vertically, the one nearest to
// it. Missed, naming the switches seen, when none is level with the text or two are equally near;
// missed as covered when the text or the switch lies beneath an alert, a sheet or the progress
// overlay.
TouchResult flipBeside(const std::string& text);

// Drags the front-most scrollable view of the top screen (a table, or a scroll view whose content
// is taller than its frame) until a label reading `text`, or a button titled so, lies inside its
// visible area: down to the end of the content, then up to its start. Each move changes the
// content offset, lets a table load the rows that come into view (and reuse those that leave) and
// sends scrollViewDidScroll: to a table's delegate that answers it. Landed at once when the text
// is in view already; missed when the content holds no such text.
TouchResult scrollTo(const std::string& text);

// A finger held on `view` for `duration` (see longPress in Touch.h), refused like a tap when the
// view is covered: by a presented controller (an alert, a sheet, a screen) or by the progress
// overlay.
TouchResult pressAndHold(UIView* view, std::chrono::nanoseconds duration);

// The front-most scrollable view of the top screen (see scrollTo); null when there is none.
UIScrollView* frontmostScrollableView();

}  // namespace user
