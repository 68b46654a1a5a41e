#pragma once

#include <string_view>

namespace velmora {

// Removes every character of code 0 to 32 (the blank and all control
// characters) from both ends of `text`; nothing inside it.
inline std::string_view Trim(std::string_view text) {
    auto isTrimmed = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && isTrimmed(text[first]))
        ++first;
    while (last > first && isTrimmed(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

} // namespace velmora
