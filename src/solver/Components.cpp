#include "solver/Components.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <vector>

#include "model/RunControl.h"
#include "solver/Clauses.h"
#include "solver/GroundedLabels.h"
#include "solver/Semantics.h"

namespace velmora {

namespace {

// Components are solved in groups of at least this many arguments, so that
// a graph of a million tiny components does not build a million solvers.
constexpr std::size_t kGroupArgs = 16;
// The combinations look at the stop request once in this many.
constexpr std::uint64_t kStopPollMask = (std::uint64_t{1} << 10) - 1;

TEnd EnumerateWhole(const TArgGraph& graph, TSemantics semantics, const TRunControl& control,
                    const TExtensionSink& sink) {
    switch (semantics) {
    case TSemantics::Complete:
        return EnumerateComplete(graph, control, sink);
    case TSemantics::Stable:
        return EnumerateStable(graph, control, sink);
    case TSemantics::SemiStable:
        return EnumerateSemiStable(graph, control, sink);
    default:
        return EnumeratePreferred(graph, control, sink);
    }
}

std::uint32_t Root(std::vector<std::uint32_t>& parent, std::uint32_t arg) {
    while (parent[arg] != arg) {
        parent[arg] = parent[parent[arg]];
        arg = parent[arg];
    }
    return arg;
}

// The UNDEC arguments `free` in groups of whole components, each ascending,
// the groups in the order of their first argument.
std::vector<std::vector<std::uint32_t>> Groups(const TArgGraph& graph,
                                               const std::vector<std::uint32_t>& free,
                                               const std::vector<TLabel>& labels) {
    std::vector<std::uint32_t> parent(graph.Count());
    std::iota(parent.begin(), parent.end(), 0U);
    for (std::uint32_t arg : free)
        for (std::uint32_t attacker : graph.Attackers(arg))
            if (labels[attacker] == TLabel::Undec)
                parent[Root(parent, attacker)] = Root(parent, arg);
    // Components in the order of their first argument, each ascending.
    std::vector<std::uint32_t> index(graph.Count(), UINT32_MAX);
    std::vector<std::vector<std::uint32_t>> components;
    for (std::uint32_t arg : free) {
        const std::uint32_t root = Root(parent, arg);
        if (index[root] == UINT32_MAX) {
            index[root] = static_cast<std::uint32_t>(components.size());
            components.emplace_back();
        }
        components[index[root]].push_back(arg);
    }
    std::vector<std::vector<std::uint32_t>> groups;
    for (std::vector<std::uint32_t>& component : components) {
        if (groups.empty() || groups.back().size() >= kGroupArgs)
            groups.emplace_back();
        groups.back().insert(groups.back().end(), component.begin(), component.end());
    }
    for (std::vector<std::uint32_t>& group : groups)
        std::sort(group.begin(), group.end());
    return groups;
}

// The graph on `group` alone (ids are positions in `group`): the attacks
// among UNDEC arguments, the only ones left to decide.
TArgGraph GroupGraph(const TArgGraph& graph, const std::vector<std::uint32_t>& group) {
    std::vector<std::vector<std::uint32_t>> attackers(group.size());
    for (std::uint32_t local = 0; local < group.size(); ++local)
        for (std::uint32_t attacker : graph.Attackers(group[local])) {
            const auto at = std::lower_bound(group.begin(), group.end(), attacker);
            if (at != group.end() && *at == attacker)
                attackers[local].push_back(static_cast<std::uint32_t>(at - group.begin()));
        }
    return TArgGraph(attackers);
}

} // namespace

bool SplitsOverComponents(TSemantics semantics) {
    return semantics == TSemantics::Complete || semantics == TSemantics::Preferred ||
           semantics == TSemantics::Stable || semantics == TSemantics::SemiStable;
}

TEnd EnumerateOverComponents(const TArgGraph& graph, TSemantics semantics,
                             const TRunControl& control, const TExtensionSink& sink,
                             std::size_t most) {
    const std::vector<TLabel> labels = GroundedLabels(graph);
    const std::vector<std::uint32_t> free = UndecidedArgs(labels);
    if (free.empty()) {
        // The grounded labelling decides every argument: it is the one
        // complete labelling, and no solver is needed for it.
        if (control.StopRequested())
            return TEnd::Stopped;
        sink(InArgs(labels));
        return TEnd::Finished;
    }
    const std::vector<std::vector<std::uint32_t>> groups = Groups(graph, free, labels);
    if (groups.size() <= 1)
        return EnumerateWhole(graph, semantics, control, sink);

    // Each group's extensions, in global ids. The combinations vary the last
    // group fastest, so a group needs no more extensions than `most` over
    // the product of the later groups' counts.
    std::vector<std::vector<TExtension>> lists(groups.size());
    std::size_t later = 1;
    for (std::size_t g = groups.size(); g-- > 0;) {
        const std::vector<std::uint32_t>& group = groups[g];
        const std::size_t need = std::max<std::size_t>(1, most / later + (most % later != 0));
        std::vector<TExtension>& list = lists[g];
        const TEnd end = EnumerateWhole(GroupGraph(graph, group), semantics, control,
                                        [&](const TExtension& local) {
                                            TExtension global;
                                            global.reserve(local.size());
                                            for (std::uint32_t arg : local)
                                                global.push_back(group[arg]);
                                            list.push_back(std::move(global));
                                            return list.size() < need;
                                        });
        if (end == TEnd::Stopped)
            return TEnd::Stopped;
        if (list.empty())
            return TEnd::Finished; // a component without extensions: none at all
        later = later > most / list.size() ? most : later * list.size();
    }

    const TExtension base = InArgs(labels);
    std::vector<std::size_t> digit(groups.size(), 0);
    TExtension extension;
    for (std::uint64_t n = 0;; ++n) {
        if ((n & kStopPollMask) == 0 && control.StopRequested())
            return TEnd::Stopped;
        extension = base;
        for (std::size_t g = 0; g < groups.size(); ++g)
            extension.insert(extension.end(), lists[g][digit[g]].begin(), lists[g][digit[g]].end());
        std::sort(extension.begin(), extension.end());
        if (!sink(extension))
            return TEnd::Finished;
        std::size_t g = groups.size();
        while (g > 0 && ++digit[g - 1] == lists[g - 1].size())
            digit[--g] = 0;
        if (g == 0)
            return TEnd::Finished;
    }
}

} // namespace velmora
