/*
 * Finds what the key window shows, prints it as indented text, and carries out touches on alerts,
 * bar buttons and tables. The chain of presented controllers decides which window subviews are in
 * sight and what covers a view. One ScreenWriter walk yields both the printed lines and the list
 * of shown texts, so the prints and the text search follow the same visibility rules. The touch
 * functions first find their target, then look for a reason why it cannot be touched, and answer
 * with a TouchResult that has either landed or carries that reason.
 */
#include "user/Screen.h"

#include <algorithm>
#include <map>
#include <optional>
#include <sstream>

#include "components/ProgressHUD.h"
#include "components/SegmentedControl.h"
#include "dispatch/MainLoop.h"
#include "uikit/NSIndexPath.h"
#include "uikit/ScreenText.h"
#include "uikit/UIAlertController.h"
#include "uikit/UIApplication.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UIScrollView.h"
#include "uikit/UISwitch.h"
#include "uikit/UITabBarController.h"
#include "uikit/UITableView.h"
#include "uikit/UITableViewCell.h"
#include "uikit/UITraitCollection.h"
#include "uikit/UIViewController.h"
#include "uikit/UIWindow.h"
#include "user/OnScreen.h"
#include "user/TextMatch.h"

namespace user {

namespace {

// What a container shows of its children; null for other controllers.
UIViewController* shownChild(UIViewController* controller) {
  // This asks for the top controller of the stack, not the visible one, because
  // visibleViewController may answer with a presented controller. presentedFrom looks for
  // presentations itself and needs the child that does the presenting.
  if (auto* navigation = dynamic_cast<UINavigationController*>(controller))
    return navigation->topViewController();
  if (auto* tabs = dynamic_cast<UITabBarController*>(controller))
    return tabs->selectedViewController();
  return nullptr;
}

// What `controller` presents, or else what a child it shows presents, and so on down.
UIViewController* presentedFrom(UIViewController* controller) {
  for (UIViewController* c = controller; c; c = shownChild(c))
    if (UIViewController* presented = c->presentedViewController()) return presented;
  return nullptr;
}

// Follows containers and presentations down to the controller in front. A navigation controller is
// not itself an answer: when it shows nothing the result is null. A tab bar controller without a
// selected tab falls through to the checks below and can be returned.
UIViewController* topmostFrom(UIViewController* controller) {
  if (!controller) return nullptr;
  if (auto* navigation = dynamic_cast<UINavigationController*>(controller))
    return topmostFrom(navigation->visibleViewController());
  if (auto* tabs = dynamic_cast<UITabBarController*>(controller))
    if (UIViewController* selected = tabs->selectedViewController()) return topmostFrom(selected);
  if (UIViewController* presented = controller->presentedViewController())
    return topmostFrom(presented);
  return controller;
}

UITableView* firstTable(UIView* view) {
  // A hidden view ends the search for everything beneath it. Null is accepted because topmostTable
  // passes viewIfLoaded, which has no view to give before loading. Otherwise the search goes depth
  // first in subview order, so a table nested in the first subview wins over one that is itself
  // the second.
  if (!view || view->isHidden()) return nullptr;
  if (auto* table = dynamic_cast<UITableView*>(view)) return table;
  for (const Ref<UIView>& subview : view->subviews())
    if (UITableView* table = firstTable(subview)) return table;
  return nullptr;
}

// The subview of the window that holds `view` (the view itself when it is one).
const UIView* windowLevelAncestor(const UIView* view) {
  const UIView* v = view;
  // The climb stops just below the window, or at the root of the tree when the view is in no
  // window. Given the window itself, it returns the window, a case coverOf handles apart.
  while (v && v->superview() && v->superview() != static_cast<const UIView*>(v->window()))
    v = v->superview();
  return v;
}

// The view must have a superview, which is dereferenced unchecked. Subviews are ordered back to
// front, so a greater index means nearer to the user; coverOf compares views by it.
size_t indexInSuperview(const UIView* view) {
  const auto& siblings = view->superview()->subviews();
  return static_cast<size_t>(std::find_if(siblings.begin(), siblings.end(),
                                          [&](const Ref<UIView>& s) { return s.get() == view; }) -
                             siblings.begin());
}

// --- The screen as text ------------------------------------------------------------------------

std::string quoted(const std::string& text) {
  return uikit::quotedForScreen(text);
}
// A missing text prints just as an empty one does.
std::string quoted(const std::optional<std::string>& text) {
  return quoted(text.value_or(""));
}

// Null stands for a style not worth a word, and the caller then leaves the suffix out of the
// action's line.
const char* actionStyleName(UIAlertActionStyle style) {
  switch (style) {
    case UIAlertActionStyleCancel:
      return "cancel";
    case UIAlertActionStyleDestructive:
      return "destructive";
    default:
      return nullptr;
  }
}

const char* accessoryName(UITableViewCellAccessoryType type) {
  switch (type) {
    case UITableViewCellAccessoryDisclosureIndicator:
      return "disclosure indicator";
    case UITableViewCellAccessoryDetailDisclosureButton:
      return "detail disclosure button";
    case UITableViewCellAccessoryCheckmark:
      return "checkmark";
    case UITableViewCellAccessoryDetailButton:
      return "detail button";
    default:
      return nullptr;
  }
}

// The colour as drawn for the view's traits now: "#RRGGBB".
std::string resolved(UIColor* color, UIView* view) {
  return color->resolvedColorWithTraitCollection(view->traitCollection().get())->hexDescription();
}

std::string fontName(UIFont* font) {
  return font->fontName() + " " + formatPoints(font->pointSize());
}

// What a label draws its text in: its attributed text's font and colour where that text carries
// them, else its own.
UIFont* drawnFont(UILabel* label) {
  NSAttributedString* attributed = label->attributedText();
  return attributed && attributed->font() ? attributed->font() : label->font();
}
UIColor* drawnColor(UILabel* label) {
  NSAttributedString* attributed = label->attributedText();
  return attributed && attributed->foregroundColor() ? attributed->foregroundColor()
                                                     : label->textColor();
}

// A segment title's look for layout prints: " font F, text #RRGGBB", from the title's own
// attributes, the control's colour where the title carries none.
std::string titleLook(const NSAttributedString* title, UIColor* fallback, UIView* view) {
  std::string text;
  if (title && title->font()) text += " font " + fontName(title->font()) + ",";
  UIColor* color = title && title->foregroundColor() ? title->foregroundColor() : fallback;
  if (color) text += " text " + resolved(color, view);
  // With a font but no colour the text would end in the comma meant to part the two. With neither,
  // the result is empty and the caller's " title" stands alone.
  if (!text.empty() && text.back() == ',') text.pop_back();
  return text;
}

bool isAlert(const UIViewController* controller) {
  return dynamic_cast<const UIAlertController*>(controller) != nullptr;
}

// The first of the window's subviews the user sees: the view of the last presented controller
// that fills the screen (every one but an alert or sheet, which leave what is beneath in sight,
// dimmed), the first subview when none does.
size_t firstLayerShown(UIWindow* window) {
  const std::vector<Ref<UIView>>& views = window->subviews();
  // With subviews root, full-screen view, alert and overlay, and a chain of the full-screen
  // controller and the alert, the result is 1: the root is left out and the other three remain. A
  // presented controller whose view is not loaded, or not directly in the window, matches nothing
  // and changes nothing.
  size_t first = 0;
  for (const Ref<UIViewController>& presented : presentedChain()) {
    if (isAlert(presented.get())) continue;
    for (size_t i = 0; i < views.size(); ++i)
      if (views[i].get() == presented->viewIfLoaded()) first = std::max(first, i);
  }
  return first;
}

// Walks from the window through controllers into views, writing one line per item at two spaces
// per depth. Lines and texts gather in the same pass and are not reset, so each print takes a new
// writer. Controllers hand over to `view` for their content, `view` hands tables to `table`, and
// `table` comes back to `view` for what each row holds.
class ScreenWriter {
 public:
  // With `layout`, each view's line also gives its frame in window coordinates, a scroll view's
  // content size and offset, the background colour and a label's or button's text colour and
  // font, and scroll views other than tables get lines of their own.
  explicit ScreenWriter(bool layout) : layout_(layout) {}

  std::string text() const { return out_.str(); }
  // The texts the listed views show, in the order they were listed.
  const std::vector<std::string>& texts() const { return texts_; }

  void window(UIWindow* window) {
    line(0, "window" + details(window));
    // Lets a subview of the window be recognised as a controller's view, so that it is printed as
    // that controller with its role and not as a bare view.
    std::map<const UIView*, std::pair<UIViewController*, const char*>> controllerViews;
    if (UIViewController* root = window->rootViewController())
      if (root->viewIfLoaded()) controllerViews[root->viewIfLoaded()] = {root, "root"};
    for (const Ref<UIViewController>& presented : presentedChain())
      if (presented->viewIfLoaded())
        controllerViews[presented->viewIfLoaded()] = {presented.get(), "presented"};
    const std::vector<Ref<UIView>>& layers = window->subviews();
    for (size_t i = firstLayerShown(window); i < layers.size(); ++i) {
      UIView* subview = layers[i].get();
      if (!shown(subview)) continue;
      if (auto it = controllerViews.find(subview); it != controllerViews.end()) {
        controller(it->second.first, 1, it->second.second);
      } else if (dynamic_cast<ProgressHUD*>(subview)) {
        view(subview, 1);
      } else {
        // In a plain print `view` gives an ordinary view no line of its own, so one put straight
        // into the window is named here instead.
        line(1, std::string("view ") + class_getName(subview->isa()) + details(subview));
        children(subview, 2);
      }
    }
  }

 private:
  // Looks at the view's own state and not at its ancestors'. That is enough during the walk, which
  // does not go below a view that fails this test.
  static bool shown(const UIView* view) { return !view->isHidden() && view->alpha() > 0; }

  // The layout part of a view's line; empty without `layout_`.
  std::string details(UIView* view) const {
    // The view is null for a controller whose view is not loaded. Otherwise the result starts with
    // a space, since callers append it directly to the line's head, as in "label ... (0, 64, 320 ×
    // 44)".
    if (!layout_ || !view) return {};
    std::string text = " " + formatRect(frameInWindow(view));
    if (auto* scroll = dynamic_cast<UIScrollView*>(view))
      text += ", content " + formatPoints(scroll->contentSize().width) + " \u00D7 " +
              formatPoints(scroll->contentSize().height) + ", offset (" +
              formatPoints(scroll->contentOffset().x) + ", " +
              formatPoints(scroll->contentOffset().y) + ")";
    if (UIColor* background = view->backgroundColor())
      text += ", background " + resolved(background, view);
    if (auto* label = dynamic_cast<UILabel*>(view))
      text +=
          ", text " + resolved(drawnColor(label), view) + ", font " + fontName(drawnFont(label));
    if (auto* aSwitch = dynamic_cast<UISwitch*>(view); aSwitch && aSwitch->onTintColor())
      text += ", on tint " + resolved(aSwitch->onTintColor(), view);
    if (auto* button = dynamic_cast<UIButton*>(view)) {
      if (UIColor* color = button->currentTitleColor()) text += ", text " + resolved(color, view);
      text += ", font " + fontName(button->titleLabel()->font());
    }
    return text;
  }

  static bool hasBackground(UIView* view) {
    return view->backgroundColor() && view->backgroundColor()->alpha() > 0;
  }
  // A plain view a scroll view (not a table) moves: the content it scrolls.
  static bool isScrolledContent(UIView* view) {
    // A view without a superview is no scrolled content: the cast of a null pointer gives null.
    // Tables are excluded because their rows, headers and footers get lines from `table`.
    UIView* parent = view->superview();
    return dynamic_cast<UIScrollView*>(parent) && !dynamic_cast<UITableView*>(parent);
  }

  void line(int depth, const std::string& text) {
    out_ << std::string(2 * depth, ' ') << text << '\n';
  }

  void shows(const std::optional<std::string>& text) {
    // Empty texts are dropped here, so callers may pass any title, and the result of visibleTexts
    // holds no empty strings.
    if (text && !text->empty()) texts_.push_back(*text);
  }

  // Under a segmented control in layout prints: how its selected segment is drawn.
  void selectedSegment(SegmentedControl* control, int depth) {
    const long long index = control->selectedSegmentIndex();
    // A negative index means that no segment is selected, so there is nothing to describe.
    if (!layout_ || index < 0) return;
    std::string text = "selected segment " + std::to_string(index) + ":";
    const std::vector<Ref<UIColor>>& gradient = control->gradientColorsForSegmentAtIndex(index);
    if (!gradient.empty()) {
      text += " gradient";
      // Two colours read " gradient #FF0000 → #0000FF;", the arrow standing before every colour
      // but the first.
      for (size_t i = 0; i < gradient.size(); ++i)
        text += (i ? " \u2192 " : " ") + resolved(gradient[i].get(), control);
      text += ";";
    }
    text +=
        " title" + titleLook(control->titleForSegmentAtIndex(index), control->textColor(), control);
    // When the segment has no separate selected title, titleLook gets null and reports just the
    // control's selected title colour.
    text += "; selected title" + titleLook(control->selectedTitleForSegmentAtIndex(index),
                                           control->selectedTitleColor(), control);
    line(depth, text);
  }

  // `role` is given for controllers found directly in the window and is null for those inside a
  // container. For a navigation or tab bar controller the walk goes on to the child it shows, not
  // through the container's own view, so the child's views are reached once, beneath the child's
  // line.
  void controller(UIViewController* c, int depth, const char* role) {
    std::string head = role ? std::string(role) + " " : std::string();
    head += class_getName(c->isa());
    if (auto* alert = dynamic_cast<UIAlertController*>(c)) {
      line(depth,
           head +
               (alert->preferredStyle() == UIAlertControllerStyleActionSheet ? ", action sheet"
                                                                             : ", alert") +
               details(alert->viewIfLoaded()));
      if (alert->title()) line(depth + 1, "title " + quoted(alert->title()));
      if (alert->message()) line(depth + 1, "message " + quoted(alert->message()));
      shows(alert->title());
      shows(alert->message());
      for (const Ref<UIAlertAction>& action : alert->actions()) {
        shows(action->title());
        std::string text = "action " + quoted(action->title());
        if (const char* style = actionStyleName(action->style())) text += std::string(", ") + style;
        if (!action->isEnabled()) text += ", disabled";
        line(depth + 1, text);
      }
      // An alert is printed from its title, message and actions. Going on into its view could list
      // the same texts a second time.
      return;
    }
    if (c->title()) head += " " + quoted(c->title());
    // A table controller's view is its table, which has a line of its own.
    UIView* own = c->viewIfLoaded();
    line(depth, head + (dynamic_cast<UITableView*>(own) ? std::string() : details(own)));
    if (auto* navigation = dynamic_cast<UINavigationController*>(c)) {
      navigationBar(navigation, depth + 1);
      if (UIViewController* top = navigation->topViewController())
        controller(top, depth + 1, nullptr);
    } else if (auto* tabs = dynamic_cast<UITabBarController*>(c)) {
      std::optional<size_t> selected = tabs->selectedIndex();
      std::string text = "tab bar, " + std::to_string(tabs->viewControllers().size()) + " tabs";
      if (selected) text += ", selected " + std::to_string(*selected);  // counted from 0, as rows
      line(depth + 1, text);
      // The titles of all tabs count as shown texts, whichever tab is selected, although the walk
      // enters just the selected one.
      for (const Ref<UIViewController>& tab : tabs->viewControllers()) shows(tab->title());
      if (UIViewController* shownTab = tabs->selectedViewController())
        controller(shownTab, depth + 1, nullptr);
    } else if (UIView* view = c->viewIfLoaded()) {
      // The controller's line already stands for this view. A label, table or button used as the
      // controller's view still gets its own line, because those branches do not look at `listed`.
      this->view(view, depth + 1, true);
    }
  }

  void navigationBar(UINavigationController* navigation, int depth) {
    UINavigationBar* bar = navigation->isViewLoaded() ? navigation->navigationBar() : nullptr;
    if (!bar || !shown(bar)) return;
    UINavigationItem* item = bar->topItem();
    std::string text = "navigation bar";
    if (item && item->title()) text += " " + quoted(item->title());
    // A bar button with a missing or empty title still gets its left or right entry in the line,
    // while `shows` keeps it out of the texts.
    if (item && item->leftBarButtonItem())
      text += ", left " + quoted(item->leftBarButtonItem()->title());
    if (item && item->rightBarButtonItem())
      text += ", right " + quoted(item->rightBarButtonItem()->title());
    if (item) {
      shows(item->title());
      if (item->leftBarButtonItem()) shows(item->leftBarButtonItem()->title());
      if (item->rightBarButtonItem()) shows(item->rightBarButtonItem()->title());
    }
    line(depth, text + details(bar));
  }

  void children(UIView* view, int depth) {
    for (const Ref<UIView>& subview : view->subviews()) this->view(subview, depth);
  }

  // `listed`: the line of `v` itself has been written already (a controller's view, a row's
  // cell, a header or footer), only its contents are left.
  void view(UIView* v, int depth, bool listed = false) {
    // Failing either test drops the whole subtree. A subview that reaches back into sight from a
    // parent scrolled out of view is therefore not printed either.
    if (!shown(v) || !isInVisibleArea(v)) return;
    if (auto* hud = dynamic_cast<ProgressHUD*>(v)) {
      shows(hud->label()->text());
      // The overlay's button adds its title to the texts just while the button shows.
      if (hud->button()->shows()) shows(hud->button()->titleForState(UIControlStateNormal));
      return line(depth, hud->describe() + details(v));
    }
    // Must come before the scroll view branch further down: a table is a scroll view too, and in
    // layout prints it would be walked there without its rows being named.
    if (auto* table = dynamic_cast<UITableView*>(v)) return this->table(table, depth);
    if (auto* label = dynamic_cast<UILabel*>(v)) {
      shows(label->text());
      line(depth, "label " + quoted(label->text()) + details(v));
      return children(v, depth + 1);
    }
    if (auto* aSwitch = dynamic_cast<UISwitch*>(v)) {
      line(depth, std::string("switch ") + (aSwitch->isOn() ? "on" : "off") +
                      (aSwitch->isEnabled() ? "" : ", disabled") + details(v));
      return;
    }
    if (auto* control = dynamic_cast<SegmentedControl*>(v)) {
      for (long long i = 0; i < control->numberOfSegments(); ++i) {
        // The texts follow what is drawn: the selected segment contributes its selected title, the
        // others their normal one. If the selected segment has no such title, its normal title is
        // used.
        const NSAttributedString* title = i == control->selectedSegmentIndex()
                                              ? control->selectedTitleForSegmentAtIndex(i)
                                              : control->titleForSegmentAtIndex(i);
        if (!title) title = control->titleForSegmentAtIndex(i);
        if (title) shows(title->string());
      }
      line(depth, control->describe() + (control->isEnabled() ? "" : ", disabled") + details(v));
      selectedSegment(control, depth + 1);
      return;
    }
    if (auto* button = dynamic_cast<UIButton*>(v)) {
      std::string text = "button";
      if (std::optional<std::string> title = button->currentTitle()) text += " " + quoted(title);
      shows(button->currentTitle());
      if (button->isSelected()) text += ", selected";
      if (!button->isEnabled()) text += ", disabled";
      line(depth, text + details(v));
      // The walk ends at the button. Its title label is a label in its own right and would
      // otherwise add a second line and list the title twice.
      return;
    }
    // Without layout a scroll view falls through to the end, so its content is printed at the
    // depth the scroll view itself would have had.
    if (layout_ && dynamic_cast<UIScrollView*>(v)) {
      line(depth, "scroll view" + details(v));
      return children(v, depth + 1);
    }
    if (auto* image = dynamic_cast<UIImageView*>(v); image && layout_) {
      line(depth, "image view" + (image->image() ? " " + quoted(image->image()->name()) : "") +
                      details(v));
      return children(v, depth + 1);
    }
    // A plain view earns a line in layout prints when it paints something or is what a scroll view
    // moves. `listed` prevents a second line for a view whose line the caller has written.
    if (layout_ && !listed && (hasBackground(v) || isScrolledContent(v))) {
      line(depth, std::string("view ") + class_getName(v->isa()) + details(v));
      return children(v, depth + 1);
    }
    // The depth stays the same, so wrappers leave no trace: a label inside three plain views is
    // indented as if it stood alone.
    children(v, depth);  // other views show only what they hold
  }

  // Prints the visible sections in turn: header, rows, footer. The visible cells come as one list
  // for the whole table, so each section goes through that list and picks its own. A line reads
  // like "row 1.0, selected, checkmark", section first and then row.
  void table(UITableView* table, int depth) {
    line(depth,
         std::string(table->style() == UITableViewStyleGrouped ? "table grouped" : "table plain") +
             details(table));
    const std::vector<UITableViewCell*> cells = table->visibleCells();
    for (long long section : table->visibleSections()) {
      if (UIView* header = table->headerViewForSection(section); header && shown(header)) {
        line(depth + 1, "header " + std::to_string(section) + details(header));
        view(header, depth + 2, true);
      }
      for (UITableViewCell* cell : cells) {
        RefPtr<NSIndexPath> path = table->indexPathForCell(cell);
        // A cell that the table no longer ties to an index path has no section or row to be named
        // by and is passed over.
        if (!path || path->section() != section || !shown(cell)) continue;
        std::string text = "row " + std::to_string(section) + "." + std::to_string(path->row());
        if (cell->isSelected()) text += ", selected";
        if (const char* accessory = accessoryName(cell->accessoryType()))
          text += std::string(", ") + accessory;
        line(depth + 1, text + details(cell));
        // The row's line stands for the cell, so a cell with a background gets no extra view line,
        // and its contents go one level deeper.
        view(cell, depth + 2, true);
      }
      if (UIView* footer = table->footerViewForSection(section); footer && shown(footer)) {
        line(depth + 1, "footer " + std::to_string(section) + details(footer));
        view(footer, depth + 2, true);
      }
    }
  }

  const bool layout_;
  std::ostringstream out_;
  std::vector<std::string> texts_;
};

}  // namespace

RefPtr<UIViewController> rootController() {
  dispatch::assertMainThread("user::rootController");
  UIWindow* window = UIApplication::sharedApplication()->keyWindow();
  return window ? window->rootViewController() : nullptr;
}

std::vector<Ref<UIViewController>> presentedChain() {
  dispatch::assertMainThread("user::presentedChain");
  std::vector<Ref<UIViewController>> chain;
  RefPtr<UIViewController> root = rootController();
  // Each step starts from the controller found last, so the chain runs from the first presentation
  // to the one in front. The root is not part of it, and an empty chain means that nothing is
  // presented.
  for (UIViewController* c = presentedFrom(root); c; c = presentedFrom(c)) chain.emplace_back(*c);
  return chain;
}

RefPtr<UIViewController> topmostController() {
  dispatch::assertMainThread("user::topmostController");
  RefPtr<UIViewController> root = rootController();
  return topmostFrom(root);
}

RefPtr<UIAlertController> topmostAlert() {
  RefPtr<UIViewController> top = topmostController();
  // Anything but an alert on top gives null, as does no controller at all, since the cast passes
  // null through.
  return dynamic_cast<UIAlertController*>(top.get());
}

RefPtr<ProgressHUD> progressOverlay() {
  UIWindow* window = UIApplication::sharedApplication()->keyWindow();
  if (!window) return nullptr;
  const std::vector<Ref<UIView>>& views = window->subviews();
  // Searches from the last subview, the one in front, so with several overlays the foremost is
  // returned. Whether it is visible is not asked here; coverOf tests that itself.
  for (auto it = views.rbegin(); it != views.rend(); ++it)
    if (auto* overlay = dynamic_cast<ProgressHUD*>(it->get())) return RefPtr<ProgressHUD>(overlay);
  return nullptr;
}

RefPtr<UITableView> topmostTable() {
  RefPtr<UIViewController> top = topmostController();
  return top ? firstTable(top->viewIfLoaded()) : nullptr;
}

// Names what lies in front of the view, or returns an empty string when nothing does. A view
// outside the key window also gives an empty string, so that answer alone does not mean the view
// is on screen.
std::string coverOf(const UIView* view) {
  const UIWindow* window = view->window();
  if (!window || window != UIApplication::sharedApplication()->keyWindow()) return {};
  // The progress overlay, a view of the window in front of the screens, takes every touch.
  const UIView* own = windowLevelAncestor(view);
  // All subviews lie in front of the window itself, so for the window the search starts at 0. For
  // any other view it starts just after the subview that holds it.
  for (size_t i = own == window ? 0 : indexInSuperview(own) + 1; i < window->subviews().size(); ++i)
    if (auto* hud = dynamic_cast<const ProgressHUD*>(window->subviews()[i].get());
        hud && hud->isVisibleOnScreen())
      return "the progress overlay";
  std::vector<Ref<UIViewController>> chain = presentedChain();
  RefPtr<UIViewController> top =
      chain.empty() ? rootController() : RefPtr<UIViewController>(chain.back());
  const UIView* topView = top ? top->viewIfLoaded() : nullptr;
  if (!topView || topView->window() != window || view == window ||
      view->isDescendantOfView(topView))
    return {};
  // With the root's view at index 0 and a presented one at 1, a view in the root's gives 0 >= 1,
  // which is false, and is reported as covered. A view in the same layer as the top controller's
  // view, or in a later one, is not.
  if (indexInSuperview(windowLevelAncestor(view)) >= indexInSuperview(windowLevelAncestor(topView)))
    return {};
  return top->debugDescription();
}

std::string whyUnreachable(const UIView* view) {
  // The view's own state is asked about first, so a view that is both untouchable and covered is
  // reported with the first reason. An empty result means that neither was found.
  if (std::string why = whyUntouchable(view); !why.empty()) return why;
  if (std::string cover = coverOf(view); !cover.empty())
    return view->debugDescription() + " is covered by " + cover;
  return {};
}

std::vector<UIView*> screenLayers() {
  dispatch::assertMainThread("user::screenLayers");
  std::vector<UIView*> layers;
  UIWindow* window = UIApplication::sharedApplication()->keyWindow();
  if (!window) return layers;
  // Starts at the same layer as the prints but, unlike ScreenWriter, keeps hidden subviews. The
  // pointers are plain ones and own nothing, so use them before the window's subviews change.
  for (size_t i = firstLayerShown(window); i < window->subviews().size(); ++i)
    layers.push_back(window->subviews()[i].get());
  return layers;
}

std::vector<std::string> visibleTexts() {
  dispatch::assertMainThread("user::visibleTexts");
  UIWindow* window = UIApplication::sharedApplication()->keyWindow();
  if (!window) return {};
  // Layout mode would add lines but no texts, so the plain walk is enough.
  ScreenWriter writer(false);
  writer.window(window);
  return writer.texts();
}

bool isTextOnScreen(const std::string& text) {
  for (const std::string& shown : visibleTexts())
    if (showsWithin(shown, text)) return true;
  return false;
}

TouchResult chooseAction(const std::string& title) {
  dispatch::assertMainThread("user::chooseAction");
  RefPtr<UIAlertController> alert = topmostAlert();
  if (!alert)
    return TouchResult::missed(
        "no alert or action sheet is on top (on top: " +
        (topmostController() ? topmostController()->debugDescription() : std::string("nothing")) +
        ")");
  std::string offered;
  for (const Ref<UIAlertAction>& action : alert->actions()) {
    // Titles must match exactly, and the first match decides: if it cannot be chosen, a later
    // action of the same title is not tried. The titles passed over are gathered for the message
    // of a miss.
    if (action->title() == title) {
      if (!alert->chooseAction(action))
        return TouchResult::missed("the action \"" + title + "\" cannot be chosen");
      return TouchResult::landedNow();
    }
    offered += (offered.empty() ? "" : ", ") + quoted(action->title());
  }
  return TouchResult::missed("the alert has no action \"" + title + "\"; it offers " +
                             (offered.empty() ? "none" : offered));
}

TouchResult tapBarButton(const std::string& title) {
  dispatch::assertMainThread("user::tapBarButton");
  RefPtr<UIViewController> top = topmostController();
  // The bar is found through the topmost controller, so a controller in front that belongs to no
  // navigation controller makes this a miss even if a bar is in sight beneath it.
  UINavigationController* navigation = top ? top->navigationController() : nullptr;
  if (!navigation) return TouchResult::missed("no navigation bar is on top");
  if (std::string why = whyUnreachable(navigation->navigationBar()); !why.empty())
    return TouchResult::missed(std::move(why));
  UINavigationItem* item = navigation->navigationBar()->topItem();
  // The left button is tried before the right. A bar without a top item gives two nulls, and the
  // loop runs through to the miss below.
  for (UIBarButtonItem* button :
       {item ? item->leftBarButtonItem() : nullptr, item ? item->rightBarButtonItem() : nullptr}) {
    if (!button || button->title() != title) continue;
    if (!button->isEnabled())
      return TouchResult::missed("the bar button \"" + title + "\" is disabled");
    // The action may replace the screen and with it the bar item, so this holds the button until
    // sendAction has returned.
    Ref<UIBarButtonItem> keep(*button);
    button->sendAction();
    return TouchResult::landedNow();
  }
  return TouchResult::missed("the navigation bar has no button \"" + title + "\"");
}

TouchResult selectRow(UITableView* table, NSIndexPath* indexPath) {
  dispatch::assertMainThread("user::selectRow");
  if (std::string why = whyUnreachable(table); !why.empty())
    return TouchResult::missed(std::move(why));
  if (!indexPath) return TouchResult::missed("there is no row");
  const std::string name =
      "row " + std::to_string(indexPath->section()) + "." + std::to_string(indexPath->row());
  // The table returns no cell for a row that is not visible, so a row has to be scrolled into view
  // before it can be selected.
  UITableViewCell* cell = table->cellForRowAtIndexPath(indexPath);
  if (!cell) return TouchResult::missed(name + " is not visible");
  // Cover was already ruled out for the table, which holds the cell, so just the cell's own state
  // is left to check.
  if (std::string why = whyUntouchable(cell); !why.empty())
    return TouchResult::missed(std::move(why));
  if (!table->tapRowAtIndexPath(indexPath)) return TouchResult::missed(name + " is not visible");
  return TouchResult::landedNow();
}

TouchResult scroll(UITableView* table, long long rows) {
  dispatch::assertMainThread("user::scroll");
  if (std::string why = whyUnreachable(table); !why.empty())
    return TouchResult::missed(std::move(why));
  // Scrolling and layout can call out to code that lets go of the table; this holds it until both
  // are done.
  Ref<UITableView> keep(*table);
  table->scrollByRows(rows);
  // Lays the table out at once, so that a print or tap right after this call finds the rows of the
  // new position.
  table->layoutIfNeeded();
  return TouchResult::landedNow();
}

std::string describeScreen() {
  dispatch::assertMainThread("user::describeScreen");
  UIWindow* window = UIApplication::sharedApplication()->keyWindow();
  // Ends in a newline as the lines of a real print do, so callers can treat both alike.
  if (!window) return "no key window\n";
  ScreenWriter writer(false);
  writer.window(window);
  return writer.text();
}

std::string describeLayout() {
  dispatch::assertMainThread("user::describeLayout");
  UIWindow* window = UIApplication::sharedApplication()->keyWindow();
  if (!window) return "no key window\n";
  // Makes the same walk as describeScreen, with frames, colours and fonts added and extra lines
  // for scroll views, image views and painted views, so depths can differ between the two prints.
  ScreenWriter writer(true);
  writer.window(window);
  return writer.text();
}

}  // namespace user
