#pragma once
// Reading UTF-8 text one code point at a time.

#include <cstddef>
#include <string_view>

namespace foundation {

// The length of the well-formed UTF-8 sequence starting at `at` (which must be inside `text`),
// with its code point in `*codePoint`; or 0 when there is none (a stray continuation byte, an
// overlong form, a surrogate, beyond U+10FFFF, or cut short).
size_t utf8SequenceLength(std::string_view text, size_t at, char32_t* codePoint);

}  // namespace foundation
