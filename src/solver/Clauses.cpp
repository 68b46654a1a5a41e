/*
 * Turns sets already found into clauses over the free arguments and drives the SAT engine with
 * them. Both clause builders read the byte map that Members makes. MaximiseIn holds its clause for
 * one solve at a time, while EnumerateModels adds its clauses for good, so the engine no longer
 * admits the models it has listed. LargestAdmissibleWithin needs no solver and works on the graph
 * alone.
 */
#include "solver/Clauses.h"

namespace velmora {

std::vector<std::uint32_t> UndecidedArgs(const std::vector<TLabel>& labels) {
    std::vector<std::uint32_t> undecided;
    for (std::uint32_t arg = 0; arg < labels.size(); ++arg)
        if (labels[arg] == TLabel::Undec)
            undecided.push_back(arg);
    return undecided;
}

std::vector<std::uint8_t> Members(const TExtension& set, std::uint32_t count) {
    std::vector<std::uint8_t> member(count, 0);
    for (std::uint32_t arg : set)
        member[arg] = 1;
    return member;
}

std::vector<int> OutgrowClause(const TSatEngine& engine, const std::vector<std::uint32_t>& free,
                               const std::vector<std::uint8_t>& member) {
    // With free {1, 4, 6} and the set {4} this gives "1 or 6 is IN", which rules out {4} and also
    // the empty set. It is empty when the set holds every free argument.
    std::vector<int> clause;
    for (std::uint32_t arg : free)
        if (member[arg] == 0)
            clause.push_back(engine.In(arg));
    return clause;
}

std::vector<int> ExcludeClause(const TSatEngine& engine, const std::vector<std::uint32_t>& free,
                               const std::vector<std::uint8_t>& member) {
    // For free {1, 4, 6} and the set {4} the clause is "1 IN, or 4 not IN, or 6 IN": only {4}
    // fails it, so its subsets and supersets stay possible.
    std::vector<int> clause;
    clause.reserve(free.size());
    for (std::uint32_t arg : free)
        clause.push_back(member[arg] != 0 ? -engine.In(arg) : engine.In(arg));
    return clause;
}

TSat MaximiseIn(TSatEngine& engine, const std::vector<std::uint32_t>& free, TExtension& set) {
    const std::uint32_t count = engine.Graph().Count();
    std::vector<int> assumptions;
    for (;;) {
        const std::vector<int> outgrow = OutgrowClause(engine, free, Members(set, count));
        if (outgrow.empty())
            return TSat::Sat;
        // The clause fits only the current set, so it hangs on a guard that is assumed for this
        // solve and retired after it. Assuming the members as well makes each Sat answer a
        // strictly larger set, which is why the loop ends.
        const int guard = engine.Guard(outgrow);
        assumptions.assign(1, guard);
        for (std::uint32_t arg : set)
            assumptions.push_back(engine.In(arg));
        const TSat answer = engine.Solve(assumptions);
        if (answer == TSat::Sat)
            set = engine.InSet();
        engine.Retire(guard);
        // Unsat means that nothing larger exists, so `set` is maximal and the result is Sat. After
        // a stop, `set` is still a model but perhaps not a maximal one.
        if (answer != TSat::Sat)
            return answer == TSat::Stopped ? TSat::Stopped : TSat::Sat;
    }
}

TEnd EnumerateModels(TSatEngine& engine, const std::vector<std::uint32_t>& free, bool incomparable,
                     const TExtensionSink& sink) {
    const std::uint32_t count = engine.Graph().Count();
    for (;;) {
        const TSat answer = engine.Solve();
        if (answer == TSat::Stopped)
            return TEnd::Stopped;
        if (answer == TSat::Unsat)
            return TEnd::Complete;
        const TExtension found = engine.InSet();
        // A sink that wants no more ends the walk as Complete, so Complete alone does not prove
        // that every model was listed.
        if (!sink(found))
            return TEnd::Complete;
        const std::vector<std::uint8_t> member = Members(found, count);
        const std::vector<int> block = incomparable ? OutgrowClause(engine, free, member)
                                                    : ExcludeClause(engine, free, member);
        // An empty block means no other model can follow: either nothing is free, or the models
        // are incomparable and this one holds every free argument.
        if (block.empty())
            return TEnd::Complete;
        engine.AddClause(block);
    }
}

// Dropped members make their attackers unanswered in turn.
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
    // This pass leaves `hits` as it was, so each member is judged against the full candidate; the
    // loop below works off what the drops cause.
    for (std::uint32_t arg = 0; arg < count; ++arg) {
        if (candidate[arg] == 0)
            continue;
        for (std::uint32_t attacker : graph.Attackers(arg)) {
            if (hits[attacker] == 0) {
                drop(arg);
                // Leaving at the first unanswered attacker keeps a member from being queued twice,
                // which would lower the counts twice.
                break;
            }
        }
    }
    // `dropped` grows while it is read, hence the index. With attacks 1→2, 2→3, 3→4 and candidate
    // {2, 4}, 2 falls first because nothing attacks 1; then hits[3] reaches 0 and 4 falls too,
    // leaving the empty set.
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

} // namespace velmora
