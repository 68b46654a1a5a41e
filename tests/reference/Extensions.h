#pragma once
// Extensions straight from their definitions, by trying every set of
// arguments: the yardstick for the solver on frameworks of up to 16
// arguments. Sets are bit masks, bit a for argument a.

#include <algorithm>
#include <cstdint>
#include <map>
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

inline std::vector<TMask> ConflictFreeRef(const TSmallFramework& af) {
    return AllSets(af, [&](TMask s) { return ConflictFree(af, s); });
}

inline std::vector<TMask> AdmissibleRef(const TSmallFramework& af) {
    return AllSets(af, [&](TMask s) { return Admissible(af, s); });
}

inline std::vector<TMask> NaiveRef(const TSmallFramework& af) {
    return MaximalBy(ConflictFreeRef(af), [](TMask s) { return s; });
}

inline std::vector<TMask> EagerRef(const TSmallFramework& af) {
    TMask everySemiStable = ~TMask{0};
    for (TMask semiStable : SemiStableRef(af))
        everySemiStable &= semiStable;
    TMask eager = 0;
    for (TMask set : AdmissibleRef(af))
        if (Subset(set, everySemiStable) && Subset(eager, set))
            eager = set;
    return {eager};
}

// The strongly connected components of the framework restricted to
// `within`: a and b share one when each reaches the other inside it.
inline std::vector<TMask> ComponentsWithin(const TSmallFramework& af, TMask within) {
    std::vector<TMask> reach(af.Count, 0);
    for (int arg = 0; arg < af.Count; ++arg) {
        if (!Has(within, arg))
            continue;
        reach[arg] = TMask{1} << arg;
        for (TMask before = 0; before != reach[arg];) {
            before = reach[arg];
            for (int target = 0; target < af.Count; ++target)
                if (Has(within, target) && (af.AttackersOf[target] & reach[arg]) != 0)
                    reach[arg] |= TMask{1} << target;
        }
    }
    std::vector<TMask> components;
    for (int arg = 0; arg < af.Count; ++arg) {
        if (!Has(within, arg))
            continue;
        TMask component = 0;
        for (int other = 0; other < af.Count; ++other)
            if (Has(reach[arg], other) && Has(reach[other], arg))
                component |= TMask{1} << other;
        if (std::find(components.begin(), components.end(), component) == components.end())
            components.push_back(component);
    }
    return components;
}

// CF2 (base: naive) and stage2 (base: stage) by their definition: E is an
// extension of the framework restricted to X when X has at most one
// strongly connected component and E is a base extension there, or else
// when for every component S, E and S share an extension of the framework
// restricted to the arguments of S that no member of E outside S attacks.
class TSccRecursiveRef {
public:
    using TBase = std::vector<TMask> (*)(const TSmallFramework&);

    TSccRecursiveRef(const TSmallFramework& af, TBase base) : Af(af), Base(base) {}

    std::vector<TMask> All() {
        const TMask every = (TMask{1} << Af.Count) - 1;
        return AllSets(Af, [&](TMask s) { return IsExtension(every, s); });
    }

private:
    const TSmallFramework& Af;
    TBase Base;
    std::map<TMask, std::vector<TMask>> BaseOf; // by X

    bool IsExtension(TMask within, TMask set) {
        if (!Subset(set, within))
            return false;
        const std::vector<TMask> components = ComponentsWithin(Af, within);
        if (components.size() <= 1) {
            auto found = BaseOf.find(within);
            if (found == BaseOf.end())
                found = BaseOf.emplace(within, BaseWithin(within)).first;
            return std::find(found->second.begin(), found->second.end(), set) !=
                   found->second.end();
        }
        for (TMask component : components) {
            const TMask attacked = Attacked(Af, set & ~component);
            if (!IsExtension(component & ~attacked, set & component))
                return false;
        }
        return true;
    }

    // The base extensions of the restriction to `within`, found on a
    // framework of its arguments alone, renumbered in their order.
    std::vector<TMask> BaseWithin(TMask within) const {
        std::vector<int> args;
        for (int arg = 0; arg < Af.Count; ++arg)
            if (Has(within, arg))
                args.push_back(arg);
        TSmallFramework small;
        small.Count = static_cast<int>(args.size());
        small.AttackersOf.assign(args.size(), 0);
        for (std::size_t i = 0; i < args.size(); ++i)
            for (std::size_t j = 0; j < args.size(); ++j)
                if (Has(Af.AttackersOf[args[i]], args[j]))
                    small.AttackersOf[i] |= TMask{1} << j;
        std::vector<TMask> sets;
        for (TMask set : Base(small)) {
            TMask mapped = 0;
            for (std::size_t i = 0; i < args.size(); ++i)
                if (Has(set, static_cast<int>(i)))
                    mapped |= TMask{1} << args[i];
            sets.push_back(mapped);
        }
        return sets;
    }
};

inline std::vector<TMask> CF2Ref(const TSmallFramework& af) {
    return TSccRecursiveRef(af, NaiveRef).All();
}

inline std::vector<TMask> Stage2Ref(const TSmallFramework& af) {
    return TSccRecursiveRef(af, StageRef).All();
}

} // namespace velmora::reference
