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
// become \t, \n, \r or \xNN (C0 and DEL) and \u0085 (C1); the line and
// paragraph separators and the noncharacters, which XML and text layouts
// refuse or break at, \u2028, \uFFFE or \U0010FFFF; a byte that begins no
// well-formed UTF-8 sequence \xNN. Every other character stays itself.
std::size_t AppendVisible(std::string& out, std::string_view text, std::size_t at);

// All of `text` in its visible form: well-formed UTF-8 without control
// characters, whatever `text` holds.
std::string VisibleText(std::string_view text);

} // namespace velmora
