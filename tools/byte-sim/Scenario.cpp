#include "Scenario.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "Runner.h"

namespace bytesim {

namespace {

std::string trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The first word and the trimmed rest.
std::pair<std::string, std::string> splitFirst(const std::string& text) {
  const auto space = text.find_first_of(" \t");
  if (space == std::string::npos) return {text, ""};
  return {text.substr(0, space), trim(text.substr(space))};
}

[[noreturn]] void expected(const Step& step, const std::string& what) {
  throw std::invalid_argument(std::string(step.kind->verb) + " wants " + what +
                              (step.argument.empty() ? "" : ", not \"" + step.argument + "\""));
}

// Seconds written as a plain decimal number from 0 to kLongestWait.
std::optional<double> secondsIn(const std::string& text) {
  if (text.empty() || text.find_first_not_of("0123456789.") != std::string::npos)
    return std::nullopt;
  char* end = nullptr;
  const double seconds = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size() || !std::isfinite(seconds) || seconds > kLongestWait)
    return std::nullopt;
  return seconds;
}

std::optional<long long> wholeNumberIn(const std::string& text) {
  long long value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

std::optional<bool> onOffIn(const std::string& text) {
  if (text == "on") return true;
  if (text == "off") return false;
  return std::nullopt;
}

bool oneOf(const std::string& word, std::initializer_list<const char*> words) {
  for (const char* w : words)
    if (word == w) return true;
  return false;
}

// --- Readers of arguments
// -------------------------------------------------------------------------

void noArgument(Step& step) {
  if (!step.argument.empty()) expected(step, "no argument");
}

void anyText(Step& step) {
  if (step.argument.empty()) expected(step, "a text");
  step.text = step.argument;
}

// One word: a class name or a selector.
void oneWord(Step& step) {
  if (step.argument.empty() || step.argument.find_first_of(" \t") != std::string::npos)
    expected(step, "one word");
  step.text = step.argument;
}

void selectorWithoutArguments(Step& step) {
  oneWord(step);
  if (step.text.find(':') != std::string::npos)
    expected(step,
             "a selector that takes no arguments (no colon), such as setupSwitchesAndTopLabels");
}

void seconds(Step& step) {
  const auto value = secondsIn(step.argument);
  if (!value) expected(step, "SECONDS from 0 to 3600, such as 0.5");
  step.seconds = *value;
}

void rows(Step& step) {
  const auto value = wholeNumberIn(step.argument);
  if (!value || *value < -1000 || *value > 1000)
    expected(step, "a whole number of posts from -1000 to 1000, such as 1 or -1");
  step.count = *value;
}

void longPress(Step& step) {
  const auto [what, rest] = splitFirst(step.argument);
  const auto value = rest.empty() ? std::optional<double>(1) : secondsIn(rest);
  if (what != "video" || !value) expected(step, "video [SECONDS], SECONDS from 0 to 3600");
  step.text = what;
  step.seconds = *value;
}

void textAndLimit(Step& step) {
  if (step.argument.empty()) expected(step, "TEXT [SECONDS]");
  // The text may carry blanks; a last word written as a number ("5", "0.5", "-1", "1.2.3") is the
  // time limit, and must be one.
  step.text = step.argument;
  step.seconds = 10;
  const auto space = step.argument.find_last_of(" \t");
  if (space == std::string::npos) return;
  const std::string last = step.argument.substr(space + 1);
  const bool number = last.find_first_not_of("0123456789.+-") == std::string::npos &&
                      last.find_first_of("0123456789") != std::string::npos;
  if (!number) return;
  const auto value = secondsIn(last);
  if (!value) expected(step, "TEXT [SECONDS], SECONDS from 0 to 3600");
  step.text = trim(step.argument.substr(0, space));
  step.seconds = *value;
}

void keyAndOnOff(Step& step, bool knownKeysOnly) {
  const auto [key, value] = splitFirst(step.argument);
  const auto on = onOffIn(value);
  bool known = !knownKeysOnly;
  for (const std::string& k : tweakSettingKeys()) known = known || key == k;
  if (key.empty() || !on || !known) {
    std::string keys;
    for (const std::string& k : tweakSettingKeys()) keys += (keys.empty() ? "" : ", ") + k;
    expected(step, knownKeysOnly ? "KEY on|off, KEY one of " + keys : std::string("KEY on|off"));
  }
  step.text = key;
  step.on = *on;
}

void settingToStore(Step& step) {
  keyAndOnOff(step, true);
}

void settingToCheck(Step& step) {
  keyAndOnOff(step, false);
}

void appearanceName(Step& step) {
  if (!oneOf(step.argument, {"light", "dark"})) expected(step, "light or dark");
  step.text = step.argument;
}

void whatToPrint(Step& step) {
  if (!oneOf(step.argument, {"screen", "layout", "settings", "feed", "photos"}))
    expected(step, "screen, layout, settings, feed or photos");
  step.text = step.argument;
}

void pageToOpen(Step& step) {
  if (step.argument != "edit-profile") expected(step, "edit-profile");
  step.text = step.argument;
}

void promptAnswer(Step& step) {
  if (!oneOf(step.argument, {"allow", "deny"})) expected(step, "allow or deny");
  step.text = step.argument;
}

void mediaAnswer(Step& step) {
  const auto [post, rest] = splitFirst(step.argument);
  const auto [answer, name] = splitFirst(rest);
  const auto number = wholeNumberIn(post);
  const bool named = answer == "name" && !name.empty() && name.find('/') == std::string::npos;
  const bool plain = oneOf(answer, {"ok", "404", "drop", "slow"}) && name.empty();
  if (!number || *number < 1 || !(named || plain))
    expected(step,
             "POST ok|404|drop|slow|name NAME, POST a post's number from 1, NAME a file name");
  step.count = *number;
  step.answer = answer;
  step.text = name;
}

// The known settings' keys for help texts, wrapped: "saveVideos, autoLikeValue, ...".
std::string keyList() {
  constexpr size_t kWidth = 64;
  std::string list, line;
  for (const std::string& key : tweakSettingKeys()) {
    const std::string item = key + (&key == &tweakSettingKeys().back() ? "" : ",");
    if (!line.empty() && line.size() + 1 + item.size() > kWidth) {
      list += line + "\n";
      line.clear();
    }
    line += (line.empty() ? "" : " ") + item;
  }
  return list + line;
}

// The table of steps, in the order --help lists them.
const std::vector<StepKind>& stepKinds() {
  static const std::vector<StepKind> kinds = {
      {"launch", "launch",
       "start the app (done before the first step that needs it if not\n"
       "given; set and expect-setting may come before it)",
       false, noArgument, &Runner::launchStep},
      {"scroll", "scroll N", "scroll the feed by N posts (negative: back up)", true, rows,
       &Runner::scroll},
      {"scroll-to", "scroll-to TEXT",
       "drag the front-most table or scroll view of the top screen until a\n"
       "view showing TEXT is inside its visible area",
       true, anyText, &Runner::scrollTo},
      {"tap", "tap TITLE",
       "tap what is titled TITLE: a button of the permission prompt or the\n"
       "progress overlay, an action of the top alert or sheet, a bar\n"
       "button, a tab, a button, a segment of a segmented control (its\n"
       "selector moves over 0.3 s) or a table row. The permission prompt\n"
       "is answered as --photo-prompt says after the step that brings it\n"
       "up, unless the next step is answer-prompt or a tap on one of its\n"
       "buttons",
       true, anyText, &Runner::tap},
      {"flip", "flip TITLE",
       "flip the switch beside the text TITLE: the visible switch level\n"
       "with it (their frames overlap vertically) that is nearest to it",
       true, anyText, &Runner::flip},
      {"long-press", "long-press video [SECONDS]",
       "press on the video of the post on screen (default 1 second)", true, longPress,
       &Runner::longPressVideo},
      {"present", "present CLASS",
       "make a view controller of the runtime class CLASS (alloc, init) and\n"
       "present it full screen, animated, from the topmost controller",
       true, oneWord, &Runner::present},
      {"dismiss", "dismiss", "dismiss the topmost presented controller", true, noArgument,
       &Runner::dismiss},
      {"send", "send SELECTOR",
       "send the topmost controller a message without arguments, such as\n"
       "send setupSwitchesAndTopLabels",
       true, selectorWithoutArguments, &Runner::send},
      {"media", "media POST ok|404|drop|slow|name NAME",
       "how the app's media server answers for post POST's video from now\n"
       "on: the video (ok), an HTTP 404, a connection dropped mid-body, a\n"
       "slow body (time to cancel), or the video under another suggested\n"
       "file name",
       true, mediaAnswer, &Runner::media},
      {"open", "open edit-profile", "open the Profile tab and its Edit Profile page", true,
       pageToOpen, &Runner::open},
      {"back", "back", "go back in the current navigation stack", true, noArgument, &Runner::back},
      {"answer-prompt", "answer-prompt allow|deny", "answer the system's photo permission prompt",
       true, promptAnswer, &Runner::answerPrompt},
      {"set", "set KEY on|off", "store a tweak setting, KEY one of:\n" + keyList(), false,
       settingToStore, &Runner::set},
      {"appearance", "appearance light|dark",
       "switch the device's appearance at once, as from Control Centre\n"
       "(stored on the device); views already on screen draw their\n"
       "colours for it (light only before iOS 13)",
       false, appearanceName, &Runner::appearance},
      {"wait", "wait SECONDS", "let time pass", true, seconds, &Runner::wait},
      {"wait-for", "wait-for TEXT [SECONDS]",
       "wait until TEXT is on screen (default up to 10 seconds; a last\n"
       "word written as a number is the limit)",
       true, textAndLimit, &Runner::waitFor},
      {"print", "print screen|layout|settings|feed|photos",
       "what is on screen; the same with each view's frame in window\n"
       "coordinates, scroll views' content size and offset, background\n"
       "colours, the text colours and fonts of labels and buttons, image\n"
       "views' images, switches' on tints and the selected segment's\n"
       "gradient and title looks; the tweak's settings; the feed; the\n"
       "photo library",
       true, whatToPrint, &Runner::print},
      {"expect", "expect TEXT",
       "fail unless TEXT is on screen: in a text the user can read (a\n"
       "label, a title, an alert's message, a row ...), as whole words",
       true, anyText, &Runner::expect},
      {"expect-not", "expect-not TEXT", "fail if TEXT is on screen (as expect reads it)", true,
       anyText, &Runner::expectNot},
      {"expect-setting", "expect-setting KEY on|off",
       "fail unless the stored setting holds that value", false, settingToCheck,
       &Runner::expectSetting},
  };
  return kinds;
}

}  // namespace

const std::vector<std::string>& tweakSettingKeys() {
  static const std::vector<std::string> keys = {
      "saveVideos",      "autoLikeValue",          "autoDislikeValue", "autoFollowValue",
      "isFirstTimeUser", "incognitoModeActivated", "enableSmartGrid",  "disableMessageMark"};
  return keys;
}

std::string Step::written() const {
  return argument.empty() ? kind->verb : std::string(kind->verb) + " " + argument;
}

std::vector<Step> parseScenario(std::istream& in) {
  std::vector<Step> steps;
  std::string problems;
  int number = 0;
  for (std::string raw; std::getline(in, raw);) {
    ++number;
    const std::string line = trim(raw);
    if (line.empty() || line[0] == '#') continue;
    const auto [verb, argument] = splitFirst(line);
    Step step;
    step.line = number;
    step.argument = argument;
    for (const StepKind& kind : stepKinds())
      if (verb == kind.verb) step.kind = &kind;
    try {
      if (!step.kind) throw std::invalid_argument("unknown step \"" + verb + "\" (see --help)");
      step.kind->read(step);
      steps.push_back(std::move(step));
    } catch (const std::invalid_argument& error) {
      problems +=
          (problems.empty() ? "" : "\n") + ("line " + std::to_string(number) + ": ") + error.what();
    }
  }
  if (!problems.empty()) throw std::invalid_argument(problems);
  return steps;
}

std::string stepHelp() {
  constexpr size_t kColumn = 29;  // where the help texts start
  std::ostringstream out;
  for (const StepKind& kind : stepKinds()) {
    std::string form = std::string("  ") + kind.form;
    out << form;
    if (form.size() + 1 > kColumn)
      out << "\n" << std::string(kColumn, ' ');
    else
      out << std::string(kColumn - form.size(), ' ');
    for (const char c : kind.help) {
      out << c;
      if (c == '\n') out << std::string(kColumn, ' ');
    }
    out << "\n";
  }
  return out.str();
}

}  // namespace bytesim
