#pragma once
// The attack graph that the solver works on: every argument a dense id
// 0..Count()-1 (its position in the framework), with the ids of its
// attackers and of its targets stored contiguously, the targets ascending. Names stay in the
// framework; the solver never looks at them.

#include <cstdint>
#include <span>
#include <vector>

namespace velmora {

struct TFramework;

class TArgGraph {
public:
    TArgGraph() = default;
    explicit TArgGraph(const TFramework& framework);
    // attackers[i]: the ids that attack i, none twice and each < attackers.size().
    explicit TArgGraph(const std::vector<std::vector<std::uint32_t>>& attackers);

    std::uint32_t Count() const { return static_cast<std::uint32_t>(AttackerStart.size()) - 1; }
    std::size_t AttackCount() const { return AttackerIds.size(); }

    std::span<const std::uint32_t> Attackers(std::uint32_t arg) const {
        return {AttackerIds.data() + AttackerStart[arg],
                AttackerIds.data() + AttackerStart[arg + 1]};
    }
    std::span<const std::uint32_t> Targets(std::uint32_t arg) const {
        return {TargetIds.data() + TargetStart[arg], TargetIds.data() + TargetStart[arg + 1]};
    }
    bool AttacksItself(std::uint32_t arg) const { return SelfAttack[arg] != 0; }

    // The graph restricted to `args` (ascending ids of this graph): the
    // i-th of them is argument i there, with the attacks among them.
    // `scratch` has an entry per argument of this graph, each UINT32_MAX,
    // and is left so.
    TArgGraph Restricted(std::span<const std::uint32_t> args,
                         std::vector<std::uint32_t>& scratch) const;

private:
    void Build(const std::vector<std::vector<std::uint32_t>>& attackers);

    std::vector<std::uint32_t> AttackerStart{0};
    std::vector<std::uint32_t> AttackerIds;
    std::vector<std::uint32_t> TargetStart{0};
    std::vector<std::uint32_t> TargetIds;
    std::vector<std::uint8_t> SelfAttack;
};

} // namespace velmora
