#pragma once
// Well-formed UTF-8, and text that is not read as Latin-1. Every reader of
// a theory that shows it as characters (the window, the report, a drawing)
// reads it line by line this way, so that they all read the same names.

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

// A line as UTF-8: itself when it is well-formed, else read as Latin-1, so
// that every byte keeps a character and one stray byte changes no other
// line.
std::string LineAsUtf8(std::string_view line);

} // namespace velmora
