#include "Scenario.h"

#include <set>
#include <stdexcept>

namespace bytesim {

namespace {

std::string trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

const std::set<std::string> kWithoutArgument = {"launch", "back"};
const std::set<std::string> kWithArgument = {
    "scroll", "tap",      "flip",  "long-press", "open",       "answer-prompt", "set",
    "wait",   "wait-for", "print", "expect",     "expect-not", "expect-setting"};

}  // namespace

std::vector<Step> parseScenario(std::istream& in) {
  std::vector<Step> steps;
  int number = 0;
  for (std::string raw; std::getline(in, raw);) {
    ++number;
    std::string line = trim(raw);
    if (line.empty() || line[0] == '#') continue;
    const auto space = line.find_first_of(" \t");
    Step step{number, line.substr(0, space),
              space == std::string::npos ? "" : trim(line.substr(space))};
    const bool takesArgument = kWithArgument.count(step.verb) > 0;
    if (!takesArgument && !kWithoutArgument.count(step.verb))
      throw std::invalid_argument("line " + std::to_string(number) + ": unknown step \"" +
                                  step.verb + "\"");
    if (takesArgument && step.argument.empty())
      throw std::invalid_argument("line " + std::to_string(number) + ": \"" + step.verb +
                                  "\" needs an argument");
    if (!takesArgument && !step.argument.empty())
      throw std::invalid_argument("line " + std::to_string(number) + ": \"" + step.verb +
                                  "\" takes no argument");
    steps.push_back(std::move(step));
  }
  return steps;
}

}  // namespace bytesim
