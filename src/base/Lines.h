#pragma once
// Text cut into lines and lines put together into text, the same way for
// every file, pane and stream the program reads or writes.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// Where a line ends.
enum class TLineBreaks {
    LineFeed, // at a line feed; a carriage return just before it belongs to it
    Any,      // at a carriage return, a line feed, or both in that order
};

// The line of `text` that begins at `start` (before the end of `text`),
// without its break, and where the next line begins.
struct TLineAt {
    std::string_view Line;
    std::size_t Next;
};
TLineAt LineAt(std::string_view text, std::size_t start, TLineBreaks breaks);

// Every line of `text`; a break at the very end starts no further line.
std::vector<std::string> SplitLines(std::string_view text, TLineBreaks breaks);

// Every line followed by `end`, built in one allocation.
std::string JoinLines(const std::vector<std::string>& lines, std::string_view end);

// The line ends a file uses: a file written again after edits keeps them.
enum class TLineEnds {
    LineFeed,
    CarriageReturnLineFeed,
};

// Those of the first line end of `text`; line feeds when it has none.
TLineEnds LineEndsOf(std::string_view text);

// `text`, whose lines end in line feeds, with `ends` instead.
std::string WithLineEnds(std::string text, TLineEnds ends);

} // namespace velmora
