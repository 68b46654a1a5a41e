/*
 * Collects the arguments that can go either way and hands them to the assignment search, which
 * fills the list of labelings. ComputePreferred runs the bounded form with the default limits and
 * reduces its outcome to whether a stop request came. Notices for the user go into the pane, not
 * into the result.
 */
#include "semantics/Preferred.h"

#include <string>

#include "base/Pane.h"
#include "model/Labeling.h"
#include "semantics/AssignmentSearch.h"

namespace velmora {

bool IsAmbiguous(const TArg& arg) {
    bool in = false;
    bool out = false;
    // Both flags build up over the options, so the two labels may come from different options; an
    // argument without options is not ambiguous.
    for (const auto& option : arg.Options) {
        in = in || option->InSet.Contains(arg);
        out = out || option->OutSet.Contains(arg);
        if (in && out)
            return true;
    }
    return false;
}

void AmbiguousArgs(const TTheory& theory, TConstArgs& ambiguous) {
    ambiguous.clear();
    for (const TArg* arg : theory.Args) {
        if (IsAmbiguous(*arg))
            ambiguous.push_back(arg);
    }
}

bool ComputePreferred(const TTheory& theory, TLabelings& preferred, Pane& extensions,
                      const TRunControl& control) {
    TConstArgs ambiguous;
    AmbiguousArgs(theory, ambiguous);
    return ComputePreferredWithin(theory, ambiguous, preferred, extensions, TWalkBound{},
                                  control) == TWalkEnd::Stopped;
}

TWalkEnd ComputePreferredWithin(const TTheory& theory, const TConstArgs& ambiguous,
                                TLabelings& preferred, Pane& extensions, const TWalkBound& bound,
                                const TRunControl& control, std::uint64_t* candidates) {
    preferred.clear();
    // Exactly 32 ambiguous arguments still go to the search; 33 put the notice into the pane and
    // return before `candidates` is touched.
    if (static_cast<int>(ambiguous.size()) > kMaxAmbiguousArgs) {
        extensions.Append(kTooManyAmbiguousLine);
        return TWalkEnd::Complete;
    }
    const TWalkEnd end =
        SearchAssignmentsWithin(theory, ambiguous, preferred, control, bound, candidates);
    if (end == TWalkEnd::Stopped)
        extensions.Append(kPreferredStoppedLine);
    return end;
}

} // namespace velmora
