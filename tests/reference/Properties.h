#pragma once
// Which property of a semantics' definition a set breaks first, straight
// from the definitions by trying every set: the yardstick for the answer
// check on frameworks of up to 12 arguments. The orders are those the
// checker promises (conflict-free first; then admissible, complete, least;
// maximal; stable; range maximal; in every preferred extension), written
// here again from the definitions with nothing of the checker.

#include <optional>
#include <vector>

#include "reference/Extensions.h"

namespace velmora::reference {

enum class TBroken {
    ConflictFree,
    Admissible,
    Complete,
    Least,
    Maximal,
    Stable,
    RangeMaximal,
    InEveryPreferred,
};

enum class TRefSemantics {
    Grounded,
    Complete,
    Preferred,
    Stable,
    SemiStable,
    Stage,
    Ideal,
    Admissible,
    Naive
};

inline TMask All(const TSmallFramework& af) {
    return (TMask{1} << af.Count) - 1;
}

inline bool StrictSubset(TMask a, TMask b) {
    return a != b && Subset(a, b);
}

// Some set that `keep` accepts strictly includes `set`.
template <typename Keep> bool SomeLarger(const TSmallFramework& af, TMask set, Keep keep) {
    for (TMask other : AllSets(af, keep))
        if (StrictSubset(set, other))
            return true;
    return false;
}

// Some set that `keep` accepts has a range that strictly includes the
// range of `set`.
template <typename Keep> bool SomeLargerRange(const TSmallFramework& af, TMask set, Keep keep) {
    for (TMask other : AllSets(af, keep))
        if (StrictSubset(Range(af, set), Range(af, other)))
            return true;
    return false;
}

inline TMask InEveryPreferred(const TSmallFramework& af) {
    TMask every = All(af);
    for (TMask preferred : PreferredRef(af))
        every &= preferred;
    return every;
}

// The first property of `semantics` that `set` breaks; none when `set` is
// an extension.
inline std::optional<TBroken> FirstBroken(const TSmallFramework& af, TRefSemantics semantics,
                                          TMask set) {
    if (!ConflictFree(af, set))
        return TBroken::ConflictFree;
    const auto admissible = [&](TMask s) { return Admissible(af, s); };
    const auto complete = [&](TMask s) { return Complete(af, s); };
    const auto conflictFree = [&](TMask s) { return ConflictFree(af, s); };
    const bool needsAdmissible = semantics != TRefSemantics::Stable &&
                                 semantics != TRefSemantics::Stage &&
                                 semantics != TRefSemantics::Naive;
    if (needsAdmissible && !Admissible(af, set))
        return TBroken::Admissible;
    const bool needsComplete = semantics == TRefSemantics::Grounded ||
                               semantics == TRefSemantics::Complete ||
                               semantics == TRefSemantics::SemiStable;
    if (needsComplete && !Complete(af, set))
        return TBroken::Complete;
    switch (semantics) {
    case TRefSemantics::Grounded:
        if (set != GroundedRef(af).front())
            return TBroken::Least;
        break;
    case TRefSemantics::Complete:
    case TRefSemantics::Admissible:
        break;
    case TRefSemantics::Naive:
        if (SomeLarger(af, set, conflictFree))
            return TBroken::Maximal;
        break;
    case TRefSemantics::Preferred:
        if (SomeLarger(af, set, admissible))
            return TBroken::Maximal;
        break;
    case TRefSemantics::Stable:
        if (Range(af, set) != All(af))
            return TBroken::Stable;
        break;
    case TRefSemantics::SemiStable:
        if (SomeLargerRange(af, set, complete))
            return TBroken::RangeMaximal;
        break;
    case TRefSemantics::Stage:
        if (SomeLargerRange(af, set, conflictFree))
            return TBroken::RangeMaximal;
        break;
    case TRefSemantics::Ideal: {
        const TMask every = InEveryPreferred(af);
        if (!Subset(set, every))
            return TBroken::InEveryPreferred;
        if (SomeLarger(af, set, [&](TMask s) { return Admissible(af, s) && Subset(s, every); }))
            return TBroken::Maximal;
        break;
    }
    }
    return std::nullopt;
}

// The extensions of `semantics`, by the definitions.
inline std::vector<TMask> ExtensionsRef(const TSmallFramework& af, TRefSemantics semantics) {
    switch (semantics) {
    case TRefSemantics::Grounded:
        return GroundedRef(af);
    case TRefSemantics::Complete:
        return CompleteRef(af);
    case TRefSemantics::Preferred:
        return PreferredRef(af);
    case TRefSemantics::Stable:
        return StableRef(af);
    case TRefSemantics::SemiStable:
        return SemiStableRef(af);
    case TRefSemantics::Stage:
        return StageRef(af);
    case TRefSemantics::Ideal:
        return IdealRef(af);
    case TRefSemantics::Admissible:
        return AdmissibleRef(af);
    case TRefSemantics::Naive:
        return NaiveRef(af);
    }
    return {};
}

} // namespace velmora::reference
