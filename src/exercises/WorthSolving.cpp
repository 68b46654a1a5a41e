/*
 * Decides whether a theory makes a good exercise by solving it and looking at the shape of the
 * answer. WorthSolving first turns away graphs with an isolated argument, which needs no search,
 * and then hands over to the rule of the semantics. Most rules get their sets from ListOf, which
 * gives up one set past the limit, so a theory with very many extensions costs little more than
 * one with nine. A search that was stopped is passed on as Stopped, not as a verdict.
 */
#include "exercises/WorthSolving.h"

#include <algorithm>
#include <vector>

#include "solver/GroundedLabels.h"
#include "solver/Tasks.h"

namespace velmora {

namespace {

// The extensions of `semantics`, sorted, up to one more than the most an
// answer lists.
struct TList {
    TEnd End = TEnd::Complete;
    std::vector<TExtension> Sets;
    // Sets ends at nine entries: the ninth is there to show that eight were not enough. A list
    // that is too long is therefore incomplete, and its contents say nothing about the sets after
    // the cut.
    bool TooMany() const { return Sets.size() > kMostToList; }
};

TList ListOf(const TArgGraph& graph, TSemantics semantics, const TRunControl& control) {
    TList list;
    list.End = EnumerateExtensions(
        graph, semantics, control,
        [&list](const TExtension& extension) {
            list.Sets.push_back(extension);
            return list.Sets.size() <= kMostToList;
        },
        kMostToList + 1);
    // StableWorth and StageWorth compare two lists with !=, which is sound only when both are in
    // the same order, whatever order the searches found the sets in.
    std::sort(list.Sets.begin(), list.Sets.end());
    return list;
}

// Being attacked is enough, in spite of the name: only an argument with neither attackers nor
// targets fails. A graph without arguments passes.
bool EveryArgumentAttacks(const TArgGraph& graph) {
    for (std::uint32_t arg = 0; arg < graph.Count(); ++arg)
        if (graph.Attackers(arg).empty() && graph.Targets(arg).empty())
            return false;
    return true;
}

TWorth Stopped() {
    return TWorth{TEnd::Stopped, false};
}

TWorth Verdict(bool worth) {
    return TWorth{TEnd::Complete, worth};
}

// With a attacking b, and c and d attacking each other, a is IN, b is OUT and c and d are
// undecided: worth solving. With c and d alone nothing is decided, so it is not.
TWorth GroundedWorth(const TArgGraph& graph) {
    const std::vector<TLabel> labels = GroundedLabels(graph);
    const bool undecided = std::find(labels.begin(), labels.end(), TLabel::Undec) != labels.end();
    const bool decided = std::any_of(labels.begin(), labels.end(),
                                     [](TLabel label) { return label != TLabel::Undec; });
    return Verdict(undecided && decided);
}

// At least two extensions, and not too many.
TWorth SeveralWorth(const TArgGraph& graph, TSemantics semantics, const TRunControl& control) {
    const TList list = ListOf(graph, semantics, control);
    if (list.End == TEnd::Stopped)
        return Stopped();
    return Verdict(list.Sets.size() >= 2 && !list.TooMany());
}

// Every stable extension is preferred, so when the preferred list is whole the stable one is too,
// and unequal lists mean that some preferred extension is not stable. Example: a and b attack each
// other and c attacks itself; {a} and {b} are preferred and none is stable.
TWorth StableWorth(const TArgGraph& graph, const TRunControl& control) {
    const TList stable = ListOf(graph, TSemantics::Stable, control);
    const TList preferred = ListOf(graph, TSemantics::Preferred, control);
    if (stable.End == TEnd::Stopped || preferred.End == TEnd::Stopped)
        return Stopped();
    return Verdict(!preferred.TooMany() && stable.Sets != preferred.Sets);
}

// No stable extension: the semi-stable ones are then not simply those.
TWorth SemiStableWorth(const TArgGraph& graph, const TRunControl& control) {
    const TSomeExtension stable = SomeExtension(graph, TSemantics::Stable, control);
    if (stable.End == TEnd::Stopped)
        return Stopped();
    // Where a stable extension exists, the semi-stable and the stage extensions are exactly the
    // stable ones, so one found extension settles the question without listing.
    if (stable.Extension)
        return Verdict(false);
    const TList semiStable = ListOf(graph, TSemantics::SemiStable, control);
    if (semiStable.End == TEnd::Stopped)
        return Stopped();
    // There is no lower bound here: a single semi-stable extension will do.
    return Verdict(!semiStable.TooMany());
}

// No stable extension, and stage extensions that are not the semi-stable
// ones.
TWorth StageWorth(const TArgGraph& graph, const TRunControl& control) {
    const TSomeExtension stable = SomeExtension(graph, TSemantics::Stable, control);
    if (stable.End == TEnd::Stopped)
        return Stopped();
    if (stable.Extension)
        return Verdict(false);
    const TList stage = ListOf(graph, TSemantics::Stage, control);
    const TList semiStable = ListOf(graph, TSemantics::SemiStable, control);
    if (stage.End == TEnd::Stopped || semiStable.End == TEnd::Stopped)
        return Stopped();
    // The semi-stable list needs no check of its own length: if it was cut it has nine sets and
    // the stage list at most eight, so they differ, as the full lists do. Example: in the cycle a,
    // b, c the stage extensions are {a}, {b} and {c}, and the only semi-stable one is empty.
    return Verdict(!stage.TooMany() && stage.Sets != semiStable.Sets);
}

TWorth IdealWorth(const TArgGraph& graph, const TRunControl& control) {
    const TSomeExtension ideal = SomeExtension(graph, TSemantics::Ideal, control);
    if (ideal.End == TEnd::Stopped || !ideal.Extension)
        return Stopped();
    const TExtension grounded = InArgs(GroundedLabels(graph));
    // The ideal extension includes the grounded one, so comparing sizes is enough to tell a
    // strictly larger set. Example: a and b attack each other and b also attacks itself; the
    // grounded extension is empty and the ideal one is {a}.
    return Verdict(ideal.Extension->size() > grounded.size());
}

// At least three admissible sets: the empty one and two more.
TWorth AdmissibleWorth(const TArgGraph& graph, const TRunControl& control) {
    const TList admissible = ListOf(graph, TSemantics::Admissible, control);
    if (admissible.End == TEnd::Stopped)
        return Stopped();
    return Verdict(admissible.Sets.size() >= 3 && !admissible.TooMany());
}

// Whether every attacker of a member of the conflict-free `set` is
// attacked by it.
bool Defends(const TArgGraph& graph, const TExtension& set) {
    std::vector<std::uint8_t> attacked(graph.Count(), 0);
    for (std::uint32_t member : set)
        for (std::uint32_t target : graph.Targets(member))
            attacked[target] = 1;
    // The empty set passes, having no member to defend.
    return std::all_of(set.begin(), set.end(), [&](std::uint32_t member) {
        const auto attackers = graph.Attackers(member);
        return std::all_of(attackers.begin(), attackers.end(),
                           [&](std::uint32_t attacker) { return attacked[attacker] != 0; });
    });
}

// At least two naive sets, one of which is not admissible: naive sets are
// not simply the preferred extensions.
TWorth NaiveWorth(const TArgGraph& graph, const TRunControl& control) {
    const TList naive = ListOf(graph, TSemantics::Naive, control);
    if (naive.End == TEnd::Stopped)
        return Stopped();
    const bool someUndefended =
        std::any_of(naive.Sets.begin(), naive.Sets.end(),
                    [&](const TExtension& set) { return !Defends(graph, set); });
    // Example: when a attacks b and nothing else happens, the naive sets are {a} and {b}, and {b}
    // does not answer a, so this is worth solving.
    return Verdict(naive.Sets.size() >= 2 && !naive.TooMany() && someUndefended);
}

} // namespace

TWorth WorthSolving(const TArgGraph& graph, TSemantics semantics, const TRunControl& control) {
    if (!EveryArgumentAttacks(graph))
        return Verdict(false);
    switch (semantics) {
    case TSemantics::Grounded:
        return GroundedWorth(graph);
    case TSemantics::Complete:
    case TSemantics::Preferred:
        return SeveralWorth(graph, semantics, control);
    case TSemantics::Stable:
        return StableWorth(graph, control);
    case TSemantics::SemiStable:
        return SemiStableWorth(graph, control);
    case TSemantics::Stage:
        return StageWorth(graph, control);
    case TSemantics::Ideal:
        return IdealWorth(graph, control);
    case TSemantics::Admissible:
        return AdmissibleWorth(graph, control);
    case TSemantics::Naive:
        return NaiveWorth(graph, control);
    case TSemantics::ConflictFree:
    case TSemantics::Eager:
    case TSemantics::CF2:
    case TSemantics::Stage2:
        break; // not among ExerciseSemantics()
    }
    return Verdict(false);
}

} // namespace velmora
