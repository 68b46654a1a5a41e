#include "solver/Components.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <numeric>
#include <vector>

#include "base/RunControl.h"
#include "solver/Clauses.h"
#include "solver/GroundedLabels.h"
#include "solver/Semantics.h"

namespace velmora {

namespace {

// The combinations look at the stop request once in this many.
constexpr std::uint64_t kStopPollMask = (std::uint64_t{1} << 10) - 1;

TEnd EnumerateWhole(const TArgGraph& graph, TSemantics semantics, const TRunControl& control,
                    const TExtensionSink& sink, std::size_t most = SIZE_MAX) {
    switch (semantics) {
    case TSemantics::Complete:
        return EnumerateComplete(graph, control, sink, most);
    case TSemantics::Stable:
        return EnumerateStable(graph, control, sink, most);
    case TSemantics::SemiStable:
        return EnumerateSemiStable(graph, control, sink, most);
    case TSemantics::Stage:
        return EnumerateStage(graph, control, sink, most);
    case TSemantics::ConflictFree:
        return EnumerateConflictFree(graph, control, sink, most);
    case TSemantics::Admissible:
        return EnumerateAdmissible(graph, control, sink, most);
    case TSemantics::Naive:
        return EnumerateNaive(graph, control, sink, most);
    case TSemantics::CF2:
        return EnumerateCF2(graph, control, sink);
    case TSemantics::Stage2:
        return EnumerateStage2(graph, control, sink);
    default:
        return EnumeratePreferred(graph, control, sink, most);
    }
}

// Whether the grounded labelling's IN and OUT arguments hold in every
// extension, so that only what it leaves UNDEC splits into parts.
bool BuildsOnGrounded(TSemantics semantics) {
    return semantics == TSemantics::Complete || semantics == TSemantics::Preferred ||
           semantics == TSemantics::Stable || semantics == TSemantics::SemiStable;
}

std::uint32_t Root(std::vector<std::uint32_t>& parent, std::uint32_t arg) {
    while (parent[arg] != arg) {
        parent[arg] = parent[parent[arg]];
        arg = parent[arg];
    }
    return arg;
}

// A part's attacks in the part's own ids (positions in the ascending list of
// its arguments), each argument's attackers ascending: parts with the same
// shape have the same extensions, in those ids.
struct TShape {
    TArgGraph Graph;
    std::uint32_t Args = 0;
    std::size_t Uses = 0;
    std::vector<TExtension> List; // extensions in the part's ids, as found
    bool Whole = false;           // List holds every extension
};

struct TParts {
    TExtension Base; // the arguments IN in every extension
    // Each part's arguments, ascending; the parts in the order of their
    // first argument.
    std::vector<std::vector<std::uint32_t>> Members;
    std::vector<std::size_t> ShapeOf; // per part, its index in Shapes
    std::vector<TShape> Shapes;       // in the order of their first part
};

TParts Parts(const TArgGraph& graph, TSemantics semantics) {
    TParts parts;
    const std::uint32_t count = graph.Count();
    std::vector<std::uint8_t> open(count, 1);
    if (BuildsOnGrounded(semantics)) {
        const std::vector<TLabel> labels = GroundedLabels(graph);
        parts.Base = InArgs(labels);
        for (std::uint32_t arg = 0; arg < count; ++arg)
            open[arg] = labels[arg] == TLabel::Undec ? 1 : 0;
    }
    std::vector<std::uint32_t> parent(count);
    std::iota(parent.begin(), parent.end(), 0U);
    for (std::uint32_t arg = 0; arg < count; ++arg)
        if (open[arg] != 0)
            for (std::uint32_t attacker : graph.Attackers(arg))
                if (open[attacker] != 0)
                    parent[Root(parent, attacker)] = Root(parent, arg);
    // local[a]: a's position in its part.
    std::vector<std::uint32_t> index(count, UINT32_MAX);
    std::vector<std::uint32_t> local(count, 0);
    for (std::uint32_t arg = 0; arg < count; ++arg) {
        if (open[arg] == 0)
            continue;
        const std::uint32_t root = Root(parent, arg);
        if (index[root] == UINT32_MAX) {
            index[root] = static_cast<std::uint32_t>(parts.Members.size());
            parts.Members.emplace_back();
        }
        std::vector<std::uint32_t>& members = parts.Members[index[root]];
        local[arg] = static_cast<std::uint32_t>(members.size());
        members.push_back(arg);
    }

    // Keys: the argument count, then each argument's attacker count and
    // attackers, in the part's ids.
    std::map<std::vector<std::uint32_t>, std::size_t> shapeOfKey;
    std::vector<std::vector<std::uint32_t>> attackers;
    std::vector<std::uint32_t> key;
    for (const std::vector<std::uint32_t>& members : parts.Members) {
        attackers.assign(members.size(), {});
        key.assign(1, static_cast<std::uint32_t>(members.size()));
        for (std::size_t i = 0; i < members.size(); ++i) {
            for (std::uint32_t attacker : graph.Attackers(members[i]))
                if (open[attacker] != 0)
                    attackers[i].push_back(local[attacker]);
            std::sort(attackers[i].begin(), attackers[i].end());
            key.push_back(static_cast<std::uint32_t>(attackers[i].size()));
            key.insert(key.end(), attackers[i].begin(), attackers[i].end());
        }
        const auto [at, added] = shapeOfKey.try_emplace(key, parts.Shapes.size());
        if (added) {
            parts.Shapes.emplace_back();
            parts.Shapes.back().Graph = TArgGraph(attackers);
            parts.Shapes.back().Args = static_cast<std::uint32_t>(members.size());
        }
        ++parts.Shapes[at->second].Uses;
        parts.ShapeOf.push_back(at->second);
    }
    return parts;
}

// Makes `shape`'s list hold at least `need` extensions, or all there are.
TEnd FillList(TShape& shape, TSemantics semantics, const TRunControl& control, std::size_t need) {
    if (shape.Whole || shape.List.size() >= need)
        return TEnd::Complete;
    shape.List.clear();
    const TEnd end = EnumerateWhole(
        shape.Graph, semantics, control,
        [&](const TExtension& e) {
            shape.List.push_back(e);
            return shape.List.size() < need;
        },
        need);
    shape.Whole = end == TEnd::Complete && shape.List.size() < need;
    return end;
}

} // namespace

bool SplitsOverComponents(TSemantics semantics) {
    // The others have exactly one extension.
    return semantics != TSemantics::Grounded && semantics != TSemantics::Ideal &&
           semantics != TSemantics::Eager;
}

TEnd EnumerateOverComponents(const TArgGraph& graph, TSemantics semantics,
                             const TRunControl& control, const TExtensionSink& sink,
                             std::size_t most) {
    TParts parts = Parts(graph, semantics);
    if (parts.Members.empty()) {
        // Nothing is left open (for the complete-based semantics, the
        // grounded labelling is the one complete labelling): one extension,
        // and no solver is needed for it.
        if (control.StopRequested())
            return TEnd::Stopped;
        sink(parts.Base);
        return TEnd::Complete;
    }
    if (parts.Members.size() == 1)
        return EnumerateWhole(graph, semantics, control, sink, most);

    // The part with the most arguments is enumerated as the combinations
    // are made, the outermost of them, so its extensions are never held;
    // the other parts' lists are. The inner combinations vary the last part
    // fastest, so an inner part needs no more extensions than `most` over
    // the product of the later parts' counts.
    std::size_t outer = 0;
    for (std::size_t p = 1; p < parts.Members.size(); ++p)
        if (parts.Members[p].size() > parts.Members[outer].size())
            outer = p;
    std::vector<std::size_t> inner;
    for (std::size_t p = 0; p < parts.Members.size(); ++p)
        if (p != outer)
            inner.push_back(p);
    std::size_t later = 1;
    for (std::size_t i = inner.size(); i-- > 0;) {
        TShape& shape = parts.Shapes[parts.ShapeOf[inner[i]]];
        const std::size_t need = std::max<std::size_t>(1, most / later + (most % later != 0));
        if (FillList(shape, semantics, control, need) == TEnd::Stopped)
            return TEnd::Stopped;
        if (shape.List.empty())
            return TEnd::Complete; // a part without extensions: none at all
        later = later > most / shape.List.size() ? most : later * shape.List.size();
    }

    std::vector<std::size_t> digit(inner.size(), 0);
    TExtension extension;
    std::uint64_t made = 0;
    bool stopped = false;
    const std::vector<std::uint32_t>& outerMembers = parts.Members[outer];
    auto add = [&extension](const std::vector<std::uint32_t>& members, const TExtension& local) {
        for (std::uint32_t arg : local)
            extension.push_back(members[arg]);
    };
    // Every inner combination with one extension of the outer part; false
    // once the sink has had enough or a stop came.
    auto combine = [&](const TExtension& outerExtension) {
        std::fill(digit.begin(), digit.end(), 0);
        for (;;) {
            if ((made++ & kStopPollMask) == 0 && control.StopRequested()) {
                stopped = true;
                return false;
            }
            extension = parts.Base;
            add(outerMembers, outerExtension);
            for (std::size_t i = 0; i < inner.size(); ++i)
                add(parts.Members[inner[i]], parts.Shapes[parts.ShapeOf[inner[i]]].List[digit[i]]);
            std::sort(extension.begin(), extension.end());
            if (!sink(extension))
                return false;
            std::size_t i = inner.size();
            while (i > 0 && ++digit[i - 1] == parts.Shapes[parts.ShapeOf[inner[i - 1]]].List.size())
                digit[--i] = 0;
            if (i == 0)
                return true;
        }
    };
    const TEnd end =
        EnumerateWhole(parts.Shapes[parts.ShapeOf[outer]].Graph, semantics, control, combine, most);
    return stopped ? TEnd::Stopped : end;
}

std::optional<std::vector<std::uint8_t>> SemiStableCoreOverComponents(const TArgGraph& graph,
                                                                      const TRunControl& control) {
    const TParts parts = Parts(graph, TSemantics::SemiStable);
    std::vector<std::uint8_t> core = Members(parts.Base, graph.Count());
    std::vector<std::optional<std::vector<std::uint8_t>>> shapeCores(parts.Shapes.size());
    for (std::size_t p = 0; p < parts.Members.size(); ++p) {
        std::optional<std::vector<std::uint8_t>>& shapeCore = shapeCores[parts.ShapeOf[p]];
        if (!shapeCore) {
            shapeCore = SemiStableCore(parts.Shapes[parts.ShapeOf[p]].Graph, control);
            if (!shapeCore)
                return std::nullopt;
        }
        for (std::size_t i = 0; i < parts.Members[p].size(); ++i)
            core[parts.Members[p][i]] = (*shapeCore)[i];
    }
    return core;
}

TCount CountOverComponents(const TArgGraph& graph, TSemantics semantics,
                           const TRunControl& control) {
    TCount count;
    TParts parts = Parts(graph, semantics);
    if (parts.Members.empty()) {
        count.End = control.StopRequested() ? TEnd::Stopped : TEnd::Complete;
        count.Count = 1;
        return count;
    }
    // Small parts first: a part without extensions ends the count, and is
    // then found soonest.
    std::vector<std::size_t> order(parts.Shapes.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&parts](std::size_t a, std::size_t b) {
        return parts.Shapes[a].Args < parts.Shapes[b].Args;
    });
    count.Count = 1;
    for (std::size_t s : order) {
        const TShape& shape = parts.Shapes[s];
        if (control.StopRequested()) {
            count.End = TEnd::Stopped;
            return count;
        }
        std::uint64_t found = 0;
        count.End = EnumerateWhole(shape.Graph, semantics, control, [&found](const TExtension&) {
            ++found;
            return true;
        });
        if (count.End == TEnd::Stopped)
            return count;
        if (found == 0) {
            count.Count = 0;
            return count;
        }
        count.Count *= TBigCount::Power(found, shape.Uses);
    }
    return count;
}

} // namespace velmora
