#include "Runner.h"

#include <chrono>
#include <cmath>
#include <sstream>
#include <stdexcept>

#include "Loader.h"
#include "components/ProgressHUD.h"
#include "dispatch/MainLoop.h"
#include "foundation/NSUserDefaults.h"
#include "host/App.h"
#include "host/FeedCell.h"
#include "host/FeedModel.h"
#include "photos/AssetIndex.h"
#include "photos/PermissionPrompt.h"
#include "uikit/NSIndexPath.h"
#include "uikit/UIAlertController.h"
#include "uikit/UIApplication.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UISwitch.h"
#include "uikit/UITabBarController.h"
#include "uikit/UITableView.h"
#include "uikit/UITableViewCell.h"
#include "uikit/UIViewController.h"
#include "uikit/UIWindow.h"
#include "user/Screen.h"
#include "user/Touch.h"

namespace bytesim {

namespace {

using namespace std::chrono_literals;

constexpr auto kSettleTime = 50ms;
const char* const kSettingKeys[] = {"saveVideos", "autoLikeValue", "autoDislikeValue",
                                    "autoFollowValue", "isFirstTimeUser"};

dispatch::MainLoop& loop() {
  return dispatch::MainLoop::shared();
}

double parseSeconds(const std::string& text, double fallback) {
  if (text.empty()) return fallback;
  size_t used = 0;
  double seconds = std::stod(text, &used);
  if (used != text.size() || seconds < 0 || !std::isfinite(seconds))
    throw std::invalid_argument("\"" + text + "\" is not a number of seconds");
  return seconds;
}

std::chrono::nanoseconds duration(double seconds) {
  return std::chrono::nanoseconds(static_cast<long long>(seconds * 1e9));
}

// The first view in the tree below `root` that `match` accepts, in view order.
template <class View, class Match>
View* findView(UIView* root, const Match& match) {
  if (!root) return nullptr;
  if (auto* view = dynamic_cast<View*>(root); view && match(view)) return view;
  for (const Ref<UIView>& child : root->subviews())
    if (View* found = findView<View>(child.get(), match)) return found;
  return nullptr;
}

// The feed cell on screen: the first visible cell of the feed's table.
host::FeedCell* visibleFeedCell() {
  UITableView* table = host::App::shared().feedTable();
  if (!table) return nullptr;
  for (UITableViewCell* cell : table->visibleCells())
    if (auto* feedCell = dynamic_cast<host::FeedCell*>(cell)) return feedCell;
  return nullptr;
}

// A label the user can see reading exactly `title`, under `root`. Labels take no touches of
// their own: the touch goes to the row or switch they belong to.
UILabel* labelReading(UIView* root, const std::string& title) {
  return findView<UILabel>(
      root, [&](UILabel* l) { return l->text() == title && l->isVisibleOnScreen(); });
}

// The visible row of `table` that shows a label reading `title`; null when none does.
UITableViewCell* visibleRowShowing(UITableView* table, const std::string& title) {
  for (UITableViewCell* cell : table->visibleCells())
    if (labelReading(cell, title)) return cell;
  return nullptr;
}

// The switch that goes with the label reading `title`: the nearest one around the label, looking
// no further out than the table row holding it (or `root`).
UISwitch* switchBeside(UIView* root, const std::string& title) {
  UILabel* label = labelReading(root, title);
  for (UIView* v = label; v; v = v->superview()) {
    if (UISwitch* found = findView<UISwitch>(v, [](UISwitch*) { return true; })) return found;
    if (v == root || dynamic_cast<UITableViewCell*>(v)) break;
  }
  return nullptr;
}

bool onOff(const std::string& text) {
  if (text == "on") return true;
  if (text == "off") return false;
  throw std::invalid_argument("say on or off, not \"" + text + "\"");
}

std::pair<std::string, std::string> splitFirst(const std::string& text) {
  const auto space = text.find(' ');
  if (space == std::string::npos) return {text, ""};
  return {text.substr(0, space), text.substr(text.find_first_not_of(' ', space))};
}

}  // namespace

Runner::Runner(const Options& options, Transcript& transcript)
    : options_(options), transcript_(transcript) {}

int Runner::run(const std::vector<Step>& steps) {
  int failures = 0;
  for (size_t i = 0; i < steps.size(); ++i) {
    const Step& step = steps[i];
    // Settings may be stored before the app starts; every other step needs it running.
    const bool beforeLaunch =
        step.verb == "launch" || step.verb == "set" || step.verb == "expect-setting";
    if (!launched_ && !beforeLaunch) {
      transcript_.step("launch");
      launch();
    }
    transcript_.step(step.text());
    bool ok = false;
    try {
      ok = perform(step);
    } catch (const std::exception& error) {
      transcript_.failure("line " + std::to_string(step.line) + ": " + error.what());
    }
    if (!ok) ++failures;
    settle();
    // The system's permission prompt is answered as the device's settings say, unless the
    // scenario answers it itself next.
    const bool answersNext = i + 1 < steps.size() && steps[i + 1].verb == "answer-prompt";
    if (photos::pendingPermissionPrompt() && !answersNext) {
      const bool allow =
          device::Device::current().settings().photoPromptAnswer == device::PromptAnswer::allow;
      transcript_.note("user", std::string("answers the prompt: ") + (allow ? "allow" : "deny"));
      photos::answerPermissionPrompt(allow);
      settle();
    }
  }
  if (failures)
    transcript_.out() << failures << (failures == 1 ? " step" : " steps") << " failed\n";
  return failures ? 1 : 0;
}

void Runner::launch() {
  host::App::shared().launch();
  launched_ = true;
  settle();
}

void Runner::settle() {
  loop().drain();
  loop().advance(kSettleTime);
}

bool Runner::perform(const Step& step) {
  const std::string& verb = step.verb;
  const std::string& arg = step.argument;
  if (verb == "launch") {
    if (launched_) throw std::invalid_argument("the app is already running");
    launch();
    return true;
  }
  if (verb == "tap") return tap(arg);
  if (verb == "flip") return flip(arg);
  if (verb == "long-press") return longPressVideo(arg);
  if (verb == "scroll") {
    UITableView* table = host::App::shared().feedTable();
    if (!table) throw std::runtime_error("the feed is not on screen");
    const long long rows = std::stoll(arg);
    user::TouchResult result = user::scroll(table, rows);
    if (!result) transcript_.failure(result.reason);
    return result.landed;
  }
  if (verb == "open") {
    if (arg != "edit-profile") throw std::invalid_argument("open knows edit-profile only");
    return tap("Profile") && (settle(), tap("Edit Profile"));
  }
  if (verb == "back") {
    auto* navigation = dynamic_cast<UINavigationController*>(
        user::topmostController() ? user::topmostController()->navigationController() : nullptr);
    if (!navigation || navigation->viewControllers().size() < 2) {
      transcript_.failure("there is nothing to go back to");
      return false;
    }
    navigation->popViewControllerAnimated(true);
    return true;
  }
  if (verb == "answer-prompt") {
    if (!photos::pendingPermissionPrompt()) {
      transcript_.failure("no permission prompt is on screen");
      return false;
    }
    if (arg != "allow" && arg != "deny") throw std::invalid_argument("answer allow or deny");
    photos::answerPermissionPrompt(arg == "allow");
    return true;
  }
  if (verb == "set") return set(arg);
  if (verb == "wait") {
    loop().advance(duration(parseSeconds(arg, 0)));
    return true;
  }
  if (verb == "wait-for") {
    // The text may carry blanks; a last word that is a number is the time limit.
    std::string text = arg;
    double limit = 10;
    if (const auto space = arg.rfind(' '); space != std::string::npos) {
      try {
        limit = parseSeconds(arg.substr(space + 1), 10);
        text = arg.substr(0, space);
      } catch (const std::exception&) {
      }
    }
    const bool seen =
        loop().runUntil([&] { return user::describeScreen().find(text) != std::string::npos; },
                        std::chrono::duration_cast<std::chrono::milliseconds>(duration(limit)));
    if (!seen) transcript_.failure("\"" + text + "\" did not appear");
    return seen;
  }
  if (verb == "print") return print(arg);
  if (verb == "expect" || verb == "expect-not") {
    const bool present = user::describeScreen().find(arg) != std::string::npos;
    const bool ok = present == (verb == "expect");
    if (!ok) transcript_.failure("\"" + arg + "\" is " + (present ? "" : "not ") + "on screen");
    return ok;
  }
  if (verb == "expect-setting") return expectSetting(arg);
  throw std::invalid_argument("unknown step " + verb);
}

bool Runner::tap(const std::string& title) {
  // The system's prompt, then the progress overlay's button, then the topmost alert, then the
  // navigation bar, then the tabs, then a button on screen, then a row of the table on screen.
  if (auto prompt = photos::pendingPermissionPrompt()) {
    if (title == prompt->allowButton || title == prompt->denyButton) {
      photos::answerPermissionPrompt(title == prompt->allowButton);
      return true;
    }
  }
  if (UIWindow* window = UIApplication::sharedApplication()->keyWindow()) {
    for (const Ref<UIView>& view : window->subviews()) {
      auto* hud = dynamic_cast<ProgressHUD*>(view.get());
      if (hud && hud->alpha() > 0 && hud->button()->currentTitle() == title) {
        user::TouchResult result = user::tap(hud->button());
        if (!result) transcript_.failure(result.reason);
        return result.landed;
      }
    }
  }
  if (RefPtr<UIAlertController> alert = user::topmostAlert()) {
    user::TouchResult result = user::chooseAction(title);
    if (!result) transcript_.failure(result.reason);
    return result.landed;
  }
  if (user::tapBarButton(title)) return true;
  if (UITabBarController* tabs = host::App::shared().tabs();
      tabs && !tabs->presentedViewController()) {
    for (size_t i = 0; i < tabs->viewControllers().size(); ++i)
      if (tabs->viewControllers()[i]->title() == title) {
        tabs->setSelectedIndex(i);
        return true;
      }
  }
  RefPtr<UIViewController> top = user::topmostController();
  UIView* root = top ? top->view() : nullptr;
  UIButton* button = findView<UIButton>(root, [&](UIButton* b) {
    return b->currentTitle() == title && user::whyUnreachable(b).empty();
  });
  if (button) {
    user::TouchResult result = user::tap(button);
    if (!result) transcript_.failure(result.reason);
    return result.landed;
  }
  if (RefPtr<UITableView> table = user::topmostTable()) {
    if (UITableViewCell* row = visibleRowShowing(table.get(), title)) {
      user::TouchResult result = user::selectRow(table.get(), table->indexPathForCell(row).get());
      if (!result) transcript_.failure(result.reason);
      return result.landed;
    }
  }
  transcript_.failure("no \"" + title + "\" to tap on screen");
  return false;
}

bool Runner::flip(const std::string& title) {
  RefPtr<UIViewController> top = user::topmostController();
  UISwitch* aSwitch = top ? switchBeside(top->view(), title) : nullptr;
  if (!aSwitch) {
    transcript_.failure("no switch beside \"" + title + "\" on screen");
    return false;
  }
  user::TouchResult result = user::flip(aSwitch);
  if (!result) transcript_.failure(result.reason);
  return result.landed;
}

bool Runner::longPressVideo(const std::string& argument) {
  auto [what, seconds] = splitFirst(argument);
  if (what != "video") throw std::invalid_argument("long-press knows video only");
  host::FeedCell* cell = visibleFeedCell();
  if (!cell) {
    transcript_.failure("no post is on screen");
    return false;
  }
  user::TouchResult result =
      user::longPress(cell->videoPlayer(), duration(parseSeconds(seconds, 1)));
  if (!result) transcript_.failure(result.reason);
  return result.landed;
}

bool Runner::print(const std::string& what) {
  std::ostream& out = transcript_.out();
  if (what == "screen") {
    std::istringstream lines(user::describeScreen());
    for (std::string line; std::getline(lines, line);) out << "    " << line << "\n";
  } else if (what == "settings") {
    Ref<NSUserDefaults> defaults = NSUserDefaults::standardUserDefaults();
    for (const char* key : kSettingKeys)
      out << "    " << key << ": "
          << (defaults->hasObjectForKey(key) ? (defaults->boolForKey(key) ? "on" : "off")
                                             : "off (not set)")
          << "\n";
  } else if (what == "feed") {
    const host::FeedModel& feed = host::FeedModel::shared();
    for (const host::Post& post : feed.posts())
      out << "    post " << post.number << " by @" << post.author << ": "
          << (feed.isLiked(post.number) ? "liked" : "not liked") << ", "
          << (feed.isFollowing(post.author) ? "following" : "not following") << "\n";
  } else if (what == "photos") {
    const auto assets = photos::listAssets();
    if (assets.empty()) out << "    the photo library is empty\n";
    for (const auto& asset : assets)
      out << "    " << asset.kind << " " << asset.file << " (" << asset.size << " bytes, "
          << asset.created << ")\n";
  } else {
    throw std::invalid_argument("print knows screen, settings, feed and photos");
  }
  out << std::flush;
  return true;
}

bool Runner::set(const std::string& argument) {
  auto [key, value] = splitFirst(argument);
  bool known = false;
  for (const char* k : kSettingKeys) known = known || key == k;
  if (!known) throw std::invalid_argument("unknown setting \"" + key + "\"");
  NSUserDefaults::standardUserDefaults()->setBool(onOff(value), key);
  return true;
}

bool Runner::expectSetting(const std::string& argument) {
  auto [key, value] = splitFirst(argument);
  const bool want = onOff(value);
  const bool have = NSUserDefaults::standardUserDefaults()->boolForKey(key);
  if (have != want) transcript_.failure(key + " is " + (have ? "on" : "off"));
  return have == want;
}

}  // namespace bytesim
