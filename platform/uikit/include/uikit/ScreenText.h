#pragma once
// How screen prints (the simulated user's screen text, the components' one-line descriptions)
// quote a text: in double quotes, with ", \ and line feeds escaped, so one text stays one line.

#include <string>

namespace uikit {

std::string quotedForScreen(const std::string& text);

}  // namespace uikit
