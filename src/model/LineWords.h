#pragma once
// The words of a line of TGF or ICCMA'23, which blanks and tabs separate.

#include <cstddef>
#include <string_view>

namespace velmora {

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
