// The ideal extension without enumerating the preferred ones. An argument
// lies in every preferred extension only if it is credulously accepted and
// none of its attackers is; the ideal extension is the largest admissible
// set among those arguments. The credulously accepted arguments come from a
// few complete extensions, each asked to hold an argument not yet seen IN.
#include "solver/Clauses.h"
#include "solver/Semantics.h"

namespace velmora {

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
