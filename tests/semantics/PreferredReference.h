/*
 * Tries all 2^m assignments of the m ambiguous arguments, unites the options that fit each one
 * into a candidate, and lists it if it is maximal and new. The semi-stable selection then compares
 * the ranges of that list pairwise and returns pointers into it, so the list must outlive the
 * selection.
 */
#pragma once
// The preferred extensions and the semi-stable selection computed the
// straightforward way, one assignment after another with name-set look-ups,
// so that the fast computations can be compared with them.

#include <cstdint>
#include <memory>
#include <vector>

#include "model/Labeling.h"
#include "model/Pane.h"
#include "model/RunControl.h"
#include "model/Theory.h"
#include "semantics/Preferred.h"
#include "semantics/Selection.h"

namespace velmora::test {

// Returns true only after a stop, keeping what was found so far; too many ambiguous arguments give
// false and an empty list.
inline bool StraightforwardPreferred(TTheory& theory, TLabelings& preferred, Pane& extensions,
                                     const TRunControl& control = {}) {
    preferred.clear();
    TArgs ambiguous;
    AmbiguousArgs(theory, ambiguous);
    const int m = static_cast<int>(ambiguous.Count());
    if (m > kMaxAmbiguousArgs) {
        extensions.Append(kTooManyAmbiguousLine);
        return false;
    }
    const auto total = static_cast<std::uint64_t>(PowerOfTwo(m));
    // With no ambiguous argument total is 1, and the one empty assignment lets every option in.
    for (std::uint64_t k = 0; k < total; ++k) {
        if (control.StopRequested()) {
            extensions.Append(kPreferredStoppedLine);
            return true;
        }
        control.Report(TStage::Preferred, k, total);
        // Bit i of k decides the i-th ambiguous argument: 0 IN, 1 OUT.
        TProofLabeling assignment(theory);
        for (int i = 0; i < m; ++i) {
            const TArg& arg = *ambiguous[static_cast<std::size_t>(i)];
            if ((k >> i) & 1)
                assignment.OutSet.Add(arg);
            else
                assignment.InSet.Add(arg);
        }
        auto candidate = std::make_unique<TProofLabeling>(theory);
        for (const TArg* arg : theory.Args) {
            for (const auto& option : arg->Options) {
                // Tested against the assignment, not the growing candidate, so the order of
                // options does not decide which are taken.
                if (IsCompatible(assignment, *option))
                    candidate->Absorb(*option);
            }
        }
        // A candidate is dropped if an ambiguous argument it leaves unlabelled has an option that
        // still fits. In "a b, b a" with both IN, no option fits, the candidate stays empty, and
        // "a (b)" could be added.
        bool maximal = true;
        for (const TArg* arg : ambiguous) {
            if (candidate->InSet.Contains(*arg) || candidate->OutSet.Contains(*arg))
                continue;
            for (const auto& option : arg->Options) {
                if (IsCompatible(*candidate, *option)) {
                    maximal = false;
                    break;
                }
            }
            if (!maximal)
                break;
        }
        if (maximal && NotYetListed(preferred, *candidate))
            preferred.push_back(std::move(candidate));
    }
    control.Report(TStage::Preferred, total, total);
    return false;
}

inline void StraightforwardSemiStable(const TLabelings& preferred,
                                      std::vector<TProofLabeling*>& semiStable) {
    for (std::size_t e = 0; e < preferred.size(); ++e) {
        bool excluded = false;
        // Equal ranges do not exclude each other, so such labelings all stay.
        for (std::size_t f = 0; f < preferred.size() && !excluded; ++f)
            excluded = f != e && RangeStrictlyIncludes(*preferred[f], *preferred[e]);
        if (!excluded)
            semiStable.push_back(preferred[e].get());
    }
}

} // namespace velmora::test
