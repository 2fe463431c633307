#pragma once
// The platform's prompt that asks the user for the photo permission, as the simulated user sees
// and answers it. At most one is pending at a time.
//
// Threading: any thread.

#include <optional>
#include <string>

namespace photos {

struct PermissionPrompt {
  std::string title;
  std::string denyButton;
  std::string allowButton;
};

// The prompt on screen; nothing while none is.
std::optional<PermissionPrompt> pendingPermissionPrompt();
// Answers the pending prompt: stores authorized or denied on the device, takes the prompt away and
// queues the waiting handlers. Answers whether there was a prompt to answer.
bool answerPermissionPrompt(bool allow);
// The same, with the answer the device's settings give (device::Settings::photoPromptAnswer).
bool answerPermissionPromptAsDeviceSays();

}  // namespace photos
