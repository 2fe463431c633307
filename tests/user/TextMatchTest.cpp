#include "user/TextMatch.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct Case {
  const char* shown;
  const char* text;
  bool within;  // showsWithin
  bool whole;   // readsWhole
};

// "\"Like\" in \"Liked\"", for test names and failures.
void PrintTo(const Case& c, std::ostream* out) {
  *out << '"' << c.text << "\" in \"" << c.shown << '"';
}

class TextMatch : public testing::TestWithParam<Case> {};

TEST_P(TextMatch, ReadsWordsAtTheirBoundaries) {
  const Case& c = GetParam();
  EXPECT_EQ(user::showsWithin(c.shown, c.text), c.within) << c.shown << " / " << c.text;
  EXPECT_EQ(user::readsWhole(c.shown, c.text), c.whole) << c.shown << " / " << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TextMatch,
    testing::Values(Case{"Liked", "Like", false, false}, Case{"Liked", "Liked", true, true},
                    Case{"original sound", "ound", false, false},
                    Case{"original sound", "original sound", true, true},
                    Case{"\u2714\uFE0E Disable marking messages as seen \n\u2714\uFE0E No feed ads",
                         "Disable marking messages as seen", true, false},
                    Case{"Long-Press a video", "Press a", true, false},
                    Case{"Long-Press a video", "ong-Press", false, false},
                    Case{"Activated Incognito mode \U0001F47B", "Activated Incognito mode", true,
                         false},
                    Case{"Vextor v1.1\nFor Byte", "Vextor v1.1\\nFor Byte", true, true},
                    Case{"Vextor v1.1\nFor Byte", "1\\nFor", true, false},
                    Case{"v1.1", "1.1", false, false}, Case{"Save", "", false, false},
                    Case{"Like Like", "Like", true, false},
                    Case{"Liked Like", "Like", true, false}));

}  // namespace
