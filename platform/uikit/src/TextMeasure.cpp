#include "uikit/TextMeasure.h"

#include <algorithm>
#include <vector>

#include "foundation/UTF8.h"

namespace uikit {

namespace {

struct Range {
  char32_t first, last;
};

constexpr Range kZeroWidth[] = {
    {0x0300, 0x036F}, {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF},   {0x200C, 0x200D},   {0x20D0, 0x20FF},
    {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F}, {0x1F3FB, 0x1F3FF}, {0xE0020, 0xE007F}, {0xE0100, 0xE01EF},
};
constexpr Range
    kWide[] =
        {
            {0x1100, 0x115F},   {0x2300, 0x23FF}, {0x2600, 0x27BF}, {0x2B00, 0x2BFF},
            {0x2E80, 0xA4CF},   {0xAC00, 0xD7A3}, {0xF900, 0xFAFF}, {0xFF00, 0xFF60},
            {0x1F000, 0xDFFFF},  // the emoji planes, below the tags and selectors of plane 14
};

template <size_t N>
bool within(const Range (&ranges)[N], char32_t c) {
  return std::any_of(std::begin(ranges), std::end(ranges),
                     [c](const Range& r) { return c >= r.first && c <= r.last; });
}

// Widths compare with room for rounding, so that text that fits exactly stays on one line.
constexpr CGFloat kSlack = 1e-9;

// One character of a paragraph: its advance, and whether it is a space (a place to break).
struct Glyph {
  CGFloat advance;
  bool isSpace;
};

// The lines one paragraph (text without "\n") takes, appending each line's width to `widths`.
void layOutParagraph(const std::vector<Glyph>& glyphs, CGFloat wrapWidth,
                     std::vector<CGFloat>& widths) {
  if (wrapWidth <= 0) {
    CGFloat width = 0;
    for (const Glyph& g : glyphs) width += g.advance;
    widths.push_back(width);
    return;
  }
  size_t start = 0;
  while (true) {
    // Take glyphs while they fit, remembering the last space; break there, or inside the word
    // if it had none, and go on after the space.
    CGFloat width = 0;
    size_t end = start;
    size_t lastSpace = glyphs.size();
    CGFloat widthAtSpace = 0;
    while (end < glyphs.size() &&
           (end == start || width + glyphs[end].advance <= wrapWidth + kSlack)) {
      if (glyphs[end].isSpace) {
        lastSpace = end;
        widthAtSpace = width;
      }
      width += glyphs[end].advance;
      ++end;
    }
    if (end == glyphs.size()) {
      widths.push_back(width);
      return;
    }
    if (glyphs[end].isSpace) {  // the break falls on a space: drop it
      widths.push_back(width);
      start = end + 1;
    } else if (lastSpace != glyphs.size()) {
      widths.push_back(widthAtSpace);
      start = lastSpace + 1;
    } else {
      widths.push_back(width);
      start = end;
    }
  }
}

}  // namespace

CGFloat characterAdvance(char32_t codePoint, CGFloat pointSize) {
  if (within(kZeroWidth, codePoint)) return 0;
  return (within(kWide, codePoint) ? kTextWideAdvance : kTextNarrowAdvance) * pointSize;
}

CGSize measureText(std::string_view text, CGFloat pointSize, CGFloat wrapWidth,
                   long long maxLines) {
  if (text.empty()) return {};
  std::vector<CGFloat> widths;
  std::vector<Glyph> paragraph;
  for (size_t at = 0; at <= text.size();) {
    if (at == text.size() || text[at] == '\n') {
      layOutParagraph(paragraph, wrapWidth, widths);
      paragraph.clear();
      ++at;
      continue;
    }
    char32_t codePoint = 0xFFFD;
    const size_t length = foundation::utf8SequenceLength(text, at, &codePoint);
    paragraph.push_back({characterAdvance(codePoint, pointSize), codePoint == ' '});
    at += length ? length : 1;
  }
  if (maxLines > 0 && widths.size() > static_cast<size_t>(maxLines))
    widths.resize(static_cast<size_t>(maxLines));
  return {*std::max_element(widths.begin(), widths.end()),
          static_cast<CGFloat>(widths.size()) * kTextLineHeight * pointSize};
}

}  // namespace uikit
