#pragma once
// The text of the depth field, read as a signed 32-bit depth.

#include <cstdint>
#include <optional>
#include <string_view>

namespace velmora {

// Accepts, from the first character: any number of blanks (the space only),
// at most one sign, then either decimal digits whose signed value fits 32
// bits, or one of the prefixes "$", "x", "X", "0x", "0X" and hexadecimal
// digits that fit 32 bits, taken as a signed value and negated after a "-".
// Nothing may follow the digits; every other text is refused.
std::optional<std::int32_t> ReadDepth(std::string_view text);

} // namespace velmora
