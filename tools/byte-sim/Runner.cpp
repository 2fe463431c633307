#include "Runner.h"

#include <chrono>
#include <sstream>
#include <stdexcept>

#include "device/Device.h"
#include "dispatch/MainLoop.h"
#include "foundation/NSUserDefaults.h"
#include "host/App.h"
#include "host/FeedCell.h"
#include "host/FeedModel.h"
#include "host/MediaServer.h"
#include "objc/message.h"
#include "objc/runtime.h"
#include "photos/AssetIndex.h"
#include "photos/PermissionPrompt.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"
#include "uikit/UITableViewCell.h"
#include "uikit/UIViewController.h"
#include "user/Actions.h"
#include "user/Screen.h"
#include "user/Touch.h"

namespace bytesim {

namespace {

using namespace std::chrono_literals;

constexpr auto kSettleTime = 50ms;

dispatch::MainLoop& loop() {
  return dispatch::MainLoop::shared();
}

std::chrono::nanoseconds duration(double seconds) {
  // Scenarios hold seconds from 0 to an hour, well inside the range of nanoseconds.
  return std::chrono::nanoseconds(static_cast<long long>(seconds * 1e9));
}

// The feed cell on screen: the first visible cell of the feed's table.
host::FeedCell* visibleFeedCell() {
  UITableView* table = host::App::shared().feedTable();
  if (!table) return nullptr;
  for (UITableViewCell* cell : table->visibleCells())
    if (auto* feedCell = dynamic_cast<host::FeedCell*>(cell)) return feedCell;
  return nullptr;
}

bool isViewControllerClass(Class cls) {
  for (Class c = cls; c; c = class_getSuperclass(c))
    if (c == UIViewController::class_()) return true;
  return false;
}

}  // namespace

Runner::Runner(const Options& options, Transcript& transcript)
    : options_(options), transcript_(transcript) {}

int Runner::run(const std::vector<Step>& steps) {
  int failures = 0;
  for (size_t i = 0; i < steps.size(); ++i) {
    const Step& step = steps[i];
    // Settings may be stored before the app starts; every other step needs it running.
    if (!launched_ && step.kind->needsApp) {
      transcript_.step("launch");
      launch();
    }
    transcript_.step(step.written());
    bool ok = false;
    try {
      ok = (this->*step.kind->play)(step);
    } catch (const std::exception& error) {
      transcript_.failure("line " + std::to_string(step.line) + ": " + error.what());
    }
    if (!ok) ++failures;
    settle();
    // The system's permission prompt is answered as the device's settings say, unless the
    // scenario answers it itself next.
    const auto prompt = photos::pendingPermissionPrompt();
    if (prompt && !(i + 1 < steps.size() && answersPrompt(steps[i + 1], *prompt))) {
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

bool Runner::answersPrompt(const Step& step, const photos::PermissionPrompt& prompt) {
  if (step.kind->play == &Runner::answerPrompt) return true;
  return step.kind->play == &Runner::tap &&
         (step.text == prompt.allowButton || step.text == prompt.denyButton);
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

bool Runner::landed(const user::TouchResult& result) {
  if (!result) transcript_.failure(result.reason);
  return result.landed;
}

bool Runner::tapTitled(const std::string& title) {
  return landed(user::tapTitled(title));
}

// --- Steps ---------------------------------------------------------------------------------------

bool Runner::launchStep(const Step&) {
  if (launched_) {
    transcript_.failure("the app is already running");
    return false;
  }
  launch();
  return true;
}

bool Runner::scroll(const Step& step) {
  UITableView* table = host::App::shared().feedTable();
  if (!table) throw std::runtime_error("the feed is not on screen");
  return landed(user::scroll(table, step.count));
}

bool Runner::scrollTo(const Step& step) {
  return landed(user::scrollTo(step.text));
}

bool Runner::tap(const Step& step) {
  return tapTitled(step.text);
}

bool Runner::flip(const Step& step) {
  return landed(user::flipBeside(step.text));
}

bool Runner::longPressVideo(const Step& step) {
  host::FeedCell* cell = visibleFeedCell();
  if (!cell) {
    transcript_.failure("no post is on screen");
    return false;
  }
  return landed(user::pressAndHold(cell->videoPlayer(), duration(step.seconds)));
}

bool Runner::present(const Step& step) {
  // As a developer does from a debugging console: the class by its runtime name, alloc and init,
  // then presented by message from the topmost controller.
  Class cls = objc_getClass(step.text.c_str());
  if (!cls) {
    transcript_.failure("no class named \"" + step.text + "\"");
    return false;
  }
  if (!isViewControllerClass(cls)) {
    transcript_.failure(step.text + " is not a view controller");
    return false;
  }
  RefPtr<UIViewController> top = user::topmostController();
  if (!top) {
    transcript_.failure("there is no controller to present from");
    return false;
  }
  RefPtr<NSObject> controller = msgSend<RefPtr<NSObject>>(class_createInstance(cls), sel<"init">());
  if (!controller) {
    transcript_.failure(step.text + " answered init with nil");
    return false;
  }
  msgSend(top, sel<"presentViewController:animated:completion:">(), controller, true, nullptr);
  return true;
}

bool Runner::dismiss(const Step&) {
  std::vector<Ref<UIViewController>> presented = user::presentedChain();
  if (presented.empty()) {
    transcript_.failure("nothing is presented");
    return false;
  }
  msgSend(presented.back(), sel<"dismissViewControllerAnimated:completion:">(), true, nullptr);
  return true;
}

bool Runner::send(const Step& step) {
  RefPtr<UIViewController> top = user::topmostController();
  SEL selector = sel_registerName(step.text.c_str());
  if (!top || !top->respondsToSelector(selector)) {
    transcript_.failure((top ? top->debugDescription() : std::string("nothing on top")) +
                        " does not respond to " + step.text);
    return false;
  }
  // The answer, if any, is of the kind the method's encoding names.
  const std::string types =
      method_getTypeEncoding(class_getInstanceMethod(object_getClass(top.get()), selector));
  switch (types.empty() ? '?' : types[0]) {
    case 'v':
      msgSend(top, selector);
      return true;
    case '@':
      msgSend<RefPtr<NSObject>>(top, selector);
      return true;
    case 'B':
      msgSend<bool>(top, selector);
      return true;
    case 'q':
      msgSend<long long>(top, selector);
      return true;
    default:
      transcript_.failure(step.text + " answers a value send cannot take (" + types + ")");
      return false;
  }
}

bool Runner::media(const Step& step) {
  host::MediaServer* server = host::App::shared().mediaServer();
  if (!server) throw std::runtime_error("the app's media server is not running");
  host::MediaAnswer answer;
  if (step.answer == "404") answer.kind = host::MediaAnswer::Kind::notFound;
  if (step.answer == "drop") answer.kind = host::MediaAnswer::Kind::drop;
  if (step.answer == "slow") answer.kind = host::MediaAnswer::Kind::slow;
  if (step.answer == "name") answer.suggestedName = step.text;
  try {
    server->setAnswer(static_cast<int>(step.count), answer);
  } catch (const std::out_of_range&) {
    transcript_.failure("the feed has no post " + std::to_string(step.count));
    return false;
  }
  return true;
}

bool Runner::open(const Step&) {
  return tapTitled("Profile") && (settle(), tapTitled("Edit Profile"));
}

bool Runner::back(const Step&) {
  auto* navigation = dynamic_cast<UINavigationController*>(
      user::topmostController() ? user::topmostController()->navigationController() : nullptr);
  if (!navigation || navigation->viewControllers().size() < 2) {
    transcript_.failure("there is nothing to go back to");
    return false;
  }
  navigation->popViewControllerAnimated(true);
  return true;
}

bool Runner::answerPrompt(const Step& step) {
  if (!photos::pendingPermissionPrompt()) {
    transcript_.failure("no permission prompt is on screen");
    return false;
  }
  photos::answerPermissionPrompt(step.text == "allow");
  return true;
}

bool Runner::set(const Step& step) {
  NSUserDefaults::standardUserDefaults()->setBool(step.on, step.text);
  return true;
}

bool Runner::appearance(const Step& step) {
  // As the user flipping it in Control Centre: the device's setting changes at once, and views
  // already built draw their dynamic colours for it the next time they are drawn or printed.
  const device::Appearance appearance = device::parseAppearance(step.text);
  device::Device::current().update([&](device::Settings& s) { s.appearance = appearance; });
  return true;
}

bool Runner::wait(const Step& step) {
  loop().advance(duration(step.seconds));
  return true;
}

bool Runner::waitFor(const Step& step) {
  const bool seen = loop().runUntil(
      [&] { return user::isTextOnScreen(step.text); },
      std::chrono::duration_cast<std::chrono::milliseconds>(duration(step.seconds)));
  if (!seen) transcript_.failure("\"" + step.text + "\" did not appear");
  return seen;
}

bool Runner::print(const Step& step) {
  std::ostream& out = transcript_.out();
  const std::string& what = step.text;
  if (what == "screen" || what == "layout") {
    std::istringstream lines(what == "screen" ? user::describeScreen() : user::describeLayout());
    for (std::string line; std::getline(lines, line);) out << "    " << line << "\n";
  } else if (what == "settings") {
    Ref<NSUserDefaults> defaults = NSUserDefaults::standardUserDefaults();
    for (const std::string& key : tweakSettingKeys())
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
  }
  out << std::flush;
  return true;
}

bool Runner::expect(const Step& step) {
  const bool present = user::isTextOnScreen(step.text);
  if (!present) transcript_.failure("\"" + step.text + "\" is not on screen");
  return present;
}

bool Runner::expectNot(const Step& step) {
  const bool present = user::isTextOnScreen(step.text);
  if (present) transcript_.failure("\"" + step.text + "\" is on screen");
  return !present;
}

bool Runner::expectSetting(const Step& step) {
  const bool have = NSUserDefaults::standardUserDefaults()->boolForKey(step.text);
  if (have != step.on) transcript_.failure(step.text + " is " + (have ? "on" : "off"));
  return have == step.on;
}

}  // namespace bytesim
