#pragma once
// The three-valued labelling line, the one text of an extension that shows
// every argument: the IN names, then the OUT names in parentheses, then the
// UNDEC names (neither IN nor OUT) in square brackets, each part in the
// order of name sets and left out when its set is empty:
//   a c (b) [d e]
//   <Empty> [a b c]
// "<Empty>" stands for an empty IN part, and alone for a framework without
// arguments. A part's names are single-blank separated, with no blank
// inside the brackets. In a pane the line is indented by two blanks, as a
// labeling line is.

#include <string>

#include "model/NameSet.h"

namespace velmora {

class TProofLabeling;
class TTheory;

struct TThreeValued {
    NameSet In;
    NameSet Out;
    NameSet Undec;
};

// The labelling of `labeling`'s theory that `labeling` gives: its IN and
// OUT names, and every other argument of the theory UNDEC.
TThreeValued ThreeValuedOf(const TProofLabeling& labeling);

// "a c (b) [d e]", as above.
std::string ThreeValuedText(const TThreeValued& labelling);
// Appends the text to `line`.
void AppendThreeValuedText(const TThreeValued& labelling, std::string& line);
// Two blanks and the text.
std::string ThreeValuedLine(const TThreeValued& labelling);

} // namespace velmora
