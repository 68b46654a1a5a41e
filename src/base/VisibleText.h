#pragma once
// Text as a reader is to see it: every character that would show as
// nothing, move the cursor, end the line or break the file it stands in is
// written as a visible escape instead. The drawings and a report on a
// terminal show names so: a name is shown as typed, never as what its
// control characters would do.

#include <cstddef>
#include <string>
#include <string_view>

namespace velmora {

// The visible form of the character of `text` that starts at `at`,
// appended to `out`; gives the number of bytes it took. Control characters
// become \t, \n, \r or \xnn (C0 and DEL) and \u0085 (C1); the line and
// paragraph separators and the noncharacters, which XML and text layouts
// refuse or break at, \u2028, \ufffe or \U0010ffff; a byte that begins no
// well-formed UTF-8 sequence \xnn. Every other character stays itself.
std::size_t AppendVisible(std::string& out, std::string_view text, std::size_t at);

// All of `text` in its visible form: well-formed UTF-8 without control
// characters, whatever `text` holds.
std::string VisibleText(std::string_view text);

// A message quotes at most this many characters of a word, so that a huge
// word gives a message of one short line.
inline constexpr std::size_t kMaxQuotedChars = 80;

// `text` as a message quotes it: in double quotes, in its visible form, its
// first kMaxQuotedChars characters followed by an ellipsis when it is
// longer. It costs what it shows, however long `text` is.
std::string QuotedText(std::string_view text);

} // namespace velmora
