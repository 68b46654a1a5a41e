#pragma once
// Well-formed UTF-8, and text that is not read as Latin-1. Every reader of
// a theory that shows it as characters (the window, the report, a drawing)
// reads it word by word this way, so that they all read the same names.

#include <cstddef>
#include <string>
#include <string_view>

namespace velmora {

// The length of the UTF-8 sequence that starts at `text[at]`, or 0 when it
// is not a well-formed one (no overlong forms, no surrogates, nothing above
// U+10FFFF).
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at);

// Whether all of `text` is well-formed UTF-8.
bool IsUtf8(std::string_view text);

// Every byte of `text` as the Latin-1 character of its code, in UTF-8.
std::string Latin1AsUtf8(std::string_view text);

// A line as UTF-8, word by word: each word (the bytes between blanks and
// commas, which separate the words of the notation) itself when it is
// well-formed, else read as Latin-1, so that every byte keeps a character
// and a valid name reads the same wherever it stands, beside whatever
// stray byte. The separators stay as they are.
std::string WordsAsUtf8(std::string_view line);

} // namespace velmora
