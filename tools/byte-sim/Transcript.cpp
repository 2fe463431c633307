#include "Transcript.h"

#include "components/ProgressHUD.h"
#include "dispatch/MainLoop.h"
#include "dispatch/dispatch.h"
#include "foundation/NSLog.h"
#include "host/Events.h"
#include "photos/PermissionPrompt.h"
#include "uikit/UIAlertController.h"
#include "uikit/UIApplication.h"
#include "uikit/UIWindow.h"
#include "user/Screen.h"

namespace bytesim {

namespace {

std::string describePresented(UIViewController* controller) {
  if (auto* alert = dynamic_cast<UIAlertController*>(controller)) {
    std::string text =
        alert->preferredStyle() == UIAlertControllerStyleAlert ? "alert" : "action sheet";
    if (alert->title()) text += " \"" + *alert->title() + "\"";
    if (alert->message()) text += "\n      message: \"" + *alert->message() + "\"";
    text += "\n      actions:";
    for (const Ref<UIAlertAction>& action : alert->actions())
      text += " [" + action->title().value_or("") + "]";
    return text;
  }
  std::string text = class_getName(object_getClass(controller));
  if (controller->title()) text += " \"" + *controller->title() + "\"";
  return text;
}

// A line for each line of a multi-line text, indented under its note.
std::string indentLines(const std::string& text) {
  std::string out;
  for (char c : text) {
    out += c;
    if (c == '\n') out += "      ";
  }
  return out;
}

}  // namespace

Transcript::Transcript(std::ostream& out) : out_(out) {}

void Transcript::attach() {
  host::setEventObserver([this](const std::string& event) { note("app", event); });
  foundation::setLogObserver([this](const std::string& line) {
    // Log lines may come from other queues; print them from the main thread, in order.
    dispatch_async(dispatch_get_main_queue(), [this, line] { note("log", line); });
  });
  dispatch::MainLoop::shared().addTurnObserver([this] { checkScreen(); });
}

void Transcript::step(const std::string& text) {
  out_ << "> " << text << "\n" << std::flush;
}

void Transcript::note(const std::string& kind, const std::string& text) {
  out_ << "  [" << kind << "] " << indentLines(text) << "\n" << std::flush;
}

void Transcript::failure(const std::string& text) {
  out_ << "  FAILED: " << text << "\n" << std::flush;
}

void Transcript::checkScreen() {
  const auto& urls = UIApplication::sharedApplication()->openedURLs();
  for (; urlsSeen_ < urls.size(); ++urlsSeen_) {
    const auto& opened = urls[urlsSeen_];
    note("url",
         std::string(opened.withOptions ? "openURL:options:completionHandler: " : "openURL: ") +
             opened.url + (opened.handled ? "" : " (no app handles it)"));
  }

  std::vector<std::string> shown;
  std::vector<Ref<UIViewController>> chain = user::presentedChain();
  for (const Ref<UIViewController>& controller : chain)
    shown.push_back(describePresented(controller));
  size_t common = 0;
  while (common < shown.size() && common < shown_.size() && shown[common] == shown_[common])
    ++common;
  for (size_t i = shown_.size(); i > common; --i)
    note("screen", "closed: " + shown_[i - 1].substr(0, shown_[i - 1].find('\n')));
  for (size_t i = common; i < shown.size(); ++i) note("screen", "shows " + shown[i]);
  shown_ = std::move(shown);

  std::string overlay;
  if (UIWindow* window = UIApplication::sharedApplication()->keyWindow())
    for (const Ref<UIView>& view : window->subviews())
      if (auto* hud = dynamic_cast<ProgressHUD*>(view.get()); hud && hud->alpha() > 0)
        overlay = hud->describe();
  if (overlay != overlay_) note("overlay", overlay.empty() ? "gone" : overlay);
  overlay_ = std::move(overlay);

  const bool prompt = photos::pendingPermissionPrompt().has_value();
  if (prompt && !promptShown_) {
    const auto texts = *photos::pendingPermissionPrompt();
    note("system",
         "prompt \"" + texts.title + "\" [" + texts.denyButton + "] [" + texts.allowButton + "]");
  }
  promptShown_ = prompt;
}

}  // namespace bytesim
