#pragma once
// Hooks on the platform's own methods that record each message as another tweak's hook would see
// it, then pass it on to the implementation they replaced. What the code under test does by a
// plain C++ call where it should send a message never reaches them.
//
// Hooks are process-wide and ctest runs every case in its own process: install in a test's set-up,
// before the code under test runs. Installing again installs nothing more and forgets what was
// seen before, so each case of a program run with several sees only its own. Main thread.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "objc/Ref.h"

class UIViewController;

namespace testing_support {

// --- URLs: -[UIApplication canOpenURL:], openURL: and openURL:options:completionHandler: -------

struct URLMessage {
  std::string selector;
  std::string url;  // the URL's absolute string; empty for nil
};
void spyOnURLMessages();
const std::vector<URLMessage>& urlMessages();
// The URLs asked about with canOpenURL:, in order.
std::vector<std::string> canOpenURLAsks();
// Whether each URL the application has opened came through one of the two opening messages, in
// the form it records (openedURLs), and nothing else did.
::testing::AssertionResult everyOpeningWasSent();

// --- Controllers: -[UIViewController viewDidLoad], presentViewController:animated:completion:,
// dismissViewControllerAnimated:completion: ------------------------------------------------------

void spyOnControllers();
// The runtime class name of each controller whose viewDidLoad reached UIViewController's, in order.
const std::vector<std::string>& controllersLoaded();

struct Presentation {
  WeakRef<UIViewController> presenter;
  WeakRef<UIViewController> presented;
};
const std::vector<Presentation>& presentations();
// Whether a presentViewController:animated:completion: message presented `controller`.
bool presentedByMessage(UIViewController* controller);
// The controllers that were sent dismissViewControllerAnimated:completion:, in order.
const std::vector<WeakRef<UIViewController>>& dismissals();

}  // namespace testing_support
