#pragma once
// The theory that a command-line mode reads from its input, in any format.
// Apart from InputFile.h because the notation's names need the collation
// library, which the solver interface, reading the other formats only, does
// not load.

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "formats/TheoryFormat.h"

namespace velmora {

// The theory's lines from that input, read in `format` (see InputFormat),
// each line as the window reads it: UTF-8 where it is valid, Latin-1
// otherwise. None after telling `err` why.
std::optional<std::vector<std::string>> ReadModeTheory(const std::optional<std::string>& file,
                                                       const std::optional<TFormat>& format,
                                                       std::istream& in, std::ostream& err);

} // namespace velmora
