#pragma once
// Plays a scenario against the launched app as a user would, through the simulated user's hands
// and eyes, printing the transcript. Main thread only.

#include <vector>

#include "Options.h"
#include "Scenario.h"
#include "Transcript.h"

namespace bytesim {

class Runner {
 public:
  Runner(const Options& options, Transcript& transcript);
  // Plays every step; answers the exit status: 0 when every expectation held, 1 otherwise.
  int run(const std::vector<Step>& steps);

 private:
  // Performs one step; false when it failed (an expectation, or an action that could not land).
  bool perform(const Step& step);
  void launch();
  // Lets the app finish what the step set going (posted work, transitions, other queues).
  void settle();

  bool tap(const std::string& title);
  bool flip(const std::string& title);
  bool longPressVideo(const std::string& argument);
  bool print(const std::string& what);
  bool set(const std::string& argument);
  bool expectSetting(const std::string& argument);

  const Options& options_;
  Transcript& transcript_;
  bool launched_ = false;
};

}  // namespace bytesim
