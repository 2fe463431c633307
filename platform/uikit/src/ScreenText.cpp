/*
 * Quotes text for display, escaping quotes, backslashes and newlines: a"b becomes "a\"b".
 */
#include "uikit/ScreenText.h"

namespace uikit {

std::string quotedForScreen(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

}  // namespace uikit
