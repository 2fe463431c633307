#pragma once
// What the app did, in words ("liked post 2 by @mila"), for tests and byte-sim's transcript.
//
// Threading: main thread only.

#include <functional>
#include <string>
#include <vector>

namespace host {

void recordEvent(std::string event);
const std::vector<std::string>& events();
void clearEvents();
// Called with each event as it is recorded (byte-sim prints them as they happen).
void setEventObserver(std::function<void(const std::string&)> observer);

}  // namespace host
