#pragma once
// The check of an answer: does it list exactly the extensions of a
// semantics? Every set that is not one gets its reason (Reasons.h); a set
// listed twice, an OUT part that is not what the set attacks and an UNDEC
// part that is not the rest, each get a finding of their own; then how many extensions the answer
// lacks, without saying which. Exact at any size: a set is judged by the engine's queries, and the
// extensions are counted, never all listed.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "exercises/Reasons.h"
#include "solver/Extension.h"

namespace velmora {

class TExercise;
class TRunControl;

// One set of an answer, as its line gives it: ascending ids, each once.
struct TAnswerSet {
    int Line = 0; // in the answer, from 1
    TExtension In;
    std::optional<TExtension> Out;   // when the line gives an OUT part
    std::optional<TExtension> Undec; // when the line gives an UNDEC part
};

struct TFinding {
    // The answer line it is about, and that line's set as shown ("a c
    // (b)"); 0 and empty for what the answer lacks.
    int Line = 0;
    std::string Set;
    TReason Reason;
};

struct TAnswerCheck {
    TEnd End = TEnd::Complete; // Stopped: the findings are not complete
    std::vector<TFinding> Findings;
    // The extensions of the semantics, and how many of them the answer lists.
    TBigCount Extensions = 0;
    std::size_t Listed = 0;

    bool Right() const { return End == TEnd::Complete && Findings.empty(); }
};

TAnswerCheck CheckAnswer(const TExercise& exercise, TSemantics semantics,
                         const std::vector<TAnswerSet>& answer, const TRunControl& control);

// A finding as one line: "line 2 (a c): not conflict-free: c attacks a", or
// the reason alone for what the answer lacks.
std::string FindingLine(const TFinding& finding);

// What a right answer is told: "The answer is right: it lists the 2
// preferred extensions." or "... there is no stable extension."
std::string RightLine(const TAnswerCheck& check, TSemantics semantics);

} // namespace velmora
