#pragma once
// A scenario: user actions and checks, one per line, read and checked whole before anything runs.
//
// Every kind of step is one entry of one table (Scenario.cpp): its word, how it is written, its
// line of --help, how its argument is read and checked, and the runner's operation that plays it.
// Parsing, the help text and the runner's dispatch all come from that table.

#include <istream>
#include <string>
#include <vector>

namespace bytesim {

class Runner;
struct StepKind;

struct Step {
  int line = 0;                    // 1-based line in the script
  const StepKind* kind = nullptr;  // never null once parsed
  std::string argument;            // the rest of the line, trimmed
  // What the argument says, as its kind reads it:
  std::string text;     // TEXT, TITLE, CLASS, SELECTOR, KEY, or the word of print/open/answer
  double seconds = 0;   // wait, long-press, wait-for's limit
  long long count = 0;  // scroll's rows, media's post
  bool on = false;      // set, expect-setting
  std::string answer;   // media: ok, 404, drop, slow or name (then `text` is the name)

  // The line as written, for the transcript: "tap Save Media".
  std::string written() const;
};

struct StepKind {
  const char* verb;  // "tap"
  const char* form;  // "tap TITLE", for --help
  std::string help;  // what it does, for --help ("\n" continues on the next help line)
  // Whether the app must be running: the runner launches it first when it is not.
  bool needsApp;
  // Reads step.argument into the step's fields; throws std::invalid_argument saying what was
  // expected.
  void (*read)(Step& step);
  // Plays the step; false when it failed.
  bool (Runner::*play)(const Step& step);
};

// Reads every step, skipping blank lines and comments. Throws std::invalid_argument listing each
// bad line ("line 3: wait wants SECONDS from 0 to 3600, not \"-1\"") when any line is bad: an
// unknown step, a missing or extra argument, a malformed or out-of-range value.
std::vector<Step> parseScenario(std::istream& in);

// The steps' part of --help: one entry per kind, in the table's order.
std::string stepHelp();

// The tweak's settings that set may store and print settings lists, in order.
const std::vector<std::string>& tweakSettingKeys();

// The greatest number of seconds a wait or a press may take.
inline constexpr double kLongestWait = 3600;

}  // namespace bytesim
