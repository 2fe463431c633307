#pragma once
// Fonts of the settings screen are the app's bundled ones, looked up by name: where the device has
// no font of that name the label keeps its default font. Main thread only.

#include <string>

#include "uikit/Geometry.h"

class UILabel;

namespace vextor {

// Gives `label` the font `name` at `size` when the device has it; otherwise changes nothing.
void setFontIfFound(UILabel* label, const std::string& name, CGFloat size);

}  // namespace vextor
