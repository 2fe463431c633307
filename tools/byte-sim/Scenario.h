#pragma once
// A scenario: user actions and checks, one per line.

#include <istream>
#include <string>
#include <vector>

namespace bytesim {

struct Step {
  int line;              // 1-based line in the script
  std::string verb;      // "tap", "expect", "print", ...
  std::string argument;  // the rest of the line, trimmed
  std::string text() const { return argument.empty() ? verb : verb + " " + argument; }
};

// Reads steps, skipping blank lines and comments; throws std::invalid_argument naming the line for
// an unknown step or a missing argument.
std::vector<Step> parseScenario(std::istream& in);

}  // namespace bytesim
