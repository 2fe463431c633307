#pragma once
// byte-sim's command line.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "device/Device.h"

namespace bytesim {

struct Options {
  std::optional<std::string> deviceFolder;  // none: a fresh temporary device
  std::optional<std::string> systemVersion;
  std::optional<device::Appearance> appearance;
  std::optional<device::PhotoAuthorization> photoPermission;
  std::optional<device::PromptAnswer> photoPrompt;
  std::optional<std::vector<std::string>> urlSchemes;
  std::optional<std::pair<double, double>> screenSize;  // width, height in points
  bool loadTweak = true;
  std::optional<std::string> tweakPath;  // none: the library beside byte-sim
  enum class Command { demo, run, help } command = Command::help;
  std::string scriptPath;  // for run: a file, or "-" for standard input
};

// Parses argv; throws std::invalid_argument with a message for the user on bad input.
Options parseOptions(int argc, char** argv);
// The --help text: the options, then every scenario step (from the scenario's table of steps).
std::string usage();

}  // namespace bytesim
