#pragma once
// The bound on what the program reads as one theory, a file or standard
// input: kMaxTheoryBytes. The window opens files of at most 32 MB, which its
// Input pane can hold and lay out.

#include <cstddef>
#include <istream>
#include <string>

namespace velmora {

inline constexpr std::size_t kMaxTheoryBytes = std::size_t{256} << 20;

// The reason given for more: "it is larger than 256 MB".
std::string TooLargeReason();

// Reads `in` to its end into `text` (emptied first); false, as soon as it
// is known, when there is more than kMaxTheoryBytes.
bool ReadBounded(std::istream& in, std::string& text);

} // namespace velmora
