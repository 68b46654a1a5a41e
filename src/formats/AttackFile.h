#pragma once
// A file in one of the formats that list the attacks between arguments by
// name or number: ICCMA'23, APX and TGF. Their names are taken as they are,
// so reading them needs no collation, and the solver interface, which reads
// them alone, starts without loading the collation library.

#include <string_view>

#include "base/RunControl.h"
#include "formats/TheoryFormat.h"
#include "model/Framework.h"

namespace velmora {

// The framework of `text` in `format`, which is not the notation. Throws
// TFormatError, and TReadStopped when `control` stops the reading.
TFramework ReadAttackFile(std::string_view text, TFormat format, const TRunControl& control = {});

} // namespace velmora
