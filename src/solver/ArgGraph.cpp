/*
 * Stores the attack relation as two flat arrays, one by attacked argument and one by attacker,
 * each with a table of start offsets. Both constructors go through Build, and Restricted renumbers
 * a subset and builds a new graph from it.
 */
#include "solver/ArgGraph.h"

#include "model/Framework.h"

namespace velmora {

TArgGraph::TArgGraph(const TFramework& framework) {
    Build(framework.Attackers);
}

TArgGraph::TArgGraph(const std::vector<std::vector<std::uint32_t>>& attackers) {
    Build(attackers);
}

TArgGraph TArgGraph::Restricted(std::span<const std::uint32_t> args,
                                std::vector<std::uint32_t>& scratch) const {
    // `scratch` maps old ids to new ones: with args {2, 5, 7}, an attack of 7 on 5 becomes one of
    // 2 on 1, while an attacker outside args still reads UINT32_MAX and is skipped.
    for (std::uint32_t i = 0; i < args.size(); ++i)
        scratch[args[i]] = i;
    std::vector<std::vector<std::uint32_t>> attackers(args.size());
    for (std::uint32_t i = 0; i < args.size(); ++i)
        for (std::uint32_t attacker : Attackers(args[i]))
            if (scratch[attacker] != UINT32_MAX)
                attackers[i].push_back(scratch[attacker]);
    // Resetting just the entries written keeps the cost in step with the subset, not the whole
    // graph.
    for (std::uint32_t arg : args)
        scratch[arg] = UINT32_MAX;
    return TArgGraph(attackers);
}

void TArgGraph::Build(const std::vector<std::vector<std::uint32_t>>& attackers) {
    const std::size_t count = attackers.size();
    AttackerStart.assign(count + 1, 0);
    TargetStart.assign(count + 1, 0);
    SelfAttack.assign(count, 0);
    std::size_t attacks = 0;
    for (std::size_t arg = 0; arg < count; ++arg) {
        attacks += attackers[arg].size();
        AttackerStart[arg + 1] = static_cast<std::uint32_t>(attacks);
        for (std::uint32_t attacker : attackers[arg]) {
            // Counted one slot further on, so that the running sum below turns the counts into
            // start offsets.
            ++TargetStart[attacker + 1];
            if (attacker == arg)
                SelfAttack[arg] = 1;
        }
    }
    AttackerIds.clear();
    AttackerIds.reserve(attacks);
    for (const auto& list : attackers)
        AttackerIds.insert(AttackerIds.end(), list.begin(), list.end());
    for (std::size_t arg = 0; arg < count; ++arg)
        TargetStart[arg + 1] += TargetStart[arg];
    TargetIds.assign(attacks, 0);
    // One write cursor per attacker. With attackers {{1}, {0, 1}} the offsets are 0, 1, 3 and
    // TargetIds becomes {1, 0, 1}; visiting arguments in ascending order is what leaves each
    // target list ascending.
    std::vector<std::uint32_t> next(TargetStart.begin(), TargetStart.end() - 1);
    for (std::size_t arg = 0; arg < count; ++arg)
        for (std::uint32_t attacker : attackers[arg])
            TargetIds[next[attacker]++] = static_cast<std::uint32_t>(arg);
}

} // namespace velmora
