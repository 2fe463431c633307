#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "uikit/TextMeasure.h"

namespace {

// At 10 points a narrow character is 5.5 wide, a wide one 10, a line 12 tall.
constexpr CGFloat kSize = 10;
constexpr CGFloat kNarrow = 5.5;
constexpr CGFloat kWide = 10;
constexpr CGFloat kLine = 12;

struct MeasureCase {
  const char* name;
  std::string text;
  CGFloat wrapWidth;
  long long maxLines;
  CGFloat width;
  CGFloat height;
};

const std::vector<MeasureCase>& measureCases() {
  static const std::vector<MeasureCase> cases = {
      {"empty text has no size", "", 0, 0, 0, 0},
      {"one narrow character a letter", "abc", 0, 0, 3 * kNarrow, kLine},
      {"spaces count", "a b", 0, 0, 3 * kNarrow, kLine},
      {"an emoji is wide", "a\U0001F600", 0, 0, kNarrow + kWide, kLine},
      {"a symbol of the emoji block is wide", "\u2764", 0, 0, kWide, kLine},
      {"variation selectors take no width", "\u2764\uFE0F\u263A\uFE0E", 0, 0, 2 * kWide, kLine},
      {"joiners take no width", "\U0001F468\u200D\U0001F469\u200D\U0001F467", 0, 0, 3 * kWide,
       kLine},
      {"a skin tone takes no width", "\U0001F44D\U0001F3FD", 0, 0, kWide, kLine},
      {"a combining accent takes no width", "e\u0301", 0, 0, kNarrow, kLine},
      {"East Asian characters are wide", "\u65E5\u672C", 0, 0, 2 * kWide, kLine},
      {"a byte that is not UTF-8 is one narrow character", "a\xFF", 0, 0, 2 * kNarrow, kLine},
      {"a line feed always breaks", "ab\ncde", 0, 0, 3 * kNarrow, 2 * kLine},
      {"a line feed at the end starts an empty line", "ab\n", 0, 0, 2 * kNarrow, 2 * kLine},
      {"a line feed breaks when wrapping too", "ab\ncd", 100, 0, 2 * kNarrow, 2 * kLine},
      {"wraps at the last space that fits", "aa bb cc", 30, 0, 5 * kNarrow, 2 * kLine},
      {"text that fits exactly stays on its line", "aa bb", 5 * kNarrow, 0, 5 * kNarrow, kLine},
      {"a hair too narrow breaks", "aa bb", 5 * kNarrow - 0.1, 0, 2 * kNarrow, 2 * kLine},
      {"a word wider than the line breaks inside", "abcdefgh", 20, 0, 3 * kNarrow, 3 * kLine},
      {"wide characters wrap by their width", "\U0001F600\U0001F600\U0001F600", 25, 0, 2 * kWide,
       2 * kLine},
      {"no wrapping without a width", "aa bb cc", 0, 0, 8 * kNarrow, kLine},
      {"only the first lines count", "aa\nbbb\nc", 0, 2, 3 * kNarrow, 2 * kLine},
      {"only the first wrapped lines count", "aa bb cc dd", 12, 3, 2 * kNarrow, 3 * kLine},
  };
  return cases;
}

class MeasureTable : public testing::TestWithParam<MeasureCase> {};

TEST_P(MeasureTable, GivesTheSize) {
  const MeasureCase& c = GetParam();
  const CGSize size = uikit::measureText(c.text, kSize, c.wrapWidth, c.maxLines);
  EXPECT_NEAR(size.width, c.width, 1e-9);
  EXPECT_NEAR(size.height, c.height, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(TextMeasure, MeasureTable, testing::ValuesIn(measureCases()),
                         testing_support::NameFromSentence());

TEST(TextMeasure, ScalesWithThePointSize) {
  EXPECT_NEAR(uikit::measureText("ab", 20).width, 2 * uikit::measureText("ab", 10).width, 1e-9);
  EXPECT_NEAR(uikit::measureText("ab", 20).height, 24, 1e-9);
}

TEST(TextMeasure, NoWrappedLineIsWiderThanTheWidth) {
  const std::string text =
      "The quick brown fox jumps over the lazy dog \U0001F98A, twice\nand "
      "then onceagainwithoutanyspaceatall.";
  for (CGFloat width = 10; width <= 300; width += 7.25) {
    SCOPED_TRACE(width);
    const CGSize size = uikit::measureText(text, kSize, width);
    EXPECT_LE(size.width, width + 1e-9);
    EXPECT_GE(size.height, 2 * kLine) << "the line feed still breaks";
  }
}

}  // namespace
