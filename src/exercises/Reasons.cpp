/*
 * Judges one set against a semantics and words the first reason why it fails. TSetJudge runs a
 * list of steps chosen by the semantics, from direct checks on the attacks to searches for a
 * better set, and a later step may rely on what the earlier ones settled. Answers that hold for
 * the whole theory are kept between sets: the grounded and ideal extensions and what is
 * sceptically accepted. The two functions at the end check the OUT and UNDEC parts against the IN
 * part alone, without the engine.
 */
#include "exercises/Reasons.h"

#include <algorithm>
#include <iterator>
#include <numeric>

#include "exercises/Exercise.h"
#include "exercises/Witnesses.h"
#include "solver/Tasks.h"

namespace velmora {

namespace {

// One flag per id makes each membership test a single lookup. Every id in the set must be below
// count.
std::vector<std::uint8_t> MembersOf(const TExtension& set, std::uint32_t count) {
    std::vector<std::uint8_t> member(count, 0);
    for (std::uint32_t arg : set)
        member[arg] = 1;
    return member;
}

TExtension Outside(const TExercise& exercise, const std::vector<std::uint8_t>& member) {
    TExtension outside;
    for (std::uint32_t arg = 0; arg < exercise.Count(); ++arg)
        if (member[arg] == 0)
            outside.push_back(arg);
    return outside;
}

// The arguments of `span` in the order of name sets.
template <typename Span>
std::vector<std::uint32_t> InNameOrder(const TExercise& exercise, const Span& args) {
    return exercise.Ordered(TExtension(args.begin(), args.end()));
}

// Having no reason is what lets Judge go on to the next step.
TVerdict Fine() {
    return TVerdict{};
}

TVerdict Broken(TProblem problem, std::string text, std::vector<std::uint32_t> args) {
    return TVerdict{TEnd::Complete, TReason{problem, std::move(text), std::move(args)}};
}

// Neither right nor wrong: Judge passes this on at once, so a stopped run is not taken for a pass.
TVerdict Stopped() {
    return TVerdict{TEnd::Stopped, std::nullopt};
}

// The verdict that a witness set gives: "not WHAT: SET DOES".
TVerdict WitnessVerdict(const TExercise& exercise, const TWitness& witness, TProblem problem,
                        const std::string& what, const std::string& does) {
    // The stop has to be tested before the set: a search cut short may have no witness to show,
    // and that must not read as proof that none exists.
    if (witness.End == TEnd::Stopped)
        return Stopped();
    if (!witness.Set)
        return Fine();
    // With the witness {a, c} this reads, for example, "not maximal: a c is admissible and
    // larger", and the witness's ids go along as the reason's arguments.
    return Broken(problem, "not " + what + ": " + exercise.Text(*witness.Set) + " " + does,
                  *witness.Set);
}

} // namespace

TSetJudge::TSetJudge(const TExercise& exercise, TSemantics semantics, const TRunControl& control)
    : Exercise(exercise), Semantics(semantics), Control(control) {}

// The order of the steps matters. Complete looks only at arguments outside the set and leaves the
// members to Admissible, Stable does not look for conflicts inside the set, and the searches for a
// better set come last, when the simpler reasons are ruled out.
std::vector<TSetJudge::TStep> TSetJudge::Steps(TSemantics semantics) {
    switch (semantics) {
    case TSemantics::Complete:
        return {&TSetJudge::ConflictFree, &TSetJudge::Admissible, &TSetJudge::Complete};
    case TSemantics::Grounded:
        return {&TSetJudge::ConflictFree, &TSetJudge::Admissible, &TSetJudge::Complete,
                &TSetJudge::Least};
    case TSemantics::Preferred:
        // Complete is not needed here: an admissible set that leaves out an argument it defends
        // can be enlarged by it, so Maximal catches that case.
        return {&TSetJudge::ConflictFree, &TSetJudge::Admissible, &TSetJudge::Maximal};
    case TSemantics::Stable:
        return {&TSetJudge::ConflictFree, &TSetJudge::Stable};
    case TSemantics::SemiStable:
        return {&TSetJudge::ConflictFree, &TSetJudge::Admissible, &TSetJudge::Complete,
                &TSetJudge::RangeMaximal};
    case TSemantics::Stage:
        return {&TSetJudge::ConflictFree, &TSetJudge::RangeMaximal};
    case TSemantics::Ideal:
        return {&TSetJudge::ConflictFree, &TSetJudge::Admissible, &TSetJudge::InEveryPreferred,
                &TSetJudge::IdealMaximal};
    case TSemantics::Admissible:
        return {&TSetJudge::ConflictFree, &TSetJudge::Admissible};
    case TSemantics::Naive:
        return {&TSetJudge::ConflictFree, &TSetJudge::Maximal};
    case TSemantics::ConflictFree:
    case TSemantics::Eager:
    case TSemantics::CF2:
    case TSemantics::Stage2:
        break; // not among ExerciseSemantics()
    }
    // With no steps Judge would find nothing wrong with any set, so the semantics must be one that
    // ExerciseSemantics() lists.
    return {};
}

// The first step that objects decides, so a set gets one reason even if it breaks several
// conditions.
TVerdict TSetJudge::Judge(const TExtension& set) {
    for (TStep step : Steps(Semantics)) {
        TVerdict verdict = (this->*step)(set);
        if (verdict.End == TEnd::Stopped || verdict.Reason)
            return verdict;
    }
    return Fine();
}

// Both loops go in the order of names, so of several conflicts the one reported does not depend on
// the ids.
TVerdict TSetJudge::ConflictFree(const TExtension& set) {
    const std::vector<std::uint8_t> member = MembersOf(set, Exercise.Count());
    for (std::uint32_t attacked : Exercise.Ordered(set)) {
        for (std::uint32_t attacker : InNameOrder(Exercise, Exercise.Graph().Attackers(attacked))) {
            if (member[attacker] == 0)
                continue;
            const std::string& name = Exercise.Name(attacker);
            // An argument that attacks itself is found as its own attacker. It gets its own
            // wording and is listed once, not as a pair.
            if (attacker == attacked)
                return Broken(TProblem::ConflictFree,
                              "not conflict-free: " + name + " attacks itself", {attacker});
            return Broken(TProblem::ConflictFree,
                          "not conflict-free: " + name + " attacks " + Exercise.Name(attacked),
                          {attacker, attacked});
        }
    }
    return Fine();
}

// A member is defended when each of its attackers is itself attacked by the set. If b attacks a
// and the set {a} does not strike back, the reason names b as attacker and a as the member left
// undefended.
TVerdict TSetJudge::Admissible(const TExtension& set) {
    const std::vector<std::uint8_t> attacked =
        MembersOf(Exercise.AttackedBy(set), Exercise.Count());
    for (std::uint32_t member : Exercise.Ordered(set)) {
        for (std::uint32_t attacker : InNameOrder(Exercise, Exercise.Graph().Attackers(member))) {
            if (attacked[attacker] != 0)
                continue;
            const std::string& name = Exercise.Name(attacker);
            std::string text = "not admissible: " + name + " attacks " + Exercise.Name(member);
            text += ", and nothing in the set attacks " + name;
            return Broken(TProblem::Admissible, std::move(text), {attacker, member});
        }
    }
    return Fine();
}

TVerdict TSetJudge::Complete(const TExtension& set) {
    const std::uint32_t count = Exercise.Count();
    const std::vector<std::uint8_t> attacked = MembersOf(Exercise.AttackedBy(set), count);
    for (std::uint32_t arg : Exercise.Ordered(Outside(Exercise, MembersOf(set, count)))) {
        const auto attackers = Exercise.Graph().Attackers(arg);
        // all_of is true for an empty range, so an argument without attackers counts as defended,
        // and leaving it out is reported as well.
        if (std::all_of(attackers.begin(), attackers.end(),
                        [&](std::uint32_t attacker) { return attacked[attacker] != 0; }))
            return Broken(TProblem::Complete,
                          "not complete: the set defends " + Exercise.Name(arg) +
                              " but leaves it out",
                          {arg});
    }
    return Fine();
}

// Flags the range, that is the set and what it attacks. A stable set's range covers every
// argument, so anything left over disproves it, and the first by name is reported.
TVerdict TSetJudge::Stable(const TExtension& set) {
    std::vector<std::uint8_t> range = MembersOf(Exercise.AttackedBy(set), Exercise.Count());
    for (std::uint32_t arg : set)
        range[arg] = 1;
    const TExtension outside = Exercise.Ordered(Outside(Exercise, range));
    if (outside.empty())
        return Fine();
    return Broken(TProblem::Stable,
                  "not stable: " + Exercise.Name(outside.front()) +
                      " is neither in the set nor attacked by it",
                  {outside.front()});
}

// The grounded extension is the least complete set, and the earlier steps have shown that this set
// is complete. Equality therefore settles the matter without a search; otherwise a smaller
// complete set is looked for as the witness.
TVerdict TSetJudge::Least(const TExtension& set) {
    // Fetched once and kept for the sets judged later. If no extension comes back, the witness
    // search below still runs under the same Control and gives the verdict.
    if (!Grounded)
        Grounded = SomeExtension(Exercise.Graph(), TSemantics::Grounded, Control).Extension;
    if (Grounded && set == *Grounded)
        return Fine();
    return WitnessVerdict(Exercise, SmallerCompleteSet(Exercise.Graph(), set, Control),
                          TProblem::Least, "least", "is complete and smaller");
}

TVerdict TSetJudge::Maximal(const TExtension& set) {
    // Steps uses Maximal for preferred and naive only, so whatever is not preferred is naive here
    // and is compared with conflict-free sets instead of admissible ones.
    const bool naive = Semantics != TSemantics::Preferred;
    const TWitness larger =
        LargerSet(Exercise.Graph(), naive ? TBase::ConflictFree : TBase::Admissible, set,
                  std::nullopt, Control);
    return WitnessVerdict(Exercise, larger, TProblem::Maximal, "maximal",
                          naive ? "is conflict-free and larger" : "is admissible and larger");
}

TVerdict TSetJudge::RangeMaximal(const TExtension& set) {
    // The other user of this step is semi-stable, whose rivals are complete sets. By then the set
    // itself has passed the matching checks, so only the size of its range is open.
    const bool stage = Semantics == TSemantics::Stage;
    const TWitness larger =
        LargerRange(Exercise.Graph(), stage ? TBase::ConflictFree : TBase::Complete, set, Control);
    return WitnessVerdict(Exercise, larger, TProblem::RangeMaximal, "range maximal",
                          stage ? "is conflict-free and its range is larger"
                                : "is complete and its range is larger");
}

// A set lies in every preferred extension exactly when each member does, so the members are asked
// about one by one. The answers are kept per argument, and sets that share members do not repeat
// the query.
TVerdict TSetJudge::InEveryPreferred(const TExtension& set) {
    for (std::uint32_t member : Exercise.Ordered(set)) {
        auto [known, added] = ScepticallyAccepted.try_emplace(member, false);
        if (added) {
            const TDecision decision =
                velmora::Sceptical(Exercise.Graph(), TSemantics::Preferred, member, Control);
            if (decision.End == TEnd::Stopped) {
                // The false put in by try_emplace is only a placeholder. Left in the map after a
                // stop, it would later pass for a real answer that the argument is not accepted.
                ScepticallyAccepted.erase(known);
                return Stopped();
            }
            known->second = decision.Accepted;
        }
        if (!known->second)
            return Broken(TProblem::InEveryPreferred,
                          "not in every preferred extension: some preferred extension leaves out " +
                              Exercise.Name(member),
                          {member});
    }
    return Fine();
}

TVerdict TSetJudge::IdealMaximal(const TExtension& set) {
    if (!Ideal) {
        TSomeExtension ideal = SomeExtension(Exercise.Graph(), TSemantics::Ideal, Control);
        // Ideal is dereferenced below, so having no extension ends the step in the same way as a
        // stop.
        if (ideal.End == TEnd::Stopped || !ideal.Extension)
            return Stopped();
        Ideal = std::move(ideal.Extension);
    }
    // The ideal extension contains each admissible set that lies in every preferred extension, and
    // the earlier steps have shown this set to be one. If the two differ, the set is strictly
    // smaller and a larger one exists.
    if (set == *Ideal)
        return Fine();
    return WitnessVerdict(
        Exercise, LargerSet(Exercise.Graph(), TBase::Admissible, set, Ideal, Control),
        TProblem::Maximal, "maximal", "is admissible, in every preferred extension, and larger");
}

namespace {

// set_difference needs both inputs in ascending order, as a TExtension is; the result is ascending
// too.
TExtension Minus(const TExtension& from, const TExtension& taken) {
    TExtension rest;
    std::set_difference(from.begin(), from.end(), taken.begin(), taken.end(),
                        std::back_inserter(rest));
    return rest;
}

// The first argument of `args` in the order of name sets.
std::uint32_t FirstNamed(const TExercise& exercise, const TExtension& args) {
    // The set must not be empty, since front() has no element to give then; the callers test that
    // first.
    return exercise.Ordered(args).front();
}

} // namespace

// The right OUT part is exactly what the set attacks. One argument of each kind of mistake is
// named: if IN is a, a attacks only b, and OUT lists c, then b is missing and c is too many, which
// gives "b is attacked by the set; c is not attacked by it".
std::optional<TReason> OutPartReason(const TExercise& exercise, const TExtension& in,
                                     const TExtension& out) {
    const TExtension attacked = exercise.AttackedBy(in);
    const TExtension missing = Minus(attacked, out);
    const TExtension extra = Minus(out, attacked);
    if (missing.empty() && extra.empty())
        return std::nullopt;
    std::string text = "the OUT part is wrong: ";
    std::vector<std::uint32_t> args;
    if (!missing.empty()) {
        args.push_back(FirstNamed(exercise, missing));
        text += exercise.Name(args.back()) + " is attacked by the set";
    }
    if (!extra.empty()) {
        args.push_back(FirstNamed(exercise, extra));
        text += missing.empty() ? "" : "; ";
        // After a first half that already names the set, "it" is enough; standing alone, the
        // sentence has to name the set itself.
        text += exercise.Name(args.back()) +
                (missing.empty() ? " is not attacked by the set" : " is not attacked by it");
    }
    return TReason{TProblem::OutPart, std::move(text), std::move(args)};
}

std::optional<TReason> UndecPartReason(const TExercise& exercise, const TExtension& in,
                                       const TExtension& undec) {
    // Builds the range by appending the set to what it attacks, then sorts it, because Minus needs
    // order. An argument in both stands there twice, which does no harm to the difference.
    TExtension range = exercise.AttackedBy(in);
    range.insert(range.end(), in.begin(), in.end());
    std::sort(range.begin(), range.end());
    // Starts from all ids and takes away the range: with 4 arguments, IN {0} and 0 attacking 1,
    // what remains undecided is {2, 3}.
    TExtension undecided(exercise.Count());
    std::iota(undecided.begin(), undecided.end(), 0U);
    undecided = Minus(undecided, range);
    const TExtension missing = Minus(undecided, undec);
    const TExtension decided = Minus(undec, undecided);
    std::string text = "the UNDEC part is wrong: ";
    std::uint32_t arg = 0;
    // Unlike the OUT part, only one mistake is reported, and an argument missing from the part
    // goes before one wrongly listed.
    if (!missing.empty()) {
        arg = FirstNamed(exercise, missing);
        text += exercise.Name(arg) + " is neither in the set nor attacked by it";
    } else if (!decided.empty()) {
        arg = FirstNamed(exercise, decided);
        // An argument in decided is in the range, so if it is not a member the set attacks it. One
        // that is both is described as a member.
        const bool member = std::binary_search(in.begin(), in.end(), arg);
        text += exercise.Name(arg) + (member ? " is in the set" : " is attacked by the set");
    } else {
        // Nothing missing and nothing too many: the part matches, and the text begun above is
        // dropped.
        return std::nullopt;
    }
    return TReason{TProblem::UndecPart, std::move(text), {arg}};
}

} // namespace velmora
