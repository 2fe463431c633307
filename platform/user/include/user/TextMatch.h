#pragma once
// How the simulated user reads a text against what a view shows. A text may be written as shown or
// as screen prints write it (a line feed as \n, see uikit/ScreenText.h), so that a scenario line
// can name a text of several lines: "Vextor v1.1\nFor Byte".
//
//   readsWhole("Save Media", "Save Media")              // true: what taps and flips look for
//   showsWithin("Disable marking messages as seen", "marking messages")  // true
//   showsWithin("Liked", "Like")                        // false: "Like" ends inside a word
//
// Letters and digits are ASCII ones; any other character (blanks, punctuation, emoji) bounds a
// word.

#include <string>

namespace user {

// Whether `shown` is `text`, whole.
bool readsWhole(const std::string& shown, const std::string& text);

// Whether `text` appears in `shown` at word boundaries: the characters just before and just after
// it, where there are any, are neither letters nor digits. An empty text appears nowhere.
bool showsWithin(const std::string& shown, const std::string& text);

}  // namespace user
