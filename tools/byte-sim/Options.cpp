#include "Options.h"

#include <cstdio>
#include <sstream>
#include <stdexcept>

namespace bytesim {

namespace {

std::vector<std::string> splitList(const std::string& text) {
  std::vector<std::string> items;
  std::stringstream in(text);
  for (std::string item; std::getline(in, item, ',');)
    if (!item.empty()) items.push_back(item);
  return items;
}

void checkVersion(const std::string& version) {
  int major = 0, minor = 0;
  char rest = 0;
  if (std::sscanf(version.c_str(), "%d.%d%c", &major, &minor, &rest) != 2 || major < 1)
    throw std::invalid_argument("--system-version wants MAJOR.MINOR, such as 9.3 or 14.0, not \"" +
                                version + "\"");
}

}  // namespace

const char* usage() {
  return R"(usage: byte-sim [options] demo
       byte-sim [options] run SCRIPT      (SCRIPT "-" reads standard input)
       byte-sim --help

Starts a simulated device, launches the byte app, loads the Vextor tweak into it as the device's
loader inserts a library, and plays a scenario of user actions, printing what the user sees and
what the app does.

options:
  --device DIR               keep the device in DIR (created when missing); default: a fresh one
  --system-version X.Y       the system version, such as 9.3 or 14.0
  --appearance light|dark
  --photo-permission notDetermined|restricted|denied|authorized
  --photo-prompt allow|deny  what the user answers when asked for the photo permission
  --url-schemes a,b,c        URL schemes installed apps handle (what canOpenURL: answers)
  --no-tweak                 run the app alone
  --tweak PATH               the tweak library to load (default: the one built beside byte-sim)
  --help                     this text

Device options are stored on the device, so they hold for later runs with the same --device.

scenario steps, one per line ("#" starts a comment):
  launch                     start the app (done before the first step that needs it if not
                             given; set and expect-setting may come before it)
  scroll N                   scroll the feed by N posts (negative: back up)
  tap TITLE                  tap an alert or sheet action, a bar button, a tab, a button or a
                             table row by title
  flip TITLE                 flip the switch of the row titled TITLE
  long-press video [SECONDS] press on the video of the post on screen (default 1 second)
  open edit-profile          open the Profile tab and its Edit Profile page
  back                       go back in the current navigation stack
  answer-prompt allow|deny   answer the system's photo permission prompt
  set KEY on|off             store a tweak setting (saveVideos, autoLikeValue, autoDislikeValue,
                             autoFollowValue, isFirstTimeUser)
  wait SECONDS               let time pass
  wait-for TEXT [SECONDS]    wait until TEXT is on screen (default up to 10 seconds)
  print screen|settings|feed|photos
  expect TEXT                fail unless TEXT is on screen
  expect-not TEXT            fail if TEXT is on screen
  expect-setting KEY on|off  fail unless the stored setting holds that value

The exit status is 0 when every expectation held, 1 when one failed, 2 for bad input.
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
