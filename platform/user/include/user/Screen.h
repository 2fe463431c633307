#pragma once
// The simulated user's eyes: what is on screen, and the actions taken by reading it (choosing an
// alert's action by its title, tapping a bar button, selecting and scrolling table rows), for the
// tests and the simulated app's scenarios alike.
//
//   user::chooseAction("Save Media");          // the topmost alert's action: dismiss, then handler
//   user::tapBarButton("Done");                // the visible navigation bar's button
//   user::selectRow(table, indexPath);         // a tap on a visible row
//   std::puts(user::describeScreen().c_str()); // the screen as text
//
// What is on screen is the key window: its root view controller and the controllers presented
// over it. The user reaches only the top layer: the last controller presented (or the root when
// nothing is), and views inside it; a view beneath a presented controller is covered.
//
// Threading: main thread only (asserted in debug builds).

#include <string>
#include <vector>

#include "objc/Ref.h"
#include "user/Touch.h"

class NSIndexPath;
class ProgressHUD;
class UIAlertController;
class UITableView;
class UIView;
class UIViewController;

namespace user {

// The key window's root view controller; null without a key window or root.
RefPtr<UIViewController> rootController();
// The controllers presented from the visible part of the screen, bottom first: the first is
// presented by the root (or by a controller it shows: a navigation controller's top, a tab bar
// controller's selected one), each next one by the one before it or a controller that one shows.
std::vector<Ref<UIViewController>> presentedChain();
// The topmost visible controller: from the root, navigation controllers are followed to their
// visible controller, tab bar controllers to their selected one, presented controllers to the
// last. Null when there is no root.
RefPtr<UIViewController> topmostController();
// The topmost controller when it is an alert or action sheet; null otherwise.
RefPtr<UIAlertController> topmostAlert();
// The progress overlay on the key window, the one added last when there are several; null when
// none is there (an overlay takes itself off once hidden).
RefPtr<ProgressHUD> progressOverlay();
// The first table, in view order, in the topmost controller's view; null when there is none.
RefPtr<UITableView> topmostTable();

// What covers `view` so that a finger cannot reach it: "the progress overlay" or the presented
// controller on top, as its debugDescription; empty when nothing does.
std::string coverOf(const UIView* view);
// Why the user cannot reach `view` now, because it is untouchable (see Touch.h) or covered by a
// presented controller or the progress overlay; empty when they can.
std::string whyUnreachable(const UIView* view);

// The key window's subviews that are on screen, back to front. A presented controller other than
// an alert or action sheet fills the screen: what lies beneath the last such one is not on screen.
// An alert or sheet leaves what is beneath it on screen (dimmed, listed, but covered).
std::vector<UIView*> screenLayers();

// The texts the user can read on screen, in the order describeScreen lists their views: label
// texts, button titles, alerts' and sheets' titles, messages and actions, navigation titles and
// bar buttons, tab titles, segment titles, the progress overlay's label and button.
std::vector<std::string> visibleTexts();
// Whether `text` appears in one of visibleTexts() at word boundaries (see showsWithin in
// TextMatch.h): what expect, expect-not and wait-for look for.
bool isTextOnScreen(const std::string& text);

// A tap on the action titled `title` of the topmost alert or action sheet, the path a real tap
// takes: the alert is dismissed, then the action's handler runs (on a later turn of the main run
// loop, once the dismissal has ended).
TouchResult chooseAction(const std::string& title);
// A tap on the bar button titled `title` in the navigation bar of the topmost controller's
// navigation controller: the item's action is sent to its target.
TouchResult tapBarButton(const std::string& title);
// A tap on a visible row: it is selected, its cell told, and the delegate's
// tableView:didSelectRowAtIndexPath: sent.
TouchResult selectRow(UITableView* table, NSIndexPath* indexPath);
// A swipe moving the table by `rows` rows (negative: back up), as far as the content reaches; the
// rows brought into view are laid out at once.
TouchResult scroll(UITableView* table, long long rows);

// The screen as indented text, for prints and comparisons: the key window's views in their
// order, with the root controller, each presented controller (its class, title and, for an alert,
// its style, title, message and actions in order), navigation bars, visible table rows with
// their headers and footers, and the labels, buttons and switches in them. Texts are quoted with
// \", \\ and \n escaped. Two spaces per level; stable between runs. Only what lies inside its
// visible area (OnScreen.h) is listed, and only the layers of screenLayers(); a segmented control
// shows its titles and the selected one.
std::string describeScreen();

// The same list with each view's layout: its frame in window coordinates "(x, y, w × h)", for a
// scroll view its content size and offset, its background colour, for a label or button its text
// colour and font (a label's attributed text's own where it carries them), a switch's on tint;
// colours as drawn for the current appearance ("#RRGGBB"). Scroll views other than tables, image
// views (with their image's name), views with a background colour and the plain content of scroll
// views have lines of their own; a segmented control has a line below it for its selected
// segment's gradient and its titles' fonts and colours.
std::string describeLayout();

}  // namespace user
