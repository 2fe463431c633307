#pragma once
// Plays a scenario against the launched app as a user would, through the simulated user's hands
// and eyes (platform/user), printing the transcript. Each kind of step is played by the operation
// that the scenario's table of steps names. Main thread only.

#include <vector>

#include "Options.h"
#include "Scenario.h"
#include "Transcript.h"
#include "photos/PermissionPrompt.h"
#include "user/Touch.h"

namespace bytesim {

class Runner {
 public:
  Runner(const Options& options, Transcript& transcript);
  // Plays every step; answers the exit status: 0 when every step held, 1 otherwise.
  int run(const std::vector<Step>& steps);

  // The steps, each answering false when it failed (an expectation, or an action that could not
  // land); the table of steps in Scenario.cpp names them.
  bool launchStep(const Step& step);
  bool scroll(const Step& step);
  bool scrollTo(const Step& step);
  bool tap(const Step& step);
  bool flip(const Step& step);
  bool longPressVideo(const Step& step);
  bool present(const Step& step);
  bool dismiss(const Step& step);
  bool send(const Step& step);
  bool media(const Step& step);
  bool open(const Step& step);
  bool back(const Step& step);
  bool answerPrompt(const Step& step);
  bool set(const Step& step);
  bool appearance(const Step& step);
  bool wait(const Step& step);
  bool waitFor(const Step& step);
  bool print(const Step& step);
  bool expect(const Step& step);
  bool expectNot(const Step& step);
  bool expectSetting(const Step& step);

 private:
  void launch();
  // Lets the app finish what the step set going (posted work, transitions, other queues).
  void settle();
  // Prints the failure of a touch that did not land; answers whether it landed.
  bool landed(const user::TouchResult& result);
  bool tapTitled(const std::string& title);
  // Whether `step` answers the permission prompt on screen itself: answer-prompt, or a tap on one
  // of the prompt's buttons.
  static bool answersPrompt(const Step& step, const photos::PermissionPrompt& prompt);

  const Options& options_;
  Transcript& transcript_;
  bool launched_ = false;
};

}  // namespace bytesim
