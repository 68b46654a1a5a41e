#pragma once
// ICCMA'23, the competition's format: a header "p af N" declares the
// arguments 1 to N, then one attack a line, "I J" (I attacks J). Lines that
// begin with "#" are comments; blank lines are skipped.

#include <cstdint>
#include <string>
#include <string_view>

#include "base/RunControl.h"
#include "model/Framework.h"

namespace velmora {

// The framework of an ICCMA'23 file: the arguments named "1" to "N" in that
// order. Throws TFormatError when the header is missing, repeated or not
// "p af N", when an attack line does not hold two numbers, and when an
// attack names a number outside 1 to N. A header of a few bytes can declare
// more arguments than memory holds: the reader asks `control` whether the
// arguments fit (MayTake) before it makes them, and throws TReadStopped
// when they do not, so the memory bound, not a count, bounds the file.
TFramework ReadIccma(std::string_view text, const TRunControl& control = {});

// The framework as ICCMA'23: the header, a comment "# I NAME" giving each
// argument's number and name, then for each argument its attacks in the
// order of its attackers. Arguments are numbered in their order; names are
// kept only in the comments, so every framework can be written.
std::string WriteIccma(const TFramework& framework);

} // namespace velmora
