/*
 * Routes each task to the code that solves it for the given semantics. Enumerating and counting
 * either go over the components of the graph or, for grounded, ideal and eager, use the single
 * extension. Asking for some extension is an enumeration whose sink stops at the first. Acceptance
 * goes to the function of the semantics, or is read off the single extension by membership.
 */
#include "solver/Tasks.h"

#include <algorithm>

#include "solver/Components.h"
#include "solver/Semantics.h"

namespace velmora {

namespace {

// Binary search needs the extension in ascending order of ids.
bool Contains(const TExtension& set, std::uint32_t arg) {
    return std::binary_search(set.begin(), set.end(), arg);
}

// The semantics with exactly one extension, as a one-time enumeration.
TEnd EnumerateUnique(const TSomeExtension& unique, const TExtensionSink& sink) {
    // Without an extension the sink is never called, and End alone tells the caller how the
    // computation ended. The sink's answer is not needed, as there is nothing further to
    // enumerate.
    if (unique.Extension)
        sink(*unique.Extension);
    return unique.End;
}

// Acceptance under a semantics with one extension: its membership. The
// extension is the witness of a credulous YES and of a sceptical NO.
TDecision Membership(const TSomeExtension& unique, std::uint32_t arg, bool sceptical) {
    // With no extension to look in, the false here is no verdict; the caller has to read End
    // first.
    if (!unique.Extension)
        return TDecision{unique.End, false, std::nullopt};
    const bool accepted = Contains(*unique.Extension, arg);
    TDecision decision{unique.End, accepted, std::nullopt};
    // The two differ for a credulous YES (true, false) and a sceptical NO (false, true), the cases
    // with something to show. A credulous NO and a sceptical YES leave the witness empty.
    if (accepted != sceptical)
        decision.Witness = unique.Extension;
    return decision;
}

// Propagation takes no run control and cannot be stopped, so the end is always Complete.
TSomeExtension Grounded(const TArgGraph& graph) {
    return TSomeExtension{TEnd::Complete, GroundedExtension(graph)};
}

// The extension of a semantics that has exactly one.
TSomeExtension Unique(const TArgGraph& graph, TSemantics semantics, const TRunControl& control) {
    // Every semantics other than ideal and eager falls to the grounded extension, so callers must
    // pass only semantics with a single extension.
    switch (semantics) {
    case TSemantics::Ideal:
        return IdealExtension(graph, control);
    case TSemantics::Eager:
        return EagerExtension(graph, control);
    default:
        return Grounded(graph);
    }
}

} // namespace

TEnd EnumerateExtensions(const TArgGraph& graph, TSemantics semantics, const TRunControl& control,
                         const TExtensionSink& sink, std::size_t most) {
    // `most` matters only on this path; a single extension is handed over at most once anyway.
    if (SplitsOverComponents(semantics))
        return EnumerateOverComponents(graph, semantics, control, sink, most);
    return EnumerateUnique(Unique(graph, semantics, control), sink);
}

TCount CountExtensions(const TArgGraph& graph, TSemantics semantics, const TRunControl& control) {
    if (SplitsOverComponents(semantics))
        return CountOverComponents(graph, semantics, control);
    // The count is known without computing the extension, so this path needs neither the graph nor
    // the control.
    return TCount{TEnd::Complete, 1}; // the one grounded, ideal or eager extension
}

TSomeExtension SomeExtension(const TArgGraph& graph, TSemantics semantics,
                             const TRunControl& control) {
    TSomeExtension some;
    // Returning false from the sink ends the enumeration after the first extension, and the limit
    // of 1 tells the solvers beforehand that no more are wanted. If none is found, Extension stays
    // empty, as for stable semantics on a single argument attacking itself.
    some.End = EnumerateExtensions(
        graph, semantics, control,
        [&some](const TExtension& found) {
            // The sink gets only a reference, so the extension is copied to outlive the call.
            some.Extension = found;
            return false;
        },
        1);
    return some;
}

TDecision Credulous(const TArgGraph& graph, TSemantics semantics, std::uint32_t arg,
                    const TRunControl& control) {
    switch (semantics) {
    case TSemantics::Grounded:
        return Membership(Grounded(graph), arg, false);
    case TSemantics::Complete:
        return CredulousComplete(graph, arg, control);
    case TSemantics::Preferred:
        return CredulousPreferred(graph, arg, control);
    case TSemantics::Stable:
        return CredulousStable(graph, arg, control);
    case TSemantics::SemiStable:
        return CredulousSemiStable(graph, arg, control);
    case TSemantics::Stage:
        return CredulousStage(graph, arg, control);
    case TSemantics::Ideal:
    case TSemantics::Eager:
        return Membership(Unique(graph, semantics, control), arg, false);
    case TSemantics::ConflictFree:
        return CredulousConflictFree(graph, arg);
    case TSemantics::Admissible:
        return CredulousAdmissible(graph, arg, control);
    case TSemantics::Naive:
        return CredulousNaive(graph, arg);
    case TSemantics::CF2:
        return CredulousCF2(graph, arg, control);
    case TSemantics::Stage2:
        return CredulousStage2(graph, arg, control);
    }
    // Every semantics named above returns from its case; this line only serves a value outside
    // them.
    return TDecision{};
}

TDecision Sceptical(const TArgGraph& graph, TSemantics semantics, std::uint32_t arg,
                    const TRunControl& control) {
    switch (semantics) {
    // An argument in the grounded extension is in every complete one. One outside it is missing
    // from the grounded extension, which is itself complete and so serves as the counter-example
    // for both semantics.
    case TSemantics::Grounded:
    case TSemantics::Complete:
        // The grounded extension is the least complete one.
        return Membership(Grounded(graph), arg, true);
    case TSemantics::Preferred:
        return ScepticalPreferred(graph, arg, control);
    case TSemantics::Stable:
        return ScepticalStable(graph, arg, control);
    case TSemantics::SemiStable:
        return ScepticalSemiStable(graph, arg, control);
    case TSemantics::Stage:
        return ScepticalStage(graph, arg, control);
    case TSemantics::Ideal:
    case TSemantics::Eager:
        return Membership(Unique(graph, semantics, control), arg, true);
    case TSemantics::ConflictFree:
        return ScepticalConflictFree(graph, arg);
    case TSemantics::Admissible:
        return ScepticalAdmissible(graph, arg);
    case TSemantics::Naive:
        return ScepticalNaive(graph, arg);
    case TSemantics::CF2:
        return ScepticalCF2(graph, arg, control);
    case TSemantics::Stage2:
        return ScepticalStage2(graph, arg, control);
    }
    return TDecision{};
}

} // namespace velmora
