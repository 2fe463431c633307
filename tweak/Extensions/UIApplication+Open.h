#pragma once
// Asking the shared application about URLs and opening them: by message, as the app's own code
// does, so that the app's overrides and other hooks of canOpenURL:, openURL: and
// openURL:options:completionHandler: see every request. Main thread.

class NSURL;

namespace vextor {

// `canOpenURL:`: whether an installed app handles the URL. NO for null.
bool canOpenURL(NSURL* url);

// The one-argument `openURL:`, on every system; its answer is not read. Null opens nothing.
void openURL(NSURL* url);

// `openURL:options:completionHandler:` with empty options and no completion from iOS 10.0 on,
// `openURL:` before. Null opens nothing.
void openURLForSystemVersion(NSURL* url);

}  // namespace vextor
