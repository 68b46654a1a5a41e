// Semi-stable and stage extensions by range maximisation: a model is grown,
// under assumptions, until no model covers its range and one argument more;
// that range is maximal, and every model with exactly that range is an
// extension. A clause then keeps later ranges from lying inside it. The
// models are complete extensions for semi-stable and conflict-free sets for
// stage.
#include <algorithm>
#include <functional>

#include "solver/Clauses.h"
#include "solver/Semantics.h"

namespace velmora {

namespace {

class TRangeEngine {
public:
    TRangeEngine(const TArgGraph& graph, TBase base, const TRunControl& control)
        : Engine(graph, base, control), WholeFirst(base != TBase::Complete) {
        Engine.AddRange();
        if (base == TBase::Complete) {
            const std::vector<TLabel> grounded = GroundedLabels(graph);
            Engine.FixGrounded(grounded);
            Free = UndecidedArgs(grounded);
        } else {
            for (std::uint32_t arg = 0; arg < graph.Count(); ++arg)
                Free.push_back(arg);
        }
        // Large first models leave less to grow.
        for (std::uint32_t arg : Free)
            Engine.PreferTrue(Engine.In(arg));
    }

    // Calls `each` with the assumptions that fix every maximal range, one
    // range at a time, until it returns false.
    TEnd ForEachMaximalRange(const std::function<bool(const std::vector<int>&)>& each) {
        std::vector<int> assumptions;
        for (;;) {
            TSat answer = TSat::Unsat;
            if (WholeFirst) {
                // A conflict-free set whose range is every argument is a
                // stable extension; where there is one, the stage
                // extensions are the stable ones, and growing a range one
                // argument at a time would take many rounds to find it.
                WholeFirst = false;
                for (std::uint32_t arg : Free)
                    assumptions.push_back(Engine.Range(arg));
                answer = Engine.Solve(assumptions);
                assumptions.clear();
            }
            if (answer == TSat::Unsat)
                answer = Engine.Solve();
            if (answer == TSat::Stopped)
                return TEnd::Stopped;
            if (answer == TSat::Unsat)
                return TEnd::Finished;
            std::vector<std::uint8_t> range = Engine.RangeSet();
            for (;;) {
                const std::vector<int> widen = Outside(range);
                if (widen.empty())
                    break;
                const int guard = Engine.Guard(widen);
                assumptions.assign(1, guard);
                for (std::uint32_t arg : Free)
                    if (range[arg] != 0)
                        assumptions.push_back(Engine.Range(arg));
                answer = Engine.Solve(assumptions);
                if (answer == TSat::Sat)
                    range = Engine.RangeSet();
                Engine.Retire(guard);
                if (answer == TSat::Stopped)
                    return TEnd::Stopped;
                if (answer == TSat::Unsat)
                    break;
            }
            assumptions.clear();
            for (std::uint32_t arg : Free)
                assumptions.push_back(range[arg] != 0 ? Engine.Range(arg) : -Engine.Range(arg));
            const bool more = each(assumptions);
            if (Stopped)
                return TEnd::Stopped;
            if (!more)
                return TEnd::Finished;
            const std::vector<int> block = Outside(range);
            if (block.empty())
                return TEnd::Finished;
            Engine.AddClause(block);
        }
    }

    // Every model with the range that `assumptions` fix, each once.
    bool EnumerateWithin(const std::vector<int>& assumptions, const TExtensionSink& sink) {
        const std::uint32_t count = Engine.Graph().Count();
        for (;;) {
            const TSat answer = Engine.Solve(assumptions);
            if (answer == TSat::Stopped) {
                Stopped = true;
                return false;
            }
            if (answer == TSat::Unsat)
                return true;
            const TExtension found = Engine.InSet();
            if (!sink(found))
                return false;
            // Later ranges differ from this one, so the clause may stay.
            const std::vector<int> block = ExcludeClause(Engine, Free, Members(found, count));
            if (block.empty())
                return true;
            Engine.AddClause(block);
        }
    }

    // A model with the fixed range and `literal` true, if there is one.
    TSat Within(std::vector<int> assumptions, int literal, TExtension& found) {
        assumptions.push_back(literal);
        const TSat answer = Engine.Solve(assumptions);
        if (answer == TSat::Sat)
            found = Engine.InSet();
        if (answer == TSat::Stopped)
            Stopped = true;
        return answer;
    }

    TSatEngine Engine;
    std::vector<std::uint32_t> Free;
    bool Stopped = false;

private:
    bool WholeFirst; // the first range tried is every argument

    std::vector<int> Outside(const std::vector<std::uint8_t>& range) const {
        std::vector<int> clause;
        for (std::uint32_t arg : Free)
            if (range[arg] == 0)
                clause.push_back(Engine.Range(arg));
        return clause;
    }
};

TEnd Enumerate(const TArgGraph& graph, TBase base, const TRunControl& control,
               const TExtensionSink& sink) {
    TRangeEngine ranges(graph, base, control);
    return ranges.ForEachMaximalRange(
        [&](const std::vector<int>& range) { return ranges.EnumerateWithin(range, sink); });
}

// Credulous: some extension holds the argument; sceptical: none lacks it.
TDecision Decide(const TArgGraph& graph, TBase base, std::uint32_t arg, bool sceptical,
                 const TRunControl& control) {
    TRangeEngine ranges(graph, base, control);
    const int literal = sceptical ? -ranges.Engine.In(arg) : ranges.Engine.In(arg);
    TDecision decision{TEnd::Finished, sceptical, std::nullopt};
    TExtension found;
    decision.End = ranges.ForEachMaximalRange([&](const std::vector<int>& range) {
        if (ranges.Within(range, literal, found) != TSat::Sat)
            return true;
        decision.Accepted = !sceptical;
        decision.Witness = found;
        return false;
    });
    if (decision.End == TEnd::Stopped)
        return TDecision{TEnd::Stopped, false, std::nullopt};
    return decision;
}

} // namespace

TEnd EnumerateSemiStable(const TArgGraph& graph, const TRunControl& control,
                         const TExtensionSink& sink) {
    return Enumerate(graph, TBase::Complete, control, sink);
}

TDecision CredulousSemiStable(const TArgGraph& graph, std::uint32_t arg,
                              const TRunControl& control) {
    return Decide(graph, TBase::Complete, arg, false, control);
}

TDecision ScepticalSemiStable(const TArgGraph& graph, std::uint32_t arg,
                              const TRunControl& control) {
    return Decide(graph, TBase::Complete, arg, true, control);
}

TEnd EnumerateStage(const TArgGraph& graph, const TRunControl& control,
                    const TExtensionSink& sink) {
    return Enumerate(graph, TBase::ConflictFree, control, sink);
}

TDecision CredulousStage(const TArgGraph& graph, std::uint32_t arg, const TRunControl& control) {
    return Decide(graph, TBase::ConflictFree, arg, false, control);
}

TDecision ScepticalStage(const TArgGraph& graph, std::uint32_t arg, const TRunControl& control) {
    return Decide(graph, TBase::ConflictFree, arg, true, control);
}

} // namespace velmora
