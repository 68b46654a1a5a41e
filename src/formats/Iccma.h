#pragma once
// ICCMA'23, the competition's format: a header "p af N" declares the
// arguments 1 to N, then one attack a line, "I J" (I attacks J). Lines that
// begin with "#" are comments; blank lines are skipped.

#include <cstdint>
#include <string>
#include <string_view>

#include "model/Framework.h"

namespace velmora {

// The most arguments a header may declare. A header of a few bytes could
// otherwise ask for more arguments than memory holds.
inline constexpr std::uint32_t kMaxIccmaArguments = 1'000'000;

// The framework of an ICCMA'23 file: the arguments named "1" to "N" in that
// order. Throws TFormatError when the header is missing, repeated or not
// "p af N", when an attack line does not hold two numbers, and when an
// attack names a number outside 1 to N.
TFramework ReadIccma(std::string_view text);

// The framework as ICCMA'23: the header, a comment "# I NAME" giving each
// argument's number and name, then for each argument its attacks in the
// order of its attackers. Arguments are numbered in their order; names are
// kept only in the comments, so every framework can be written.
std::string WriteIccma(const TFramework& framework);

} // namespace velmora
