#include "Options.h"

#include <optional>
#include <sstream>
#include <stdexcept>

#include "Scenario.h"

namespace bytesim {

namespace {

std::vector<std::string> splitList(const std::string& text) {
  std::vector<std::string> items;
  std::stringstream in(text);
  for (std::string item; std::getline(in, item, ',');)
    if (!item.empty()) items.push_back(item);
  return items;
}

// A whole number of at most `digits` digits; nullopt for anything else.
std::optional<int> smallNumber(const std::string& text, size_t digits) {
  if (text.empty() || text.size() > digits) return std::nullopt;
  for (char c : text)
    if (c < '0' || c > '9') return std::nullopt;
  return std::stoi(text);
}

// MAJOR.MINOR from 1.0 to 99.99, the versions a device can report.
void checkVersion(const std::string& version) {
  const auto dot = version.find('.');
  const auto major = smallNumber(version.substr(0, dot), 2);
  const auto minor =
      dot == std::string::npos ? std::nullopt : smallNumber(version.substr(dot + 1), 2);
  if (!major || !minor || *major < 1)
    throw std::invalid_argument(
        "--system-version wants MAJOR.MINOR from 1.0 to 99.99, such as 9.3 or 14.0, not \"" +
        version + "\"");
}

// WIDTHxHEIGHT in points, each from 100 to 4000.
std::pair<double, double> parseScreen(const std::string& text) {
  const auto fail = [&]() -> std::pair<double, double> {
    throw std::invalid_argument(
        "--screen wants WIDTHxHEIGHT in points, each from 100 to 4000, such as 375x667, not \"" +
        text + "\"");
  };
  const auto x = text.find('x');
  if (x == std::string::npos) return fail();
  const auto width = smallNumber(text.substr(0, x), 4);
  const auto height = smallNumber(text.substr(x + 1), 4);
  if (!width || !height) return fail();
  for (int side : {*width, *height})
    if (side < 100 || side > 4000) return fail();
  return {*width, *height};
}

}  // namespace

std::string usage() {
  return std::string(R"(usage: byte-sim [options] demo
       byte-sim [options] run SCRIPT      (SCRIPT "-" reads standard input)
       byte-sim --help

Starts a simulated device, launches the byte app, loads the Vextor tweak into it as the device's
loader inserts a library, and plays a scenario of user actions, printing what the user sees and
what the app does.

options:
  --device DIR               keep the device in DIR (created when missing); default: a fresh one,
                             removed when the run ends (also on Ctrl-C or SIGTERM)
  --system-version X.Y       the system version, from 1.0 to 99.99, such as 9.3 or 14.0
  --appearance light|dark
  --photo-permission notDetermined|restricted|denied|authorized
  --photo-prompt allow|deny  what the user answers when asked for the photo permission
  --url-schemes a,b,c        URL schemes installed apps handle (what canOpenURL: answers), such
                             as tweetbot,twitter,instagram,https; "" for none
  --screen WxH               the phone's screen in points, such as 375x667 (each 100 to 4000)
  --no-tweak                 run the app alone
  --tweak PATH               the tweak library to load (default: the one built beside byte-sim)
  --help                     this text

Device options are stored on the device, so they hold for later runs with the same --device.

scenario steps, one per line ("#" starts a comment; blank lines are skipped):
)") + stepHelp() +
         R"(
What the user sees is what is inside the visible area: rows and views a table or scroll view has
scrolled out of its frame, or that lie beyond the screen, are not on screen for expect, tap, flip
and print screen until scroll-to brings them in. A presented page that fills the screen hides what
is beneath it; an alert or sheet leaves it on screen (listed, dimmed) but out of reach: a tap or
flip there is refused as covered. expect, expect-not and wait-for look in the texts the user can
read, for TEXT as whole words (not class names or the words of print screen); tap, flip and
scroll-to match a title or label whole. Log lines are printed once, as [log] lines.

The exit status is 0 when every expectation held (an empty scenario included), 1 when a step
failed, 2 for bad input: an unknown option or step, a malformed or out-of-range value (seconds
must be from 0 to 3600, counts whole numbers), or a scenario that cannot be read. Bad input is
reported before anything runs, with its line number and what was expected.
)";
}

Options parseOptions(int argc, char** argv) {
  Options options;
  std::vector<std::string> args(argv + 1, argv + argc);
  auto value = [&](size_t& i) -> const std::string& {
    if (i + 1 >= args.size()) throw std::invalid_argument(args[i] + " needs a value");
    return args[++i];
  };
  std::vector<std::string> positional;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      options.command = Options::Command::help;
      return options;
    } else if (a == "--device") {
      options.deviceFolder = value(i);
    } else if (a == "--system-version") {
      options.systemVersion = value(i);
      checkVersion(*options.systemVersion);
    } else if (a == "--appearance") {
      options.appearance = device::parseAppearance(value(i));
    } else if (a == "--photo-permission") {
      options.photoPermission = device::parsePhotoAuthorization(value(i));
    } else if (a == "--photo-prompt") {
      options.photoPrompt = device::parsePromptAnswer(value(i));
    } else if (a == "--url-schemes") {
      options.urlSchemes = splitList(value(i));
    } else if (a == "--screen") {
      options.screenSize = parseScreen(value(i));
    } else if (a == "--no-tweak") {
      options.loadTweak = false;
    } else if (a == "--tweak") {
      options.tweakPath = value(i);
    } else if (a.size() > 1 && a[0] == '-' && a != "-") {
      throw std::invalid_argument("unknown option " + a + " (see --help)");
    } else {
      positional.push_back(a);
    }
  }
  if (positional.empty())
    throw std::invalid_argument("say what to run: demo, or run SCRIPT (see --help)");
  if (positional[0] == "demo" && positional.size() == 1) {
    options.command = Options::Command::demo;
  } else if (positional[0] == "run" && positional.size() == 2) {
    options.command = Options::Command::run;
    options.scriptPath = positional[1];
  } else {
    throw std::invalid_argument("unexpected arguments; use demo, or run SCRIPT (see --help)");
  }
  return options;
}

}  // namespace bytesim
