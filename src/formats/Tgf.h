#pragma once
// TGF, the trivial graph format as the field uses it: one argument name a
// line, then a line holding "#", then one attack a line, "ATTACKER TARGET",
// the two names separated by blanks or tabs. Blank lines are skipped.

#include <string>
#include <string_view>

#include "base/RunControl.h"
#include "model/Framework.h"

namespace velmora {

// The framework of a TGF file, arguments in the order of their lines.
// Throws TFormatError on an attack line that does not hold two names, on an
// attack that names an argument not listed above the "#" line, and on a
// name that the input notation cannot hold or that holds a tab.
TFramework ReadTgf(std::string_view text, const TRunControl& control = {});

// The framework as TGF: its names, "#", then for each argument its attacks
// in the order of its attackers. Throws TFormatError for a name that could
// not be read back.
std::string WriteTgf(const TFramework& framework);

} // namespace velmora
