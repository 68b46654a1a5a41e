// Preferred extensions by iterative maximisation: a complete extension that
// no preferred extension found so far contains is grown, under assumptions,
// until no complete extension holds it and one argument more; that is a
// preferred extension, and a clause keeps every later model from lying
// inside it. No candidate is ever tested for maximality by enumeration.
#include <algorithm>

#include "solver/Clauses.h"
#include "solver/Semantics.h"

namespace velmora {

namespace {

struct TPreferredEngine {
    TPreferredEngine(const TArgGraph& graph, const TRunControl& control,
                     TQueries queries = TQueries::Maximisation)
        : Grounded(GroundedLabels(graph)), Free(UndecidedArgs(Grounded)),
          Engine(graph, TBase::Complete, control, {.Queries = queries}) {
        Engine.FixGrounded(Grounded);
        // Large first models leave less to grow.
        for (std::uint32_t arg : Free)
            Engine.PreferTrue(Engine.In(arg));
    }

    // The next preferred extension not yet blocked, into `found`; Unsat when
    // there is none.
    TSat Next(TExtension& found, std::span<const int> assumptions = {}) {
        const TSat answer = Engine.Solve(assumptions);
        if (answer != TSat::Sat)
            return answer;
        found = Engine.InSet();
        return MaximiseIn(Engine, Free, found);
    }

    // Keeps every later model from lying inside `preferred`; false when that
    // leaves nothing (the preferred extension holds every free argument).
    bool Block(const TExtension& preferred) {
        const std::vector<int> clause =
            OutgrowClause(Engine, Free, Members(preferred, Engine.Graph().Count()));
        if (clause.empty())
            return false;
        Engine.AddClause(clause);
        return true;
    }

    std::vector<TLabel> Grounded;
    std::vector<std::uint32_t> Free;
    TSatEngine Engine;
};

} // namespace

TEnd EnumeratePreferred(const TArgGraph& graph, const TRunControl& control,
                        const TExtensionSink& sink, std::size_t most) {
    TPreferredEngine preferred(graph, control,
                               most == 1 ? TQueries::Maximisation : TQueries::Enumeration);
    if (preferred.Free.empty()) {
        sink(InArgs(preferred.Grounded));
        return TEnd::Complete;
    }
    TExtension found;
    for (;;) {
        const TSat answer = preferred.Next(found);
        if (answer == TSat::Stopped)
            return TEnd::Stopped;
        if (answer == TSat::Unsat || !sink(found) || !preferred.Block(found))
            return TEnd::Complete;
    }
}

TDecision CredulousPreferred(const TArgGraph& graph, std::uint32_t arg,
                             const TRunControl& control) {
    TPreferredEngine preferred(graph, control);
    if (preferred.Grounded[arg] == TLabel::Out)
        return TDecision{TEnd::Complete, false, std::nullopt};
    // Growing keeps the argument IN, so the preferred extension holds it.
    const int assumptions[] = {preferred.Engine.In(arg)};
    TExtension found;
    switch (preferred.Next(found, assumptions)) {
    case TSat::Stopped:
        return TDecision{TEnd::Stopped, false, std::nullopt};
    case TSat::Unsat:
        return TDecision{TEnd::Complete, false, std::nullopt};
    case TSat::Sat:
        break;
    }
    return TDecision{TEnd::Complete, true, found};
}

TDecision ScepticalPreferred(const TArgGraph& graph, std::uint32_t arg,
                             const TRunControl& control) {
    TPreferredEngine preferred(graph, control);
    if (preferred.Grounded[arg] == TLabel::In)
        return TDecision{TEnd::Complete, true, std::nullopt};
    // A preferred extension without the argument contains a complete one
    // without it; each such start grows to a preferred extension, which
    // either answers NO or is blocked before the next start.
    const int assumptions[] = {-preferred.Engine.In(arg)};
    TExtension found;
    for (;;) {
        const TSat answer = preferred.Next(found, assumptions);
        if (answer == TSat::Stopped)
            return TDecision{TEnd::Stopped, false, std::nullopt};
        if (answer == TSat::Unsat)
            return TDecision{TEnd::Complete, true, std::nullopt};
        if (!std::binary_search(found.begin(), found.end(), arg))
            return TDecision{TEnd::Complete, false, found};
        if (!preferred.Block(found))
            return TDecision{TEnd::Complete, true, std::nullopt};
    }
}

} // namespace velmora
