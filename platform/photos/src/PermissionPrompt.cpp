#include "photos/PermissionPrompt.h"

#include <mutex>
#include <vector>

#include "PhotosInternals.h"
#include "device/Device.h"

namespace photos {

namespace {

// The prompt's texts, as the platform shows them for this app.
const PermissionPrompt kPrompt = {
    "\u201c"
    "byte"
    "\u201d Would Like to Access Your Photos",
    "Don\u2019t Allow",
    "OK",
};

struct PromptState {
  std::mutex lock;  // guards everything below, and the device's permission while deciding it
  bool shown = false;
  std::vector<Closure<void(PHAuthorizationStatus)>> waiting;
};

PromptState& state() {
  static PromptState* prompt = new PromptState;  // queued handlers may outlive main()
  return *prompt;
}

PHAuthorizationStatus toStatus(device::PhotoAuthorization value) {
  return static_cast<PHAuthorizationStatus>(static_cast<int>(value));
}

}  // namespace

std::optional<PermissionPrompt> pendingPermissionPrompt() {
  PromptState& prompt = state();
  std::lock_guard guard(prompt.lock);
  if (!prompt.shown) return std::nullopt;
  return kPrompt;
}

bool answerPermissionPrompt(bool allow) {
  PromptState& prompt = state();
  std::vector<Closure<void(PHAuthorizationStatus)>> waiting;
  const device::PhotoAuthorization answer =
      allow ? device::PhotoAuthorization::authorized : device::PhotoAuthorization::denied;
  {
    std::lock_guard guard(prompt.lock);
    if (!prompt.shown) return false;
    prompt.shown = false;
    waiting.swap(prompt.waiting);
    device::Device::current().update(
        [&](device::Settings& settings) { settings.photoAuthorization = answer; });
  }
  for (auto& then : waiting)
    dispatch_async(detail::libraryQueue(),
                   [then = std::move(then), answer] { then(toStatus(answer)); });
  return true;
}

bool answerPermissionPromptAsDeviceSays() {
  return answerPermissionPrompt(device::Device::current().settings().photoPromptAnswer ==
                                device::PromptAnswer::allow);
}

void detail::whenAuthorizationDecided(Closure<void(PHAuthorizationStatus)> then) {
  PromptState& prompt = state();
  std::unique_lock guard(prompt.lock);
  const device::PhotoAuthorization status = device::Device::current().settings().photoAuthorization;
  if (status == device::PhotoAuthorization::notDetermined) {
    prompt.shown = true;
    prompt.waiting.push_back(std::move(then));
    return;
  }
  guard.unlock();
  dispatch_async(libraryQueue(), [then = std::move(then), status] { then(toStatus(status)); });
}

}  // namespace photos
