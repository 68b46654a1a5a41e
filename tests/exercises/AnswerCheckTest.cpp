// The answer check against the definitions: right answers are right on
// random theories under every semantics; every set that is not an
// extension is explained by the first property of the definition that it
// breaks, with arguments that show it; sets listed twice, wrong OUT parts
// and missing extensions each get their line.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "base/RunControl.h"
#include "exercises/AnswerCheck.h"
#include "exercises/Exercise.h"
#include "exercises/ExerciseCases.h"
#include "exercises/ExerciseSemantics.h"

namespace velmora {
namespace {

using reference::TBroken;
using test::TMask;
using test::TSmallFramework;

// Every check in this file shares this default-constructed control. The sweep over all sets also
// asserts that the check ended as Complete.
const TRunControl kControl;

// One answer and the exact lines it must draw. Answer lines are written as in an answer file:
// members, then OUT in round brackets, then UNDEC in square ones. Empty Findings mean that the
// answer must be judged right.
struct TIssueCase {
    const char* Theory;
    TSemantics Semantics;
    std::vector<std::string> Answer;
    std::vector<std::string> Findings;
};

// Each reason as it reads, on the smallest theory that shows it.
TEST(AnswerCheck, ReasonsReadAsTheyShould) {
    // In a theory the first name of a statement is attacked by the names after it, so "c b" means
    // that b attacks c. In "a b, b a c, c c" the empty set has an empty range, while a attacks b
    // and so defends itself with the range a b; this makes the empty set fail as semi-stable and
    // leaves one extension missing. A wrong OUT or UNDEC part adds no missing line, since the set
    // itself is still listed.
    const TIssueCase cases[] = {
        {"c b",
         TSemantics::Preferred,
         {"b c"},
         {"line 1 (b c): not conflict-free: b attacks c", "1 preferred extension is missing"}},
        {"a a b",
         TSemantics::Stage,
         {"a"},
         {"line 1 (a): not conflict-free: a attacks itself", "1 stage extension is missing"}},
        {"a d, d e",
         TSemantics::Preferred,
         {"a"},
         {"line 1 (a): not admissible: d attacks a, and nothing in the set attacks d",
          "1 preferred extension is missing"}},
        {"a b, b a, e",
         TSemantics::Complete,
         {"a (b)", "b e (a)", "e"},
         {"line 1 (a (b)): not complete: the set defends e but leaves it out",
          "1 complete extension is missing"}},
        {"a, c d, e f, d e d, f c f",
         TSemantics::Preferred,
         {"a"},
         {"line 1 (a): not maximal: a c e is admissible and larger",
          "1 preferred extension is missing"}},
        {"d d, a b, b a",
         TSemantics::Stable,
         {"a (b)"},
         {"line 1 (a (b)): not stable: d is neither in the set nor attacked by it"}},
        {"a b, b c, d c",
         TSemantics::Grounded,
         {"a c (d)"},
         {"line 1 (a c (d)): the OUT part is wrong: b is attacked by the set"}},
        {"a b, b c",
         TSemantics::Grounded,
         {"a c (b c)"},
         {"line 1 (a c (b c)): the OUT part is wrong: c is not attacked by the set"}},
        {"a b, b c, d d", TSemantics::Grounded, {"a c (b) [d]"}, {}},
        {"a b, b c, d d",
         TSemantics::Grounded,
         {"a c (b) []"},
         {"line 1 (a c (b)): the UNDEC part is wrong: d is neither in the set nor attacked by "
          "it"}},
        {"a b, b c, d d",
         TSemantics::Grounded,
         {"a c (b) [b d]"},
         {"line 1 (a c (b) [b d]): the UNDEC part is wrong: b is attacked by the set"}},
        {"a b, b c, d d",
         TSemantics::Grounded,
         {"a c [a d]"},
         {"line 1 (a c [a d]): the UNDEC part is wrong: a is in the set"}},
        {"a b, b a",
         TSemantics::Preferred,
         {"a (b)", "a"},
         {"line 2 (a): listed twice, first on line 1", "1 preferred extension is missing"}},
        {"a b, b a", TSemantics::Preferred, {}, {"2 preferred extensions are missing"}},
        {"a b, b a", TSemantics::Grounded, {}, {"the grounded extension is missing"}},
        {"a b, b a",
         TSemantics::Grounded,
         {"a"},
         {"line 1 (a): not least: <Empty> is complete and smaller",
          "the grounded extension is missing"}},
        {"a b, b a c, c c",
         TSemantics::SemiStable,
         {"<Empty>"},
         {"line 1 (<Empty>): not range maximal: a is complete and its range is larger",
          "1 semi-stable extension is missing"}},
        {"a a b, d e",
         TSemantics::Stage,
         {"e"},
         {"line 1 (e): not range maximal: b e is conflict-free and its range is larger",
          "1 stage extension is missing"}},
        {"a b c, b a",
         TSemantics::Ideal,
         {"b"},
         {"line 1 (b): not maximal: b c is admissible, in every preferred extension, and larger",
          "the ideal extension is missing"}},
        {"a b, b a b",
         TSemantics::Ideal,
         {"<Empty>"},
         {"line 1 (<Empty>): not maximal: a is admissible, in every preferred extension, and "
          "larger",
          "the ideal extension is missing"}},
        {"a b, b a, c a",
         TSemantics::Admissible,
         {"<Empty>", "a", "b", "c"},
         {"line 4 (c): not admissible: a attacks c, and nothing in the set attacks a",
          "1 admissible set is missing"}},
        {"a b, b a, c a",
         TSemantics::Naive,
         {"b c", "c"},
         {"line 2 (c): not maximal: b c is conflict-free and larger", "1 naive set is missing"}},
        {"a b, b a, c a",
         TSemantics::Naive,
         {"b c", "a b"},
         {"line 2 (a b): not conflict-free: b attacks a", "1 naive set is missing"}},
        {"a a", TSemantics::Naive, {}, {"1 naive set is missing"}},
        {"a b, b a",
         TSemantics::Ideal,
         {"a"},
         {"line 1 (a): not in every preferred extension: some preferred extension leaves out a",
          "the ideal extension is missing"}},
    };
    for (const TIssueCase& c : cases) {
        const auto exercise = test::ExerciseOf(c.Theory);
        const TAnswerCheck check =
            CheckAnswer(*exercise, c.Semantics, test::Answer(*exercise, c.Answer), kControl);
        // Whole lists are compared, so the order counts too: findings on answer lines come first
        // and the line on missing extensions comes last.
        EXPECT_EQ(test::FindingLines(check), c.Findings)
            << c.Theory << " under " << SemanticsWord(c.Semantics);
        EXPECT_EQ(check.Right(), c.Findings.empty()) << c.Theory;
    }
}

// Gives rounds * largest theories, for example 25 * 9 = 225, with each size from 1 to `largest`
// once a round. Every third round has no self-attacks, so theories without them are covered as
// well.
std::vector<TFramework> RandomFrameworks(std::uint32_t seed, int rounds, int largest) {
    // The standard fixes the engine's numbers but not those of the distributions, so a seed
    // repeats its theories with one standard library and may give others with another.
    std::mt19937 random(seed);
    std::vector<TFramework> frameworks;
    for (int round = 0; round < rounds; ++round)
        for (int count = 1; count <= largest; ++count)
            frameworks.push_back(test::RandomFramework(
                random, count, std::uniform_real_distribution<>(0.1, 0.45)(random),
                round % 3 == 0 ? 0.0 : 0.15));
    return frameworks;
}

// The reference's extensions as answer lines, shuffled, some with their
// OUT part, some with their OUT and UNDEC parts.
std::vector<TAnswerSet> RightAnswer(const TExercise& exercise, const std::vector<TMask>& sets,
                                    std::mt19937& random) {
    std::vector<TAnswerSet> answer;
    const TSmallFramework small = test::SmallOf(exercise);
    for (TMask mask : sets) {
        TAnswerSet set;
        set.In = test::SetOf(mask, small.Count);
        // An extension is conflict-free under every semantics tested here, so this mask never
        // overlaps the set's own.
        const TMask out = reference::Attacked(small, mask);
        // The position before the shuffle picks the form: sets 0, 3, 6 give only members, sets 1,
        // 4, 7 add OUT, and sets 2, 5, 8 add OUT and UNDEC.
        if (answer.size() % 3 != 0)
            set.Out = test::SetOf(out, small.Count);
        // UNDEC is what remains: with four arguments, the set 0101 and OUT 0010, it is 1000.
        if (answer.size() % 3 == 2)
            set.Undec = test::SetOf(reference::All(small) & ~(mask | out), small.Count);
        answer.push_back(std::move(set));
    }
    // The checker must not depend on the order in which the reference finds its extensions.
    std::shuffle(answer.begin(), answer.end(), random);
    // Lines are numbered after the shuffle, from 1, so that they match the places in the final
    // answer.
    for (std::size_t i = 0; i < answer.size(); ++i)
        answer[i].Line = static_cast<int>(i + 1);
    return answer;
}

// Takes the reference's own extensions as the answer, so a finding means that the checker and the
// definitions disagree. A theory without stable extensions gives an empty answer, which must be
// right too.
TEST(AnswerCheck, RightAnswersAreRightUnderEverySemantics) {
    std::mt19937 random(26);
    for (const TFramework& framework : RandomFrameworks(2026, 25, 9)) {
        const TExercise exercise(framework, "en");
        const TSmallFramework small = test::SmallOf(exercise);
        for (const auto& [semantics, reference] : test::EverySemantics()) {
            const std::vector<TMask> extensions = reference::ExtensionsRef(small, reference);
            const TAnswerCheck check = CheckAnswer(
                exercise, semantics, RightAnswer(exercise, extensions, random), kControl);
            EXPECT_TRUE(check.Right())
                << SemanticsWord(semantics) << " on " << exercise.Count() << " arguments: "
                << (check.Findings.empty() ? "" : FindingLine(check.Findings.front()));
            // The count of extensions and the count of those listed are compared apart from the
            // verdict, so a wrong count shows even when there are no findings.
            EXPECT_EQ(check.Extensions, extensions.size());
            EXPECT_EQ(check.Listed, extensions.size());
        }
    }
}

// Attacks are stored with the attacked argument, so the attacker is looked up as a bit in the
// attacked one's mask.
bool Attacks(const TSmallFramework& af, std::uint32_t attacker, std::uint32_t attacked) {
    return reference::Has(af.AttackersOf[attacked], static_cast<int>(attacker));
}

// The kind of set that a witness of `problem` under `semantics` must be,
// and the arguments it may hold.
struct TWitnessKind {
    // A plain function pointer, enough for the reference's predicates, which need nothing but the
    // theory and the set.
    bool (*Keeps)(const TSmallFramework&, TMask);
    // Set for the ideal semantics alone, where a larger admissible set counts only if every
    // preferred extension contains it.
    bool InsideEveryPreferred = false;
};

// Follows the wording of the reasons: "is complete and smaller", "is conflict-free and larger",
// and so on. A problem that has no witness must be dealt with before this is called, since it
// would fall through to a kind as well.
TWitnessKind WitnessKind(TProblem problem, TSemantics semantics) {
    const bool conflictFreeOnly = semantics == TSemantics::Stage || semantics == TSemantics::Naive;
    // Range maximality has two kinds of witness: under semi-stable a complete set, under stage
    // only a conflict-free one. Stage therefore has to be kept out of this branch.
    if (problem == TProblem::Least || (problem == TProblem::RangeMaximal && !conflictFreeOnly))
        return {reference::Complete};
    if (problem == TProblem::RangeMaximal || conflictFreeOnly)
        return {reference::ConflictFree};
    // What is left is maximality under preferred or ideal, where the larger set must be
    // admissible.
    return {reference::Admissible, semantics == TSemantics::Ideal};
}

// No set of the witness's kind lies strictly between `from` and `to` under
// `key` (the set itself, or its range).
template <typename Key>
bool Nearest(const TSmallFramework& af, const TWitnessKind& kind, TMask from, TMask to, Key key) {
    // Tries all subsets, 2^Count of them, which is at most 128 for the theories of seven arguments
    // that reach this. The loop ends only because All(af) is smaller than the largest TMask.
    const TMask every = reference::InEveryPreferred(af);
    for (TMask other = 0; other <= reference::All(af); ++other) {
        if (!kind.Keeps(af, other) ||
            (kind.InsideEveryPreferred && !reference::Subset(other, every)))
            continue;
        // Both comparisons are strict, so the two ends themselves do not count as lying between.
        // With the range as key, neither does another set whose range equals one of theirs.
        if (reference::StrictSubset(key(from), key(other)) &&
            reference::StrictSubset(key(other), key(to)))
            return false;
    }
    return true;
}

// The arguments of a reason show the property broken: the attack, the
// undefended member, the defended argument left out, the argument outside
// the range, or a set of the right kind, as near to the set as can be.
void ExpectShows(const TExercise& exercise, TSemantics semantics, TMask set,
                 const TReason& reason) {
    const TSmallFramework af = test::SmallOf(exercise);
    const std::vector<std::uint32_t>& args = reason.Args;
    // For a witness the arguments are its members, so an empty list is the empty set, mask 0. For
    // the other problems they are the one or two arguments that the text names.
    const TMask named = test::MaskOf(args);
    const TMask range = reference::Range(af, set);
    const auto name = [&](std::size_t i) { return exercise.Name(args[i]); };
    switch (reason.Problem) {
    case TProblem::ConflictFree:
        // A failed ASSERT leaves only this function, so the caller goes on with the next set. It
        // stands first because the attack proves a conflict only if both its ends are in the set.
        ASSERT_TRUE(reference::Subset(named, set));
        // A self-attack is given as one argument, any other conflict as two, the attacker first.
        if (args.size() == 1) {
            EXPECT_TRUE(Attacks(af, args[0], args[0]));
            EXPECT_EQ(reason.Text, "not conflict-free: " + name(0) + " attacks itself");
        } else {
            EXPECT_TRUE(Attacks(af, args[0], args[1]));
            EXPECT_EQ(reason.Text, "not conflict-free: " + name(0) + " attacks " + name(1));
        }
        return;
    case TProblem::Admissible:
        ASSERT_EQ(args.size(), 2U);
        EXPECT_TRUE(Attacks(af, args[0], args[1]));
        EXPECT_TRUE(reference::Has(set, static_cast<int>(args[1])));
        // The attacker must not be attacked from within the set; otherwise the member would be
        // defended and the reason false.
        EXPECT_FALSE(reference::Has(reference::Attacked(af, set), static_cast<int>(args[0])));
        EXPECT_EQ(reason.Text, "not admissible: " + name(0) + " attacks " + name(1) +
                                   ", and nothing in the set attacks " + name(0));
        return;
    case TProblem::Complete:
        ASSERT_EQ(args.size(), 1U);
        EXPECT_FALSE(reference::Has(set, static_cast<int>(args[0])));
        // Defended but left out is what breaks completeness; an argument that is merely outside
        // the set would prove nothing.
        EXPECT_TRUE(reference::Has(reference::Defended(af, set), static_cast<int>(args[0])));
        return;
    case TProblem::Stable:
        ASSERT_EQ(args.size(), 1U);
        // The range holds the set and what it attacks, so one test covers both halves of "neither
        // in the set nor attacked by it".
        EXPECT_FALSE(reference::Has(range, static_cast<int>(args[0])));
        return;
    case TProblem::InEveryPreferred:
        ASSERT_EQ(args.size(), 1U);
        EXPECT_TRUE(reference::Has(set, static_cast<int>(args[0])));
        EXPECT_FALSE(reference::Has(reference::InEveryPreferred(af), static_cast<int>(args[0])));
        return;
    // Least, Maximal and RangeMaximal are left, and they share the checks on a witness below. Any
    // other problem also gets here and fails the last ASSERT.
    default:
        break;
    }
    const TWitnessKind kind = WitnessKind(reason.Problem, semantics);
    EXPECT_TRUE(kind.Keeps(af, named)) << reason.Text;
    const auto itself = [](TMask s) { return s; };
    const auto rangeOf = [&](TMask s) { return reference::Range(af, s); };
    if (reason.Problem == TProblem::Least) {
        EXPECT_TRUE(reference::StrictSubset(named, set)) << reason.Text;
        // The witness is the smaller end here, so it comes first; for the two maximal problems the
        // set does.
        EXPECT_TRUE(Nearest(af, kind, named, set, itself)) << reason.Text;
    } else if (reason.Problem == TProblem::Maximal) {
        EXPECT_TRUE(reference::StrictSubset(set, named)) << reason.Text;
        if (kind.InsideEveryPreferred) {
            EXPECT_TRUE(reference::Subset(named, reference::InEveryPreferred(af)));
        }
        EXPECT_TRUE(Nearest(af, kind, set, named, itself)) << reason.Text;
    } else {
        ASSERT_EQ(reason.Problem, TProblem::RangeMaximal) << reason.Text;
        // Only the ranges must grow. The witness need not contain the set, so a plain superset
        // test would reject good reasons.
        EXPECT_TRUE(reference::StrictSubset(range, rangeOf(named))) << reason.Text;
        EXPECT_TRUE(Nearest(af, kind, set, named, rangeOf)) << reason.Text;
    }
}

// Every set of every small random theory, listed once: each is judged an
// extension exactly when the definitions say so, and otherwise by the first
// property that they say it breaks.
TEST(AnswerCheck, EverySetGetsTheFirstPropertyItBreaks) {
    // Gives 84 theories of up to seven arguments, few enough to list every subset and to search
    // them all again for each witness.
    for (const TFramework& framework : RandomFrameworks(1226, 12, 7)) {
        const TExercise exercise(framework, "en");
        const TSmallFramework small = test::SmallOf(exercise);
        std::vector<TAnswerSet> answer;
        for (TMask set = 0; set <= reference::All(small); ++set) {
            answer.emplace_back();
            answer.back().Line = static_cast<int>(set + 1);
            answer.back().In = test::SetOf(set, small.Count);
        }
        // The same answer serves every semantics, as listing all subsets leaves no extension out
        // whatever the rule.
        for (const auto& [semantics, reference] : test::EverySemantics()) {
            const TAnswerCheck check = CheckAnswer(exercise, semantics, answer, kControl);
            // Sets without a finding are read as extensions below, which holds only if the check
            // ran to its end.
            ASSERT_EQ(check.End, TEnd::Complete);
            // Indexed by line, which starts at 1, so one slot more than there are sets. The
            // pointers refer into check.Findings and last as long as `check` does.
            std::vector<const TFinding*> ofLine(answer.size() + 1, nullptr);
            for (const TFinding& finding : check.Findings)
                ofLine[finding.Line] = &finding;
            EXPECT_EQ(ofLine[0], nullptr) << "every extension is listed";
            for (TMask set = 0; set <= reference::All(small); ++set) {
                // Empty when the set is an extension under this semantics.
                const std::optional<TBroken> broken = reference::FirstBroken(small, reference, set);
                const TFinding* finding = ofLine[set + 1];
                SCOPED_TRACE(std::string(SemanticsWord(semantics)) + ", " +
                             exercise.Text(answer[set].In) + " of " + std::to_string(small.Count) +
                             " arguments");
                // Fails both when a wrong set is accepted and when an extension is rejected. It
                // also makes sure that `finding` is not null where it is used below.
                ASSERT_EQ(finding == nullptr, !broken.has_value())
                    << (finding ? finding->Reason.Text : "judged an extension");
                if (!broken)
                    continue;
                // A set may break several properties, and the checker must name the one that comes
                // first in the definition.
                ASSERT_EQ(finding->Reason.Problem, test::ProblemOf(*broken))
                    << finding->Reason.Text;
                ExpectShows(exercise, semantics, set, finding->Reason);
            }
        }
    }
}

// Right answers made wrong one way at a time: each way gives its own line.
TEST(AnswerCheck, EachWayOfBeingWrongGetsItsLine) {
    std::mt19937 random(4);
    int checked = 0;
    for (const TFramework& framework : RandomFrameworks(626, 10, 8)) {
        const TExercise exercise(framework, "en");
        const TSmallFramework small = test::SmallOf(exercise);
        for (const auto& [semantics, reference] : test::EverySemantics()) {
            const std::vector<TMask> extensions = reference::ExtensionsRef(small, reference);
            // Each change below works on the first set, so there has to be one; a theory without
            // stable extensions is skipped.
            if (extensions.empty())
                continue;
            std::vector<TAnswerSet> right = RightAnswer(exercise, extensions, random);
            // Takes the answer by value and numbers it anew, so that dropped or repeated sets
            // leave no gaps or double line numbers and `right` stays as it was.
            const auto check = [&](std::vector<TAnswerSet> answer) {
                for (std::size_t i = 0; i < answer.size(); ++i)
                    answer[i].Line = static_cast<int>(i + 1);
                return CheckAnswer(exercise, semantics, answer, kControl);
            };
            // Grounded and ideal have exactly one extension, hence "the ideal extension is
            // missing" but "1 naive set is missing".
            const bool one = semantics == TSemantics::Grounded || semantics == TSemantics::Ideal;
            const bool sets = semantics == TSemantics::Admissible || semantics == TSemantics::Naive;
            const std::string missing = std::string(one ? "the " : "1 ") +
                                        std::string(SemanticsWord(semantics)) +
                                        (sets ? " set" : " extension") + " is missing";

            // The answer is shuffled, so leaving out its first set drops a random extension.
            std::vector<TAnswerSet> dropped(right.begin() + 1, right.end());
            EXPECT_EQ(test::FindingLines(check(dropped)), std::vector<std::string>{missing});

            std::vector<TAnswerSet> twice = right;
            twice.push_back(right.front());
            const TAnswerCheck twiceCheck = check(twice);
            ASSERT_EQ(twiceCheck.Findings.size(), 1U);
            EXPECT_EQ(twiceCheck.Findings[0].Reason.Problem, TProblem::Twice);
            EXPECT_EQ(twiceCheck.Findings[0].Reason.Text, "listed twice, first on line 1");

            std::vector<TAnswerSet> wrongOut = right;
            const auto arg = static_cast<std::uint32_t>(random() % exercise.Count());
            // Starts from the right OUT part and flips one random argument: it is taken out if
            // attacked and put in if not. Exactly one argument is then wrong, and the text must
            // name it. It may even be a member of the set.
            TExtension out = exercise.AttackedBy(wrongOut[0].In);
            const auto at = std::find(out.begin(), out.end(), arg);
            // Kept before the change, since erasing or inserting invalidates `at` and the expected
            // text still needs to know which way it went.
            const bool attacked = at != out.end();
            // Inserting at the upper bound keeps the OUT part in ascending order.
            attacked ? (void)out.erase(at)
                     : (void)out.insert(std::upper_bound(out.begin(), out.end(), arg), arg);
            wrongOut[0].Out = out;
            const TAnswerCheck outCheck = check(wrongOut);
            ASSERT_EQ(outCheck.Findings.size(), 1U);
            EXPECT_EQ(outCheck.Findings[0].Reason.Problem, TProblem::OutPart);
            EXPECT_EQ(outCheck.Findings[0].Reason.Text,
                      "the OUT part is wrong: " + exercise.Name(arg) +
                          (attacked ? " is attacked by the set" : " is not attacked by the set"));
            ++checked;
        }
    }
    // Ten rounds of eight sizes under nine semantics give 720 pairs at most. The bound makes sure
    // that skipping empty ones does not leave the test with little to check.
    EXPECT_GT(checked, 300);
}

// Extensions are counted, never listed: 70 pairs of arguments that attack
// each other have 2^70 preferred extensions.
TEST(AnswerCheck, CountsPastEveryMachineInteger) {
    std::string text;
    std::string first;
    // Each pair adds a line such as "x1 y1, y1 x1" and doubles the number of preferred extensions,
    // as either side can be chosen. The answer takes every x, which is one of them.
    for (int pair = 1; pair <= 70; ++pair) {
        const std::string x = "x" + std::to_string(pair);
        const std::string y = "y" + std::to_string(pair);
        text += x + " " + y + ", " + y + " " + x + "\n";
        first += x + " ";
    }
    const auto exercise = test::ExerciseOf(text);
    const TAnswerCheck check =
        CheckAnswer(*exercise, TSemantics::Preferred, test::Answer(*exercise, {first}), kControl);
    // 2^70 - 1 of them.
    EXPECT_EQ(test::FindingLines(check),
              std::vector<std::string>{"1180591620717411303423 preferred extensions are missing"});
}

// A chain of 200,000 arguments, each attacked by the next: the grounded
// extension is every other one, from the unattacked end.
TEST(AnswerCheck, ChecksLargeTheories) {
    // Long enough to show recursion along the chain or work that grows with the square of its
    // length in the check.
    constexpr int kLength = 200'000;
    TFramework chain;
    chain.Attackers.resize(kLength);
    for (int i = 0; i < kLength; ++i) {
        chain.Names.push_back("n" + std::to_string(i));
        // The last argument gets no attacker, and the grounded extension grows from there: n199999
        // is in, n199998 out, n199997 in.
        if (i + 1 < kLength)
            chain.Attackers[i].push_back(static_cast<std::uint32_t>(i + 1));
    }
    const TExercise exercise(chain, "en");
    TAnswerSet grounded;
    grounded.Line = 1;
    // Walks the odd numbers from 199999 down to 1 and inserts each in front, so the members end up
    // ascending and In[k] is n(2k+1).
    for (int i = kLength - 1; i >= 0; i -= 2)
        grounded.In.insert(grounded.In.begin(), static_cast<std::uint32_t>(i));
    EXPECT_TRUE(CheckAnswer(exercise, TSemantics::Grounded, {grounded}, kControl).Right());

    // Without n2001, n2000 is no longer attacked, and n1999 not defended.
    TAnswerSet gap = grounded;
    // In[1000] is n2001 by that rule; the expected text below depends on removing exactly this
    // one.
    ASSERT_EQ(exercise.Name(gap.In[1000]), "n2001");
    gap.In.erase(gap.In.begin() + 1000);
    // Removing a member causes no conflict, so admissibility is the first property to break. Only
    // the first finding is compared, as a line on missing extensions can follow.
    const TAnswerCheck check = CheckAnswer(exercise, TSemantics::Complete, {gap}, kControl);
    ASSERT_FALSE(check.Findings.empty());
    EXPECT_EQ(check.Findings.front().Reason.Text,
              "not admissible: n2000 attacks n1999, and nothing in the set attacks n2000");
}

// A blank statement makes an argument that no answer can name; it stands
// in no set.
TEST(AnswerCheck, LeavesOutTheArgumentOfABlankStatement) {
    const auto exercise = test::ExerciseOf("a b, ");
    // Counts a and b but not the blank. If it counted, it would be unattacked and so belong to the
    // grounded extension, and no answer could be right.
    EXPECT_EQ(exercise->Count(), 2U);
    EXPECT_TRUE(
        CheckAnswer(*exercise, TSemantics::Grounded, test::Answer(*exercise, {"b (a)"}), kControl)
            .Right());
}

} // namespace
} // namespace velmora
