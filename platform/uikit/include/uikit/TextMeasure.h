#pragma once
// How much room text takes on the simulated device: one rule, the same on every machine, in
// place of real glyph metrics. Labels and buttons size themselves with it.
//
// Text is counted by Unicode code point (a byte that is not UTF-8 counts as one narrow
// character). Each takes an advance of a fixed fraction of the point size:
//   - none: combining marks (U+0300–U+036F, U+1AB0–U+1AFF, U+1DC0–U+1DFF, U+20D0–U+20FF,
//     U+FE20–U+FE2F), variation selectors (U+FE00–U+FE0F, U+E0100–U+E01EF), the zero-width
//     joiner and non-joiner (U+200D, U+200C), emoji skin-tone modifiers (U+1F3FB–U+1F3FF) and
//     tags (U+E0020–U+E007F), which change the character before them;
//   - wide, kTextWideAdvance: emoji and other pictographs (U+1F000 and above, U+2300–U+23FF,
//     U+2600–U+27BF, U+2B00–U+2BFF) and East Asian wide characters (U+1100–U+115F,
//     U+2E80–U+A4CF, U+AC00–U+D7A3, U+F900–U+FAFF, U+FF00–U+FF60);
//   - narrow, kTextNarrowAdvance: everything else, the space included.
// A line is kTextLineHeight × the point size tall.
//
// Threading: any thread.

#include <string_view>

#include "uikit/Geometry.h"

namespace uikit {

inline constexpr CGFloat kTextNarrowAdvance = 0.55;
inline constexpr CGFloat kTextWideAdvance = 1.0;
inline constexpr CGFloat kTextLineHeight = 1.2;

// The advance of `codePoint` in a font of `pointSize` points, by the rule above.
CGFloat characterAdvance(char32_t codePoint, CGFloat pointSize);

// The size of `text` (UTF-8) set in a font of `pointSize` points: as wide as its widest line, as
// tall as its lines. Every "\n" starts a line. With `wrapWidth` above 0 a line also breaks at the
// last space that keeps it within that width (the space is dropped), and a word wider than that on
// its own breaks after its last character that fits (at least one character a line). With
// `maxLines` above 0 only that many lines, the first ones, count. Empty text has size zero.
CGSize measureText(std::string_view text, CGFloat pointSize, CGFloat wrapWidth = 0,
                   long long maxLines = 0);

}  // namespace uikit
