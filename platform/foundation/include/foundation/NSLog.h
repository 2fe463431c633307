#pragma once
// The system log. NSLog writes one line to standard error in the platform's shape
//   "2027-01-01 06:56:03.123 byte[1234:5678] message"
// and keeps the message (without that prefix) in a capture that tests and the loader read.
//
// Threading: every function here may be called from any thread at once.

#include <functional>
#include <string>
#include <vector>

// Formats the message as printf does and logs it. A trailing line feed in the message is not
// doubled.
void NSLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

namespace foundation {

// The messages logged so far in this process, oldest first (a copy).
std::vector<std::string> loggedMessages();
void clearLoggedMessages();
// Calls `observer` with each message from now on, on the thread that logs it, in place of writing
// the line to standard error (a reader such as a transcript prints it its own way, once); an empty
// function removes it, and lines go to standard error again. The observer may log itself.
void setLogObserver(std::function<void(const std::string&)> observer);

}  // namespace foundation
