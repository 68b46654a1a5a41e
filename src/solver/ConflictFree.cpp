// Conflict-free, admissible and naive sets. Each is a conflict-free set with
// a condition on each argument and its neighbours, so the lists are the
// models of one formula, with no maximisation: a naive set is a
// conflict-free one that every argument not attacking itself meets (by
// being IN, attacking an IN argument or being attacked by one). The
// decisions need no solver but for credulous admissibility, which is
// credulous completeness: the empty set is conflict-free and admissible,
// so neither accepts anything sceptically; an argument is in some
// conflict-free and some naive set exactly when it does not attack itself,
// and in every naive set when, besides, each argument it attacks or is
// attacked by attacks itself.
#include <algorithm>

#include "solver/Clauses.h"
#include "solver/Semantics.h"

namespace velmora {

namespace {

std::vector<std::uint32_t> EveryArg(const TArgGraph& graph) {
    std::vector<std::uint32_t> args(graph.Count());
    for (std::uint32_t arg = 0; arg < graph.Count(); ++arg)
        args[arg] = arg;
    return args;
}

// One extension is one query; more are an enumeration.
TQueries QueriesFor(std::size_t most) {
    return most == 1 ? TQueries::OneAnswer : TQueries::Enumeration;
}

// A sceptical NO with the empty set as its counter-example.
TDecision EmptyCounterExample() {
    return TDecision{TEnd::Complete, false, TExtension{}};
}

// Some argument other than `arg` that attacks it or that it attacks, and
// that does not attack itself; UINT32_MAX when there is none.
std::uint32_t RivalOf(const TArgGraph& graph, std::uint32_t arg) {
    for (const auto neighbours : {graph.Attackers(arg), graph.Targets(arg)})
        for (std::uint32_t other : neighbours)
            if (other != arg && !graph.AttacksItself(other))
                return other;
    return UINT32_MAX;
}

} // namespace

TEnd EnumerateConflictFree(const TArgGraph& graph, const TRunControl& control,
                           const TExtensionSink& sink, std::size_t most) {
    TSatEngine engine(graph, TBase::ConflictFree, control,
                      {.FalseFirst = true, .Queries = QueriesFor(most)});
    return EnumerateModels(engine, EveryArg(graph), false, sink);
}

TDecision CredulousConflictFree(const TArgGraph& graph, std::uint32_t arg) {
    if (graph.AttacksItself(arg))
        return TDecision{TEnd::Complete, false, std::nullopt};
    return TDecision{TEnd::Complete, true, TExtension{arg}};
}

TDecision ScepticalConflictFree(const TArgGraph&, std::uint32_t) {
    return EmptyCounterExample();
}

TEnd EnumerateAdmissible(const TArgGraph& graph, const TRunControl& control,
                         const TExtensionSink& sink, std::size_t most) {
    // What the grounded extension attacks is in no admissible set: it would
    // have to attack the grounded extension, which defends itself.
    const std::vector<TLabel> grounded = GroundedLabels(graph);
    TSatEngine engine(graph, TBase::Admissible, control,
                      {.FalseFirst = true, .Queries = QueriesFor(most)});
    std::vector<std::uint32_t> free;
    for (std::uint32_t arg = 0; arg < graph.Count(); ++arg) {
        if (grounded[arg] != TLabel::Out) {
            free.push_back(arg);
            continue;
        }
        const int notIn[] = {-engine.In(arg)};
        engine.AddClause(notIn);
    }
    return EnumerateModels(engine, free, false, sink);
}

TDecision CredulousAdmissible(const TArgGraph& graph, std::uint32_t arg,
                              const TRunControl& control) {
    // Every admissible set lies in a complete extension, which is
    // admissible: the complete formula, with the grounded labelling fixed,
    // answers the same and proves a NO sooner (a third on random
    // frameworks of 1,000 arguments with two attackers each).
    return CredulousComplete(graph, arg, control);
}

TDecision ScepticalAdmissible(const TArgGraph&, std::uint32_t) {
    return EmptyCounterExample();
}

TEnd EnumerateNaive(const TArgGraph& graph, const TRunControl& control, const TExtensionSink& sink,
                    std::size_t most) {
    TSatEngine engine(graph, TBase::ConflictFree, control, {.Queries = QueriesFor(most)});
    engine.RequireNaive();
    return EnumerateModels(engine, EveryArg(graph), true, sink);
}

TExtension GrowNaive(const TArgGraph& graph, const TExtension& start) {
    // conflict[a]: a is a member, attacks one or is attacked by one.
    std::vector<std::uint8_t> conflict(graph.Count(), 0);
    std::vector<std::uint8_t> member(graph.Count(), 0);
    auto join = [&](std::uint32_t arg) {
        member[arg] = conflict[arg] = 1;
        for (std::uint32_t other : graph.Attackers(arg))
            conflict[other] = 1;
        for (std::uint32_t other : graph.Targets(arg))
            conflict[other] = 1;
    };
    for (std::uint32_t arg : start)
        join(arg);
    for (std::uint32_t arg = 0; arg < graph.Count(); ++arg)
        if (conflict[arg] == 0 && !graph.AttacksItself(arg))
            join(arg);
    TExtension naive;
    for (std::uint32_t arg = 0; arg < graph.Count(); ++arg)
        if (member[arg] != 0)
            naive.push_back(arg);
    return naive;
}

TDecision CredulousNaive(const TArgGraph& graph, std::uint32_t arg) {
    if (graph.AttacksItself(arg))
        return TDecision{TEnd::Complete, false, std::nullopt};
    return TDecision{TEnd::Complete, true, GrowNaive(graph, {arg})};
}

TDecision ScepticalNaive(const TArgGraph& graph, std::uint32_t arg) {
    if (graph.AttacksItself(arg))
        return TDecision{TEnd::Complete, false, GrowNaive(graph, {})};
    const std::uint32_t rival = RivalOf(graph, arg);
    if (rival == UINT32_MAX)
        return TDecision{TEnd::Complete, true, std::nullopt};
    return TDecision{TEnd::Complete, false, GrowNaive(graph, {rival})};
}

} // namespace velmora
