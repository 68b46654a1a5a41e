#pragma once
// Extensions straight from their definitions, by trying every set of
// arguments: the yardstick for the solver on frameworks of up to 16
// arguments. Sets are bit masks, bit a for argument a.

#include <algorithm>
#include <cstdint>
#include <vector>

namespace velmora::reference {

using TMask = std::uint32_t;

struct TSmallFramework {
    int Count = 0;
    // AttackersOf[a]: the arguments that attack a.
    std::vector<TMask> AttackersOf;
};

inline bool Has(TMask set, int arg) {
    return ((set >> arg) & 1U) != 0;
}

// The arguments that some member of `set` attacks.
inline TMask Attacked(const TSmallFramework& af, TMask set) {
    TMask attacked = 0;
    for (int arg = 0; arg < af.Count; ++arg)
        if ((af.AttackersOf[arg] & set) != 0)
            attacked |= TMask{1} << arg;
    return attacked;
}

inline bool ConflictFree(const TSmallFramework& af, TMask set) {
    return (Attacked(af, set) & set) == 0;
}

// The arguments all of whose attackers `set` attacks.
inline TMask Defended(const TSmallFramework& af, TMask set) {
    const TMask attacked = Attacked(af, set);
    TMask defended = 0;
    for (int arg = 0; arg < af.Count; ++arg)
        if ((af.AttackersOf[arg] & ~attacked) == 0)
            defended |= TMask{1} << arg;
    return defended;
}

inline bool Admissible(const TSmallFramework& af, TMask set) {
    return ConflictFree(af, set) && (set & ~Defended(af, set)) == 0;
}

inline bool Complete(const TSmallFramework& af, TMask set) {
    return ConflictFree(af, set) && Defended(af, set) == set;
}

inline bool Stable(const TSmallFramework& af, TMask set) {
    const TMask all = (TMask{1} << af.Count) - 1;
    return ConflictFree(af, set) && (set | Attacked(af, set)) == all;
}

inline TMask Range(const TSmallFramework& af, TMask set) {
    return set | Attacked(af, set);
}

inline bool Subset(TMask a, TMask b) {
    return (a & ~b) == 0;
}

template <typename Keep> std::vector<TMask> AllSets(const TSmallFramework& af, Keep keep) {
    std::vector<TMask> sets;
    for (TMask set = 0; set < (TMask{1} << af.Count); ++set)
        if (keep(set))
            sets.push_back(set);
    return sets;
}

// The members of `sets` that `key` maps to a subset-maximal value.
template <typename Key> std::vector<TMask> MaximalBy(const std::vector<TMask>& sets, Key key) {
    std::vector<TMask> maximal;
    for (TMask set : sets) {
        bool dominated = false;
        for (TMask other : sets)
            dominated = dominated || (key(set) != key(other) && Subset(key(set), key(other)));
        if (!dominated)
            maximal.push_back(set);
    }
    return maximal;
}

inline std::vector<TMask> GroundedRef(const TSmallFramework& af) {
    // The least fixed point of the defence function, from the empty set.
    TMask set = 0;
    for (;;) {
        const TMask next = Defended(af, set);
        if (next == set)
            return {set};
        set = next;
    }
}

inline std::vector<TMask> CompleteRef(const TSmallFramework& af) {
    return AllSets(af, [&](TMask s) { return Complete(af, s); });
}

inline std::vector<TMask> StableRef(const TSmallFramework& af) {
    return AllSets(af, [&](TMask s) { return Stable(af, s); });
}

inline std::vector<TMask> PreferredRef(const TSmallFramework& af) {
    return MaximalBy(AllSets(af, [&](TMask s) { return Admissible(af, s); }),
                     [](TMask s) { return s; });
}

inline std::vector<TMask> SemiStableRef(const TSmallFramework& af) {
    return MaximalBy(CompleteRef(af), [&](TMask s) { return Range(af, s); });
}

inline std::vector<TMask> StageRef(const TSmallFramework& af) {
    return MaximalBy(AllSets(af, [&](TMask s) { return ConflictFree(af, s); }),
                     [&](TMask s) { return Range(af, s); });
}

inline std::vector<TMask> IdealRef(const TSmallFramework& af) {
    TMask everyPreferred = ~TMask{0};
    for (TMask preferred : PreferredRef(af))
        everyPreferred &= preferred;
    TMask ideal = 0;
    for (TMask set : AllSets(af, [&](TMask s) { return Admissible(af, s); }))
        if (Subset(set, everyPreferred) && Subset(ideal, set))
            ideal = set;
    return {ideal};
}

} // namespace velmora::reference
