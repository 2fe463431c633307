/*
 * Carries out a user's touches by the text on screen: it finds the view showing a text, checks
 * that a finger can reach it, and passes the touch to the helpers of Screen.h and Touch.h or
 * straight to the control. The search helpers return an optional: empty means the text is not
 * theirs and the next place is tried, while a result, even a miss, ends the search. Views are
 * collected back to front, so the last match counts as the front-most. When a search fails,
 * coveredTitled looks through all screen layers to tell a covered text from an absent one.
 */
#include "user/Actions.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "components/ProgressHUD.h"
#include "components/SegmentedControl.h"
#include "dispatch/MainLoop.h"
#include "objc/message.h"
#include "photos/PermissionPrompt.h"
#include "uikit/NSIndexPath.h"
#include "uikit/ScreenText.h"
#include "uikit/UIAlertController.h"
#include "uikit/UIApplication.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UIScrollView.h"
#include "uikit/UISwitch.h"
#include "uikit/UITabBarController.h"
#include "uikit/UITableView.h"
#include "uikit/UITableViewCell.h"
#include "uikit/UIViewController.h"
#include "uikit/UIWindow.h"
#include "user/OnScreen.h"
#include "user/Screen.h"
#include "user/TextMatch.h"

namespace user {

namespace {

// Every view under `root` (itself included) of class View that `match` accepts, in view order:
// back to front.
template <class View, class Match>
void collect(UIView* root, const Match& match, std::vector<View*>& found) {
  // A null root yields an empty list, so callers can pass topView() unchecked when there is no
  // controller or its view is not loaded.
  if (!root) return;
  // A parent is added before its children and siblings follow in subview order, which is why
  // callers take back() or walk in reverse to get the front-most.
  if (auto* view = dynamic_cast<View*>(root); view && match(view)) found.push_back(view);
  for (const Ref<UIView>& child : root->subviews()) collect<View>(child.get(), match, found);
}

template <class View, class Match>
std::vector<View*> viewsUnder(UIView* root, const Match& match) {
  std::vector<View*> found;
  collect<View>(root, match, found);
  return found;
}

UIView* topView() {
  RefPtr<UIViewController> top = topmostController();
  return top ? top->viewIfLoaded() : nullptr;
}

// The visible progress overlay, a view of the key window; null when none shows.
ProgressHUD* visibleOverlay() {
  UIWindow* window = UIApplication::sharedApplication()->keyWindow();
  if (!window) return nullptr;
  for (const Ref<UIView>& view : window->subviews())
    if (auto* hud = dynamic_cast<ProgressHUD*>(view.get()); hud && hud->isVisibleOnScreen())
      return hud;
  return nullptr;
}

bool readsExactly(UIView* view, const std::string& text) {
  if (auto* label = dynamic_cast<UILabel*>(view)) return readsWhole(label->text(), text);
  if (auto* button = dynamic_cast<UIButton*>(view))
    return button->currentTitle() && readsWhole(*button->currentTitle(), text);
  return false;
}

// Labels reading `text` that the user sees, under `root`.
std::vector<UILabel*> visibleLabelsReading(UIView* root, const std::string& text) {
  return viewsUnder<UILabel>(root, [&](UILabel* label) {
    return readsWhole(label->text(), text) && isInVisibleArea(label);
  });
}

std::optional<TouchResult> tapPromptButton(const std::string& title) {
  auto prompt = photos::pendingPermissionPrompt();
  // The prompt is answered only for one of its own two titles; with any other title it stays
  // pending and the search goes on.
  if (!prompt || (title != prompt->allowButton && title != prompt->denyButton)) return std::nullopt;
  photos::answerPermissionPrompt(title == prompt->allowButton);
  return TouchResult::landedNow();
}

std::optional<TouchResult> tapOverlayButton(const std::string& title) {
  ProgressHUD* hud = visibleOverlay();
  // A button without a title compares unequal to every title, so it is passed over here.
  if (!hud || hud->button()->currentTitle() != title) return std::nullopt;
  return tap(hud->button());
}

std::optional<TouchResult> tapTab(const std::string& title) {
  auto* tabs = dynamic_cast<UITabBarController*>(rootController().get());
  // A presented controller covers the tab bar, so tabs are not considered while the chain has any
  // entry.
  if (!tabs || !presentedChain().empty()) return std::nullopt;
  for (size_t i = 0; i < tabs->viewControllers().size(); ++i)
    if (tabs->viewControllers()[i]->title() == title) {
      tabs->setSelectedIndex(i);
      return TouchResult::landedNow();
    }
  return std::nullopt;
}

std::optional<TouchResult> tapButton(const std::string& title) {
  std::vector<UIButton*> buttons = viewsUnder<UIButton>(topView(), [&](UIButton* button) {
    // Unreachable buttons are filtered out here, so a disabled button in front does not keep a
    // reachable one with the same title from being tapped.
    return readsExactly(button, title) && isInVisibleArea(button) && whyUnreachable(button).empty();
  });
  if (buttons.empty()) return std::nullopt;
  return tap(buttons.back());  // the front-most
}

std::optional<TouchResult> tapSegmentTitled(const std::string& title) {
  std::vector<SegmentedControl*> controls = viewsUnder<SegmentedControl>(
      topView(), [](SegmentedControl* c) { return isInVisibleArea(c); });
  // Reverse order tries the front-most control first. Whether it can be touched is left to
  // tapSegment, whose miss then ends the search with its reason.
  for (auto it = controls.rbegin(); it != controls.rend(); ++it)
    for (long long index = 0; index < (*it)->numberOfSegments(); ++index) {
      const NSAttributedString* shown = (*it)->titleForSegmentAtIndex(index);
      if (shown && readsWhole(shown->string(), title)) return tapSegment(*it, index);
    }
  return std::nullopt;
}

std::optional<TouchResult> tapRow(const std::string& title) {
  RefPtr<UITableView> table = topmostTable();
  if (!table) return std::nullopt;
  // The label is looked for under each visible cell, and the tap goes to the row as a whole,
  // whichever of its labels reads the title.
  for (UITableViewCell* cell : table->visibleCells())
    if (!visibleLabelsReading(cell, title).empty())
      return selectRow(table.get(), table->indexPathForCell(cell).get());
  return std::nullopt;
}

// Whether `view` shows `title` whole: a label, a button or a segment of a segmented control.
bool isTitled(UIView* view, const std::string& title) {
  if (readsExactly(view, title)) return true;
  if (auto* control = dynamic_cast<SegmentedControl*>(view))
    for (long long index = 0; index < control->numberOfSegments(); ++index)
      if (const NSAttributedString* shown = control->titleForSegmentAtIndex(index);
          shown && readsWhole(shown->string(), title))
        return true;
  return false;
}

// The miss of a touch on `title` when the user sees it on screen but something covers it (an
// alert or sheet, the progress overlay): "\"Share\" is covered by <UIAlertController: …>".
std::optional<TouchResult> coveredTitled(const std::string& title) {
  const std::vector<UIView*> layers = screenLayers();
  // Layers are walked front to back and views that nothing covers are skipped, so the miss names
  // the cover of a match in the layer nearest the user.
  for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer)
    for (UIView* view : viewsUnder<UIView>(
             *layer, [&](UIView* v) { return isTitled(v, title) && isInVisibleArea(v); }))
      if (std::string cover = coverOf(view); !cover.empty())
        return TouchResult::missed(uikit::quotedForScreen(title) + " is covered by " + cover);
  return std::nullopt;
}

// A switch as failure messages name it: "switch off at (320, 109, 51 × 31)".
std::string nameOf(UISwitch* aSwitch) {
  return std::string("switch ") + (aSwitch->isOn() ? "on" : "off") + " at " +
         formatRect(frameInWindow(aSwitch));
}

std::string namesOf(const std::vector<UISwitch*>& switches) {
  std::string names;
  for (UISwitch* s : switches) names += (names.empty() ? "" : ", ") + nameOf(s);
  return names.empty() ? "none" : names;
}

// How far apart two rectangles lie side by side: 0 when they overlap horizontally.
CGFloat horizontalGap(const CGRect& a, const CGRect& b) {
  // With a spanning x 16 to 120 and b spanning 320 to 371, the gap is 320 - 120 = 200. Swapping
  // the two gives the same number through the next line.
  if (a.maxX() < b.minX()) return b.minX() - a.maxX();
  if (b.maxX() < a.minX()) return a.minX() - b.maxX();
  return 0;
}

// A view showing `text` inside the visible area of `scroll`: wholly inside, so that a tap lands.
bool textInView(UIScrollView* scroll, const std::string& text) {
  // The area around the scroll view is cut by its own frame as well, because that frame is what
  // clips the content searched here.
  const CGRect area = rectIntersection(visibleAreaAround(scroll), frameInWindow(scroll));
  return !viewsUnder<UIView>(scroll, [&](UIView* view) {
            return readsExactly(view, text) && view->isVisibleOnScreen() &&
                   rectContains(area, frameInWindow(view));
          }).empty();
}

// Moves the content to the vertical offset `y`, as one movement of a finger's drag.
void dragTo(UIScrollView* scroll, CGFloat y) {
  scroll->setContentOffset({scroll->contentOffset().x, y});
  // Layout comes before the delegate is told, so that the delegate finds the rows that belong to
  // the new offset.
  scroll->layoutIfNeeded();  // a table brings the rows of the new band in
  if (auto* table = dynamic_cast<UITableView*>(scroll)) {
    RefPtr<NSObject> delegate = table->delegate();
    if (delegate && delegate->respondsToSelector(sel<"scrollViewDidScroll:">()))
      msgSend(delegate, sel<"scrollViewDidScroll:">(), scroll);
  }
}

}  // namespace

TouchResult tapTitled(const std::string& title) {
  dispatch::assertMainThread("user::tapTitled");
  // The order of attempts decides which view wins when several share a title: the prompt and the
  // overlay come before the alert, and the alert before the screen beneath.
  if (auto result = tapPromptButton(title)) return *result;
  if (auto result = tapOverlayButton(title)) return *result;
  // Both outcomes return, so nothing under an alert is ever tapped. If the title is seen but
  // covered, that reason replaces the alert's own miss.
  if (topmostAlert()) {
    TouchResult chosen = chooseAction(title);
    if (chosen) return chosen;
    return coveredTitled(title).value_or(chosen);
  }
  // This call gives a plain result, not an optional, so any miss counts as "not in the bar": its
  // reason is dropped and the search moves on.
  if (TouchResult result = tapBarButton(title)) return result;
  for (auto attempt : {tapTab, tapButton, tapSegmentTitled, tapRow})
    if (auto result = attempt(title)) return *result;
  // Asked only after every attempt has failed, since a reachable match must win over a covered
  // one.
  if (auto covered = coveredTitled(title)) return *covered;
  return TouchResult::missed("no " + uikit::quotedForScreen(title) + " to tap on screen");
}

TouchResult tapSegment(SegmentedControl* control, long long index) {
  dispatch::assertMainThread("user::tapSegment");
  if (std::string why = whyUnreachable(control); !why.empty())
    return TouchResult::missed(std::move(why));
  if (!control->isEnabled())
    return TouchResult::missed(control->debugDescription() + " is disabled");
  if (index < 0 || index >= control->numberOfSegments())
    return TouchResult::missed(control->debugDescription() + " has no segment " +
                               std::to_string(index));
  // The selection reports to the control's delegate, which may let go of the control; this
  // reference keeps it alive until the call is over.
  Ref<SegmentedControl> keep(*control);
  control->selectSegmentAtIndex(index, true);
  return TouchResult::landedNow();
}

TouchResult flipBeside(const std::string& text) {
  dispatch::assertMainThread("user::flipBeside");
  UIView* root = topView();
  std::vector<UILabel*> labels = visibleLabelsReading(root, text);
  if (labels.empty()) {
    if (auto covered = coveredTitled(text)) return *covered;
    return TouchResult::missed("no label " + uikit::quotedForScreen(text) + " on screen");
  }
  // When several visible labels read the text, the front-most one sets the position to measure
  // from.
  const CGRect label = frameInWindow(labels.back());
  const std::vector<UISwitch*> seen =
      viewsUnder<UISwitch>(root, [](UISwitch* s) { return isInVisibleArea(s); });
  UISwitch* nearest = nullptr;
  std::vector<UISwitch*> tied;
  CGFloat nearestGap = 0;
  for (UISwitch* candidate : seen) {
    const CGRect frame = frameInWindow(candidate);
    if (!spansOverlap(label.minY(), label.maxY(), frame.minY(), frame.maxY())) continue;
    const CGFloat gap = horizontalGap(label, frame);
    // The test for a null nearest admits the first candidate, as no gap is below the initial 0.
    // Gaps of 200, 40 and 40 leave tied holding the last two: 40 beats 200 and restarts the list,
    // then the equal 40 joins it, so the flip is refused.
    if (!nearest || gap < nearestGap) {
      nearest = candidate;
      nearestGap = gap;
      tied = {candidate};
    } else if (gap == nearestGap) {
      tied.push_back(candidate);
    }
  }
  const std::string where = uikit::quotedForScreen(text) + " at " + formatRect(label);
  if (!nearest)
    return TouchResult::missed("no switch level with " + where +
                               "; switches on screen: " + namesOf(seen));
  if (tied.size() > 1)
    return TouchResult::missed("more than one switch is as near to " + where + ": " +
                               namesOf(tied));
  // Only a cover is reported here under the text's name; a switch that cannot be touched for
  // another reason is left to flip, which gives its own.
  if (std::string cover = coverOf(nearest); !cover.empty())
    return TouchResult::missed(uikit::quotedForScreen(text) + " is covered by " + cover);
  return flip(nearest);
}

UIScrollView* frontmostScrollableView() {
  // A table qualifies even when its content is short, other scroll views only when theirs is
  // taller than their frame. For nested ones, the inner comes after the outer and is chosen.
  std::vector<UIScrollView*> scrollable = viewsUnder<UIScrollView>(topView(), [](UIScrollView* s) {
    if (!isInVisibleArea(s)) return false;
    return dynamic_cast<UITableView*>(s) || s->contentSize().height > s->frame().height();
  });
  return scrollable.empty() ? nullptr : scrollable.back();
}

TouchResult scrollTo(const std::string& text) {
  dispatch::assertMainThread("user::scrollTo");
  UIScrollView* scroll = frontmostScrollableView();
  if (!scroll) return TouchResult::missed("nothing on screen scrolls");
  if (std::string why = whyUnreachable(scroll); !why.empty())
    return TouchResult::missed(std::move(why));
  // The delegate runs at each step of the drag and may take the view off screen, so it is held
  // until the return.
  Ref<UIScrollView> keep(*scroll);
  // Called for its effect of loading the table, not for the count; without rows, the first look
  // and the maximum offset would have nothing to go by.
  if (auto* table = dynamic_cast<UITableView*>(scroll)) table->numberOfSections();  // loads
  scroll->layoutIfNeeded();
  if (textInView(scroll, text)) return TouchResult::landedNow();
  // A finger moves the content by half a screen at a time, down to the end, then up to the start.
  const CGFloat step = std::max<CGFloat>(1, scroll->frame().height() / 2);
  for (const CGFloat direction : {1.0, -1.0}) {
    const CGFloat end = direction > 0 ? scroll->maximumVerticalOffset() : 0;
    // Clamping in dragTo's argument lands exactly on the end, which this inequality needs in order
    // to stop. From offset 0 with a step of 300 and a maximum of 700, the stops are 300, 600, 700,
    // then 400, 100, 0.
    while (scroll->contentOffset().y != end) {
      const CGFloat y = scroll->contentOffset().y + direction * step;
      dragTo(scroll, direction > 0 ? std::min(y, end) : std::max(y, end));
      if (textInView(scroll, text)) return TouchResult::landedNow();
    }
  }
  // After a miss the content rests at its start, not at the offset it had before the search.
  return TouchResult::missed("no " + uikit::quotedForScreen(text) + " in the content of " +
                             scroll->debugDescription());
}

TouchResult pressAndHold(UIView* view, std::chrono::nanoseconds duration) {
  dispatch::assertMainThread("user::pressAndHold");
  if (!view) return TouchResult::missed("there is no view");
  // Only reachability at the start is checked; longPress then runs the main loop until the finger
  // lifts, so other code may run before this returns.
  if (std::string why = whyUnreachable(view); !why.empty())
    return TouchResult::missed(std::move(why));
  return longPress(view, duration);
}

}  // namespace user
