/*
 * Decides whether wanted text matches what a view shows, trying the raw string and then its
 * printed form. One entry point compares whole strings, the other looks for a run that no ASCII
 * letter or digit touches.
 */
#include "user/TextMatch.h"

#include "uikit/ScreenText.h"

namespace user {

namespace {

// The text as screen prints write it, without the surrounding quotes.
std::string printedForm(const std::string& shown) {
  const std::string quoted = uikit::quotedForScreen(shown);
  return quoted.substr(1, quoted.size() - 2);
}

bool isWordCharacter(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// A rejected hit moves the search on by one character: "art" in "start art" fails at 2 and matches
// at 6.
bool appearsBounded(const std::string& shown, const std::string& text) {
  for (size_t at = shown.find(text); at != std::string::npos; at = shown.find(text, at + 1)) {
    const size_t end = at + text.size();
    const bool startsWord = at == 0 || !isWordCharacter(shown[at - 1]);
    const bool endsWord = end == shown.size() || !isWordCharacter(shown[end]);
    if (startsWord && endsWord) return true;
  }
  return false;
}

}  // namespace

bool readsWhole(const std::string& shown, const std::string& text) {
  return shown == text || printedForm(shown) == text;
}

bool showsWithin(const std::string& shown, const std::string& text) {
  if (text.empty()) return false;
  return appearsBounded(shown, text) || appearsBounded(printedForm(shown), text);
}

}  // namespace user
