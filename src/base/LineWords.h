#pragma once
// The lines of a TGF or ICCMA'23 file, and the words of a line, which blanks
// and tabs separate.

#include <cstddef>
#include <string_view>

#include "base/Lines.h"
#include "base/Trim.h"

namespace velmora {

// The lines of a file's text (split at line feeds), trimmed, numbered from 1.
class TFileLines {
public:
    explicit TFileLines(std::string_view text) : Text(text) {}

    // Gives the next line, or false after the last.
    bool Next(std::string_view& line) {
        if (Start >= Text.size())
            return false;
        TLineAt at = LineAt(Text, Start, TLineBreaks::LineFeed);
        Untrimmed = at.Line;
        line = Trim(at.Line);
        Start = at.Next;
        ++Count;
        return true;
    }

    // The number of the line Next gave last.
    int Number() const { return Count; }
    // That line as the file holds it, before trimming.
    std::string_view Raw() const { return Untrimmed; }

private:
    std::string_view Text;
    std::string_view Untrimmed;
    std::size_t Start = 0;
    int Count = 0;
};

// Puts up to `most` words of `line` into `words` and gives how many there
// are, counting no further than most + 1.
inline std::size_t LineWords(std::string_view line, std::string_view* words, std::size_t most) {
    auto separates = [](char c) { return c == ' ' || c == '\t'; };
    std::size_t count = 0;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && separates(line[i]))
            ++i;
        std::size_t start = i;
        while (i < line.size() && !separates(line[i]))
            ++i;
        if (i == start)
            continue;
        if (count == most)
            return most + 1;
        words[count++] = line.substr(start, i - start);
    }
    return count;
}

} // namespace velmora
