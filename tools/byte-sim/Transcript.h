#pragma once
// What the user sees and what the app does, printed as it happens: the app's events, log lines,
// URLs opened, alerts and sheets coming and going, the progress overlay's states, the system's
// permission prompt.
//
// Main thread only.

#include <ostream>
#include <string>
#include <vector>

namespace bytesim {

class Transcript {
 public:
  explicit Transcript(std::ostream& out);

  // Starts listening to the app, the log and the screen (after every turn of the main loop).
  void attach();
  void step(const std::string& text);                           // "> tap Save Media"
  void note(const std::string& kind, const std::string& text);  // "  [kind] text"
  void failure(const std::string& text);
  std::ostream& out() { return out_; }

  // Looks for changes on screen and prints them (the main loop calls it after every turn).
  void checkScreen();

 private:
  std::ostream& out_;
  size_t urlsSeen_ = 0;
  std::vector<std::string> shown_;  // what was presented at the last check, bottom first
  bool promptShown_ = false;
  std::string overlay_;  // the progress overlay as last printed; empty when none shows
};

}  // namespace bytesim
