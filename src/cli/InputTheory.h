#pragma once
// The theory that a command-line mode reads from its input, in any format.
// Apart from InputFile.h because the notation's names need the collation
// library, which the solver interface, reading the other formats only, does
// not load.

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "base/RunControl.h"
#include "formats/TheoryFormat.h"

namespace velmora {

// The theory's lines from that input, read in `format` (see InputFormat),
// each word as the window reads it: UTF-8 where it is valid, Latin-1
// otherwise. None after telling `err` why. Every mode reads its theory so,
// under `control`: that of the memory guard it made before it read
// anything, so that the bound counts the input; throws TReadStopped when
// the guard stops the reading.
std::optional<std::vector<std::string>> ReadModeTheory(const std::optional<std::string>& file,
                                                       const std::optional<TFormat>& format,
                                                       std::istream& in, std::ostream& err,
                                                       const TRunControl& control);

} // namespace velmora
