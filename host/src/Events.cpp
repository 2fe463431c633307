/*
 * Keeps one list of event texts for the whole process and passes each new one to a single
 * observer.
 */
#include "host/Events.h"

namespace host {

namespace {
std::vector<std::string>& log() {
  static std::vector<std::string> events;
  return events;
}
std::function<void(const std::string&)>& observer() {
  static std::function<void(const std::string&)> current;
  return current;
}
}  // namespace

void recordEvent(std::string event) {
  log().push_back(std::move(event));
  if (observer()) observer()(log().back());
}

const std::vector<std::string>& events() {
  return log();
}
void clearEvents() {
  log().clear();
}
// Replaces the previous observer; an empty function turns notification off.
void setEventObserver(std::function<void(const std::string&)> o) {
  observer() = std::move(o);
}

}  // namespace host
