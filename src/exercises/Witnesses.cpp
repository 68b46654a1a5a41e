#include "exercises/Witnesses.h"

#include <vector>

namespace velmora {

namespace {

// Which variables of the engine a search is about: IN(a) or RANGE(a).
enum class TFamily { In, Range };

int Literal(const TSatEngine& engine, TFamily family, std::uint32_t arg) {
    return family == TFamily::In ? engine.In(arg) : engine.Range(arg);
}

std::vector<std::uint8_t> MembersOf(const TExtension& set, std::uint32_t count) {
    std::vector<std::uint8_t> member(count, 0);
    for (std::uint32_t arg : set)
        member[arg] = 1;
    return member;
}

// The range of `set`: it and what it attacks.
std::vector<std::uint8_t> RangeOf(const TArgGraph& graph, const TExtension& set) {
    std::vector<std::uint8_t> range = MembersOf(set, graph.Count());
    for (std::uint32_t arg : set)
        for (std::uint32_t target : graph.Targets(arg))
            range[target] = 1;
    return range;
}

TWitness Stopped() {
    return TWitness{TEnd::Stopped, std::nullopt};
}

// A model in which the arguments whose `family` variable is true are all
// of `held` and at least one of `open`, and no others: then, model by
// model, fewer of `open`, until no model has fewer. Gives the IN set of the
// last model.
TWitness LeastBeyond(TSatEngine& engine, TFamily family, const std::vector<std::uint8_t>& held,
                     std::vector<std::uint8_t> open) {
    const auto literal = [&](std::uint32_t arg) { return Literal(engine, family, arg); };
    const std::uint32_t count = engine.Graph().Count();
    TWitness witness;
    for (;;) {
        std::vector<int> assumptions;
        std::vector<int> some;  // one of `open` more
        std::vector<int> fewer; // one of `open` left out
        for (std::uint32_t arg = 0; arg < count; ++arg) {
            if (held[arg] != 0) {
                assumptions.push_back(literal(arg));
            } else if (open[arg] == 0) {
                assumptions.push_back(-literal(arg));
            } else {
                some.push_back(literal(arg));
                fewer.push_back(-literal(arg));
            }
        }
        if (witness.Set && some.size() <= 1)
            return witness; // nothing can be left out
        const int someGuard = engine.Guard(some);
        assumptions.push_back(someGuard);
        int fewerGuard = 0;
        if (witness.Set) {
            fewerGuard = engine.Guard(fewer);
            assumptions.push_back(fewerGuard);
        }
        const TSat answer = engine.Solve(assumptions);
        if (answer == TSat::Sat) {
            // Read before the guards retire: a clause added ends the model.
            witness.Set = engine.InSet();
            const std::vector<std::uint8_t> model =
                family == TFamily::In ? MembersOf(*witness.Set, count) : engine.RangeSet();
            for (std::uint32_t arg = 0; arg < count; ++arg)
                open[arg] = open[arg] != 0 && model[arg] != 0 ? 1 : 0;
        }
        engine.Retire(someGuard);
        if (fewerGuard != 0)
            engine.Retire(fewerGuard);
        if (answer != TSat::Sat)
            return answer == TSat::Stopped ? Stopped() : witness;
    }
}

} // namespace

TWitness LargerSet(const TArgGraph& graph, TBase base, const TExtension& set,
                   const std::optional<TExtension>& within, const TRunControl& control) {
    // Few arguments IN at first: the first model is then near the set.
    TSatEngine engine(graph, base, control, TSolverOptions{.FalseFirst = true});
    const std::vector<std::uint8_t> held = MembersOf(set, graph.Count());
    std::vector<std::uint8_t> open =
        within ? MembersOf(*within, graph.Count()) : std::vector<std::uint8_t>(graph.Count(), 1);
    for (std::uint32_t arg : set)
        open[arg] = 0;
    return LeastBeyond(engine, TFamily::In, held, std::move(open));
}

TWitness LargerRange(const TArgGraph& graph, TBase base, const TExtension& set,
                     const TRunControl& control) {
    TSatEngine engine(graph, base, control, TSolverOptions{.FalseFirst = true});
    engine.AddRange();
    const std::vector<std::uint8_t> held = RangeOf(graph, set);
    std::vector<std::uint8_t> open(graph.Count(), 1);
    for (std::uint32_t arg = 0; arg < graph.Count(); ++arg)
        open[arg] = held[arg] != 0 ? 0 : 1;
    return LeastBeyond(engine, TFamily::Range, held, std::move(open));
}

TWitness SmallerCompleteSet(const TArgGraph& graph, const TExtension& set,
                            const TRunControl& control) {
    TSatEngine engine(graph, TBase::Complete, control);
    const std::vector<std::uint8_t> member = MembersOf(set, graph.Count());
    // Strictly inside: one member left out, every other argument too.
    std::vector<int> leaveOne;
    std::vector<int> outside;
    for (std::uint32_t arg = 0; arg < graph.Count(); ++arg) {
        if (member[arg] != 0)
            leaveOne.push_back(-engine.In(arg));
        else
            outside.push_back(-engine.In(arg));
    }
    const int inside = engine.Guard(leaveOne);
    TWitness witness;
    // Then larger, model by model, while a member more fits.
    std::vector<std::uint8_t> held(graph.Count(), 0);
    for (;;) {
        std::vector<int> assumptions = outside;
        assumptions.push_back(inside);
        std::vector<int> more;
        for (std::uint32_t arg : set) {
            if (held[arg] != 0)
                assumptions.push_back(engine.In(arg));
            else
                more.push_back(engine.In(arg));
        }
        int moreGuard = 0;
        if (witness.Set) {
            moreGuard = engine.Guard(more);
            assumptions.push_back(moreGuard);
        }
        const TSat answer = engine.Solve(assumptions);
        if (answer == TSat::Sat) {
            witness.Set = engine.InSet();
            for (std::uint32_t arg : *witness.Set)
                held[arg] = 1;
        }
        if (moreGuard != 0)
            engine.Retire(moreGuard);
        if (answer != TSat::Sat)
            return answer == TSat::Stopped ? Stopped() : witness;
    }
}

} // namespace velmora
