// The ideal extension without enumerating the preferred ones. An argument
// lies in every preferred extension only if it is credulously accepted and
// none of its attackers is; the ideal extension is the largest admissible
// set among those arguments. The credulously accepted arguments come from a
// few complete extensions, each asked to hold an argument not yet seen IN.
#include "solver/Clauses.h"
#include "solver/Semantics.h"

namespace velmora {

namespace {

// The largest admissible subset of the conflict-free `candidate`: drops,
// until none is left, every member with an attacker that no member attacks.
TExtension LargestAdmissibleWithin(const TArgGraph& graph, std::vector<std::uint8_t> candidate) {
    const std::uint32_t count = graph.Count();
    // hits[b]: members that attack b.
    std::vector<std::uint32_t> hits(count, 0);
    for (std::uint32_t arg = 0; arg < count; ++arg)
        if (candidate[arg] != 0)
            for (std::uint32_t target : graph.Targets(arg))
                ++hits[target];
    std::vector<std::uint32_t> dropped;
    auto drop = [&](std::uint32_t arg) {
        candidate[arg] = 0;
        dropped.push_back(arg);
    };
    for (std::uint32_t arg = 0; arg < count; ++arg) {
        if (candidate[arg] == 0)
            continue;
        for (std::uint32_t attacker : graph.Attackers(arg)) {
            if (hits[attacker] == 0) {
                drop(arg);
                break;
            }
        }
    }
    for (std::size_t head = 0; head < dropped.size(); ++head) {
        for (std::uint32_t target : graph.Targets(dropped[head])) {
            if (--hits[target] != 0)
                continue;
            // `target` is no longer answered: members it attacks go too.
            for (std::uint32_t attacked : graph.Targets(target))
                if (candidate[attacked] != 0)
                    drop(attacked);
        }
    }
    TExtension ideal;
    for (std::uint32_t arg = 0; arg < count; ++arg)
        if (candidate[arg] != 0)
            ideal.push_back(arg);
    return ideal;
}

} // namespace

TSomeExtension IdealExtension(const TArgGraph& graph, const TRunControl& control) {
    const std::uint32_t count = graph.Count();
    const std::vector<TLabel> grounded = GroundedLabels(graph);
    std::vector<std::uint32_t> unseen = UndecidedArgs(grounded);
    if (unseen.empty())
        return TSomeExtension{TEnd::Complete, InArgs(grounded)};

    std::vector<std::uint8_t> credulous(count, 0);
    for (std::uint32_t arg = 0; arg < count; ++arg)
        if (grounded[arg] == TLabel::In)
            credulous[arg] = 1;
    TSatEngine engine(graph, TBase::Complete, control);
    engine.FixGrounded(grounded);
    // Each model should bring in as many unseen arguments as it can, or the
    // loop asks about one argument at a time (thousands of times on many
    // small parts): arguments not yet seen IN are tried IN first, and those
    // seen are tried OUT, so that the next model makes room for the unseen.
    for (std::uint32_t arg : unseen)
        engine.PreferTrue(engine.In(arg));
    std::vector<int> clause;
    while (!unseen.empty()) {
        clause.clear();
        for (std::uint32_t arg : unseen)
            clause.push_back(engine.In(arg));
        const int guard = engine.Guard(clause);
        const int assumptions[] = {guard};
        const TSat answer = engine.Solve(assumptions);
        if (answer == TSat::Sat)
            for (std::uint32_t arg : engine.InSet())
                if (credulous[arg] == 0) {
                    credulous[arg] = 1;
                    engine.PreferTrue(-engine.In(arg));
                }
        engine.Retire(guard);
        if (answer == TSat::Stopped)
            return TSomeExtension{TEnd::Stopped, std::nullopt};
        if (answer == TSat::Unsat)
            break;
        std::erase_if(unseen, [&](std::uint32_t arg) { return credulous[arg] != 0; });
    }

    std::vector<std::uint8_t> candidate(count, 0);
    for (std::uint32_t arg = 0; arg < count; ++arg) {
        if (credulous[arg] == 0)
            continue;
        bool attackedByCredulous = false;
        for (std::uint32_t attacker : graph.Attackers(arg))
            attackedByCredulous = attackedByCredulous || credulous[attacker] != 0;
        candidate[arg] = attackedByCredulous ? 0 : 1;
    }
    return TSomeExtension{TEnd::Complete, LargestAdmissibleWithin(graph, std::move(candidate))};
}

} // namespace velmora
