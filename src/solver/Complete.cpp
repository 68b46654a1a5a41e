// Grounded, complete and stable: the labelling constraints, with the
// grounded labelling fixed first. A stable extension is a conflict-free set
// that attacks every argument outside it, and so complete: its formula needs
// no more than that. Its solver tries false first, which halves the time to
// a first stable extension where every argument has two attackers.
#include "solver/Clauses.h"
#include "solver/Semantics.h"

namespace velmora {

namespace {

TDecision Assuming(TSatEngine& engine, int literal, bool acceptedIfSat) {
    const int assumptions[] = {literal};
    switch (engine.Solve(assumptions)) {
    case TSat::Stopped:
        return TDecision{TEnd::Stopped, false, std::nullopt};
    case TSat::Sat:
        return TDecision{TEnd::Complete, acceptedIfSat, engine.InSet()};
    case TSat::Unsat:
        break;
    }
    return TDecision{TEnd::Complete, !acceptedIfSat, std::nullopt};
}

} // namespace

TExtension GroundedExtension(const TArgGraph& graph) {
    return InArgs(GroundedLabels(graph));
}

TEnd EnumerateComplete(const TArgGraph& graph, const TRunControl& control,
                       const TExtensionSink& sink, std::size_t most) {
    const std::vector<TLabel> grounded = GroundedLabels(graph);
    const std::vector<std::uint32_t> free = UndecidedArgs(grounded);
    // The grounded extension is complete: one complete extension needs no
    // solver.
    if (free.empty() || most == 1) {
        sink(InArgs(grounded));
        return TEnd::Complete;
    }
    TSatEngine engine(graph, TBase::Complete, control, {.Queries = TQueries::Enumeration});
    engine.FixGrounded(grounded);
    return EnumerateModels(engine, free, false, sink);
}

TDecision CredulousComplete(const TArgGraph& graph, std::uint32_t arg, const TRunControl& control) {
    const std::vector<TLabel> grounded = GroundedLabels(graph);
    if (grounded[arg] != TLabel::Undec) {
        const bool in = grounded[arg] == TLabel::In;
        return TDecision{TEnd::Complete, in,
                         in ? std::optional<TExtension>(InArgs(grounded)) : std::nullopt};
    }
    TSatEngine engine(graph, TBase::Complete, control);
    engine.FixGrounded(grounded);
    return Assuming(engine, engine.In(arg), true);
}

TEnd EnumerateStable(const TArgGraph& graph, const TRunControl& control, const TExtensionSink& sink,
                     std::size_t most) {
    const std::vector<TLabel> grounded = GroundedLabels(graph);
    TSatEngine engine(
        graph, TBase::ConflictFree, control,
        {.FalseFirst = true, .Queries = most == 1 ? TQueries::OneAnswer : TQueries::Enumeration});
    engine.FixGrounded(grounded);
    engine.RequireStable();
    return EnumerateModels(engine, UndecidedArgs(grounded), true, sink);
}

TDecision CredulousStable(const TArgGraph& graph, std::uint32_t arg, const TRunControl& control) {
    const std::vector<TLabel> grounded = GroundedLabels(graph);
    TSatEngine engine(graph, TBase::ConflictFree, control, {.FalseFirst = true});
    engine.FixGrounded(grounded);
    engine.RequireStable();
    return Assuming(engine, engine.In(arg), true);
}

TDecision ScepticalStable(const TArgGraph& graph, std::uint32_t arg, const TRunControl& control) {
    const std::vector<TLabel> grounded = GroundedLabels(graph);
    if (grounded[arg] == TLabel::In)
        return TDecision{TEnd::Complete, true, std::nullopt};
    TSatEngine engine(graph, TBase::ConflictFree, control, {.FalseFirst = true});
    engine.FixGrounded(grounded);
    engine.RequireStable();
    return Assuming(engine, -engine.In(arg), false);
}

std::optional<TDecision> StableAcceptance(const TArgGraph& graph, std::uint32_t arg, bool sceptical,
                                          const TRunControl& control) {
    const std::vector<TLabel> grounded = GroundedLabels(graph);
    TSatEngine engine(graph, TBase::ConflictFree, control, {.FalseFirst = true});
    engine.FixGrounded(grounded);
    engine.RequireStable();
    const TDecision decision =
        Assuming(engine, sceptical ? -engine.In(arg) : engine.In(arg), !sceptical);
    if (decision.End == TEnd::Stopped || decision.Witness)
        return decision;
    // No stable extension holds the literal: the answer is the stable one
    // if there is any stable extension at all.
    switch (engine.Solve()) {
    case TSat::Stopped:
        return TDecision{TEnd::Stopped, false, std::nullopt};
    case TSat::Sat:
        return decision;
    case TSat::Unsat:
        break;
    }
    return std::nullopt;
}

} // namespace velmora
