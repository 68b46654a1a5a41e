#pragma once
// APX, the fact format of the field's ASP-based tools, usually one fact a line:
// "arg(NAME)." and "att(ATTACKER,TARGET).", blanks allowed around tokens,
// "%" comments to the end of the line and "%* ... *%" block comments. A
// name is a constant (letters, digits, underscores and other characters
// except blanks, "(", ")", ",", "\"" and "%") or a quoted string with the
// escapes \", \\ and \n.

#include <string>
#include <string_view>

#include "base/RunControl.h"
#include "model/Framework.h"

namespace velmora {

// The framework of an APX file, arguments in the order of their "arg"
// facts. Throws TFormatError on a syntax error, on an attack that names an
// argument no "arg" fact declares, and on a name that the input notation
// cannot hold.
TFramework ReadApx(std::string_view text, const TRunControl& control = {});

// The framework as APX: its "arg" facts in order, then for each argument its
// attacks in the order of its attackers. A name is written bare when it is
// a lower-case constant or a number, quoted otherwise. Throws TFormatError
// for a name that could not be read back.
std::string WriteApx(const TFramework& framework);

} // namespace velmora
