#include <gtest/gtest.h>

#include <atomic>
#include <initializer_list>
#include <limits>
#include <random>
#include <string>

#include "base/Pane.h"
#include "dialectic/NameClasses.h"
#include "dialectic/OptionSearch.h"
#include "dialectic/Steps.h"
#include "model/Labeling.h"
#include "model/Theory.h"
#include "reference/Defence.h"
#include "support/TheoryText.h"

namespace velmora {
namespace {

// Joins the display texts of a list of labelings with '|'.
std::string Texts(const TLabelings& labelings) {
    std::string out;
    for (const auto& labeling : labelings) {
        if (!out.empty())
            out += '|';
        out += labeling->DisplayText();
    }
    return out;
}

// Joins the NewInSet names of every labeling, trimmed, each set in braces.
std::string NewIns(const TLabelings& labelings) {
    std::string out;
    for (const auto& labeling : labelings) {
        out += '{';
        for (const TArg* name : labeling->NewInSet)
            out += name->Name;
        out += '}';
    }
    return out;
}

std::string Numbered(const char* prefix, int i) {
    std::string word = prefix;
    word += std::to_string(i);
    return word;
}

class StepsTest : public ::testing::Test {
protected:
    TTheory theory{"C"};

    void Read(const std::string& text) { test::Read(theory, text); }
    TArg& Arg(const std::string& word) { return theory.FindOrAddArg(word + " "); }

    // Puts the start option of a proof (IN) or refutation (OUT) search on
    // `word`'s argument.
    TArg& Start(const std::string& word, TSearchKind kind) {
        TArg& arg = Arg(word);
        AddStartOption(arg, kind);
        return arg;
    }

    TProofLabeling Make(std::initializer_list<const char*> in,
                        std::initializer_list<const char*> out,
                        std::initializer_list<const char*> newOut = {}) {
        TProofLabeling labeling(theory);
        for (const char* w : in)
            labeling.InSet.Add(Arg(w));
        for (const char* w : out)
            labeling.OutSet.Add(Arg(w));
        for (const char* w : newOut)
            labeling.NewOutSet.Add(Arg(w));
        return labeling;
    }
};

TEST_F(StepsTest, AttackStepPutsAttackersOutAndEmptiesNewIn) {
    Read("a b1 b2, b1 c1 c2, b2 c3 c4");
    TArg& a = Start("a", TSearchKind::Proof);
    AttackStep(a);
    ASSERT_EQ(Texts(a.Options), "a (b1 b2)");
    EXPECT_TRUE(a.Options[0]->NewInSet.Empty());
    EXPECT_EQ(a.Options[0]->NewOutSet.Text(), "b1 \r\nb2 \r\n");
}

TEST_F(StepsTest, DefenceStepReplacesOptionByEveryCombinationInOrder) {
    Read("a b1 b2, b1 c1 c2, b2 c3 c4");
    TArg& a = Start("a", TSearchKind::Proof);
    TProofLabeling* before = a.Options[0].get();
    AttackStep(a);
    ASSERT_EQ(DefenceStep(a), TStepEnd::Done);
    EXPECT_EQ(Texts(a.Options), "a c1 c3 (b1 b2)|a c2 c3 (b1 b2)|a c1 c4 (b1 b2)|a c2 c4 (b1 b2)");
    EXPECT_EQ(NewIns(a.Options), "{c1 c3 }{c2 c3 }{c1 c4 }{c2 c4 }");
    for (const auto& option : a.Options) {
        EXPECT_TRUE(option->NewOutSet.Empty());
        EXPECT_EQ(option->Owner, &a);
        EXPECT_NE(option.get(), before);
    }
}

// The minimality test, on the expansion of one attacked start option.
TEST_F(StepsTest, DefenceKeepsOnlyMinimalCombinationsInNumberOrder) {
    struct Case {
        const char* text;
        const char* afterAttack;
        const char* successors;
        const char* newIns;
    };
    const Case cases[] = {
        // Combination 0 ({c1}) eliminates 1 and 2.
        {"a b1 b2, b1 c1 c2, b2 c1 c3", "a (b1 b2)", "a c1 (b1 b2)|a c2 c3 (b1 b2)",
         "{c1 }{c2 c3 }"},
        // Two combinations with equal names: only the first survives.
        {"a b1 b2 b3, b1 x, b2 x y, b3 y", "a (b1 b2 b3)", "a x y (b1 b2 b3)", "{x y }"},
        // The unanswered names stand in set order, b before d, so b's
        // defender changes fastest although d attacks a first.
        {"a d b, d x1 x2, b y1 y2", "a (b d)",
         "a x1 y1 (b d)|a x1 y2 (b d)|a x2 y1 (b d)|a x2 y2 (b d)",
         "{x1 y1 }{x1 y2 }{x2 y1 }{x2 y2 }"},
        // A defender kept in the letter case it was first added in.
        {"a b c, b X, c x", "a (b c)", "a X (b c)", "{X }"},
    };
    for (const Case& c : cases) {
        Read(c.text);
        TArg& a = Start("a", TSearchKind::Proof);
        AttackStep(a);
        EXPECT_EQ(Texts(a.Options), c.afterAttack) << c.text;
        ASSERT_EQ(a.Options.size(), 1u);
        TLabelings successors;
        EXPECT_EQ(ExpandDefence(*a.Options[0], successors), TExpansion::Replaced) << c.text;
        EXPECT_EQ(Texts(successors), c.successors) << c.text;
        EXPECT_EQ(NewIns(successors), c.newIns) << c.text;
    }
}

TEST_F(StepsTest, StepsDropWhatCannotStand) {
    struct Case {
        const char* text;
        const char* word;
        bool proof;
        int steps;
        const char* options;
    };
    const Case cases[] = {
        // c cannot be answered: N = 0 and the option goes.
        {"a b, b c", "b", true, 2, ""},
        // a attacks itself: not conflict-free after the attack step.
        {"a a", "a", true, 1, ""},
        // The defender c attacks a: the filter removes the successor.
        {"a b, b c, c a", "a", true, 2, ""},
        // b is already answered by a: the option stays.
        {"a b, b a", "a", true, 2, "a (b)"},
        // Refutation: b defends against a, then c is put OUT.
        {"a b, b c", "a", false, 2, "b (a c)"},
        // b1 takes d, so the IN name of c and C is C, added for b2: only
        // the argument C counts for the conflict test, not c.
        {"a b1 b2 b3, b1 d c, b2 C, b3 d, c a", "a", true, 2, "a C d (b1 b2 b3)"},
        {"a b1 b2 b3, b1 d c, b2 C, b3 d, C a", "a", true, 2, ""},
    };
    for (const Case& c : cases) {
        Read(c.text);
        TArg& arg = Start(c.word, c.proof ? TSearchKind::Proof : TSearchKind::Refutation);
        for (int k = 1; k <= c.steps; ++k) {
            if ((k % 2 == 1) == c.proof)
                AttackStep(arg);
            else
                ASSERT_EQ(DefenceStep(arg), TStepEnd::Done);
        }
        EXPECT_EQ(Texts(arg.Options), c.options) << c.text;
    }
}

TEST_F(StepsTest, OptionWithoutUnansweredNamesStaysTheSameObject) {
    Read("a b, b a, c d, d e");
    TArg& a = Start("a", TSearchKind::Proof);
    AttackStep(a);
    TProofLabeling* answered = a.Options[0].get();
    // A second option, behind it, that needs a defender.
    auto other = std::make_unique<TProofLabeling>(theory, &a);
    other->InSet.Add(Arg("c"));
    other->OutSet.Add(Arg("d"));
    other->NewOutSet.Add(Arg("d"));
    a.Options.push_back(std::move(other));
    ASSERT_EQ(DefenceStep(a), TStepEnd::Done);
    EXPECT_EQ(Texts(a.Options), "a (b)|c e (d)");
    EXPECT_EQ(a.Options[0].get(), answered);
    EXPECT_TRUE(a.Options[0]->NewOutSet.Empty());
    EXPECT_EQ(NewIns(a.Options), "{}{e }");
}

TEST_F(StepsTest, AttackStepLeavesOptionsWithNothingNewAlone) {
    // b's only attacker a is OUT already: nothing is added, nothing tested,
    // although the option is not conflict-free.
    Read("b a, x y");
    TArg& b = Arg("b");
    auto option = std::make_unique<TProofLabeling>(theory, &b);
    option->InSet.Add(Arg("x"));
    option->InSet.Add(Arg("y"));
    option->OutSet.Add(Arg("a"));
    option->NewInSet.Add(b);
    b.Options.push_back(std::move(option));
    AttackStep(b);
    EXPECT_EQ(Texts(b.Options), "x y (a)");
    EXPECT_TRUE(b.Options[0]->NewInSet.Empty());
    EXPECT_TRUE(b.Options[0]->NewOutSet.Empty());

    // Empty lists stay empty under both steps.
    TArg& x = Arg("x");
    AttackStep(x);
    EXPECT_EQ(DefenceStep(x), TStepEnd::Done);
    EXPECT_TRUE(x.Options.empty());
}

TEST_F(StepsTest, AddAttackersOutPutsInAttackersOutToo) {
    Read("a b c, b a");
    auto option = Make({"a", "b"}, {"c"});
    option.NewInSet.Add(Arg("a"));
    EXPECT_TRUE(AddAttackersOut(option));
    EXPECT_EQ(option.DisplayText(), "a b (b c)");
    EXPECT_EQ(option.NewOutSet.Text(), "b \r\n");
    EXPECT_FALSE(AddAttackersOut(option));
}

TEST_F(StepsTest, ConsistencyTests) {
    Read("a b, b c, c, d D, e");
    struct Case {
        TProofLabeling labeling;
        bool conflictFree, outAttacked;
    };
    const Case cases[] = {
        {Make({}, {}), true, true},
        {Make({"a", "c"}, {"b"}), true, true},
        {Make({"a", "b"}, {}), false, true},
        {Make({"a"}, {"b"}), true, false},
        // d's attacker D is found among the IN names as d: case is ignored.
        {Make({"d", "e"}, {}), false, true},
        // d added after D is not added: the set holds D alone.
        {Make({"D", "d"}, {}), true, true},
        {Make({"D", "e"}, {"d"}), true, true},
        // Attacks by IN names are exact: IN d does not attack d for D.
        {Make({"d"}, {"d"}), false, false},
        {Make({"e"}, {"d"}), true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsConflictFree(c.labeling), c.conflictFree) << c.labeling.DisplayText();
        EXPECT_EQ(AllOutAttackedByIn(c.labeling), c.outAttacked) << c.labeling.DisplayText();
        EXPECT_EQ(IsConsistent(c.labeling), c.conflictFree && c.outAttacked)
            << c.labeling.DisplayText();
    }
}

TEST_F(StepsTest, IsIncludedInIgnoresCaseAndRepeats) {
    Read("a, A, b, c");
    const TArg* a = &Arg("a");
    const TArg* A = &Arg("A");
    const TArg* b = &Arg("b");
    const TArg* c = &Arg("c");
    struct Case {
        std::vector<const TArg*> first, second;
        bool included;
    };
    const Case cases[] = {
        {{}, {}, true},      {{}, {a}, true},     {{a}, {}, false},        {{a, b}, {b, a}, true},
        {{a, a}, {a}, true}, {{A}, {a, c}, true}, {{a, b}, {a, c}, false}, {{c}, {a, b}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(reference::IsIncludedIn(c.first, c.second), c.included);
}

TEST_F(StepsTest, CountOfCombinationsNeverOverflows) {
    // 41 names of 3 attackers each: 3^40 still fits in 64 bits, 3^41 not.
    std::string text = "a";
    for (int i = 0; i < 41; ++i)
        text += " b" + std::to_string(i);
    for (int i = 0; i < 41; ++i) {
        text += ", b" + std::to_string(i);
        for (int j = 0; j < 3; ++j)
            text += " c" + std::to_string(i) + "_" + std::to_string(j);
    }
    Read(text + ", e, f");
    std::vector<const TArg*> names;
    for (int i = 0; i < 41; ++i)
        names.push_back(theory.ArgOfName(Numbered("b", i) + " "));
    std::vector<const TArg*> forty(names.begin(), names.begin() + 40);
    EXPECT_EQ(CountCombinations(forty), 12157665459056928801u);
    EXPECT_EQ(CountCombinations(names), std::numeric_limits<std::uint64_t>::max());
    std::vector<const TArg*> few(names.begin(), names.begin() + 3);
    EXPECT_EQ(CountCombinations(few), 27u);
    EXPECT_EQ(CountCombinations({}), 1u);
    // A name without attackers gives 0 even after the product saturated.
    names.push_back(&Arg("e"));
    EXPECT_EQ(CountCombinations(names), 0u);

    // The expansion refuses the first, drops the second.
    TArg& a = Start("a", TSearchKind::Proof);
    AttackStep(a);
    const std::string attacked = Texts(a.Options);
    TLabelings successors;
    EXPECT_EQ(ExpandDefence(*a.Options[0], successors), TExpansion::TooMany);
    EXPECT_TRUE(successors.empty());
    EXPECT_EQ(DefenceStep(a), TStepEnd::TooMany);
    EXPECT_EQ(Texts(a.Options), attacked);
    EXPECT_EQ(a.Options[0]->NewOutSet.Count(), 41u);

    a.Options[0]->OutSet.Add(Arg("e"));
    a.Options[0]->NewOutSet.Add(Arg("e"));
    EXPECT_EQ(ExpandDefence(*a.Options[0], successors), TExpansion::Dropped);
    EXPECT_EQ(DefenceStep(a), TStepEnd::Done);
    EXPECT_TRUE(a.Options.empty());
}

TEST_F(StepsTest, BoundCountsTheWholeStep) {
    // Two options of 4 and 2 combinations and one left alone: 7 in all.
    Read("a b1 b2, b1 c1 c2, b2 c3 c4, x y, y z1 z2, q");
    TArg& a = Start("a", TSearchKind::Proof);
    auto second = std::make_unique<TProofLabeling>(theory, &a);
    second->InSet.Add(Arg("x"));
    second->OutSet.Add(Arg("y"));
    second->NewOutSet.Add(Arg("y"));
    auto third = std::make_unique<TProofLabeling>(theory, &a);
    third->InSet.Add(Arg("q"));
    AttackStep(a);
    a.Options.push_back(std::move(second));
    a.Options.push_back(std::move(third));
    const std::string before = Texts(a.Options);
    ASSERT_EQ(before, "a (b1 b2)|x (y)|q");

    EXPECT_EQ(DefenceStep(a, 6), TStepEnd::TooMany);
    EXPECT_EQ(Texts(a.Options), before);
    EXPECT_EQ(a.Options[0]->NewOutSet.Count(), 2u);

    ASSERT_EQ(DefenceStep(a, 7), TStepEnd::Done);
    EXPECT_EQ(Texts(a.Options), "a c1 c3 (b1 b2)|a c2 c3 (b1 b2)|a c1 c4 (b1 b2)|"
                                "a c2 c4 (b1 b2)|x z1 (y)|x z2 (y)|q");
}

// An expansion whose every name has a single defender has one combination;
// its successor is charged one search step, the names it keeps and two for
// each distinct defender name (letter-case twins counting once), the same as
// any other successor. With bound 1 the step may work 64.
TEST_F(StepsTest, SingleDefencesAreChargedLikeAnyOther) {
    struct Case {
        int names;     // names to answer, each with one defender
        bool twinPair; // the first two defenders are letter-case twins
        TStepEnd end;  // with bound 1
    };
    // a IN and the names OUT are held: 1 + n; the cost is 1 + 1 + n + 2k for
    // k distinct defender names.
    const Case cases[] = {
        {20, false, TStepEnd::Done},    // 62
        {21, false, TStepEnd::TooMany}, // 65
        {21, true, TStepEnd::Done},     // 63
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.names);
        TTheory fresh("C");
        std::string text = "a";
        for (int i = 0; i < c.names; ++i)
            text += " " + Numbered("b", i);
        for (int i = 0; i < c.names; ++i)
            text += ", " + Numbered("b", i) + " " +
                    Numbered(c.twinPair && i == 1 ? "C" : "c", c.twinPair && i == 1 ? 0 : i);
        test::Read(fresh, text);
        TArg& a = *fresh.ArgOfName("a ");
        AddStartOption(a, TSearchKind::Proof);
        AttackStep(a);
        const std::string before = Texts(a.Options);
        EXPECT_EQ(DefenceStep(a, 1), c.end);
        // Unless cut, the option was replaced (by nothing where the twin
        // left a name unanswered).
        EXPECT_EQ(Texts(a.Options) == before, c.end == TStepEnd::TooMany);
    }

    // A few defenders, and an option that holds 60 names: the cost is
    // 1 + 60 + 2k, within 64 only when the two defenders are twins.
    for (bool twins : {false, true}) {
        SCOPED_TRACE(twins ? "twins" : "two names");
        TTheory fresh("C");
        test::Read(fresh, std::string("b0 c0, b1 ") + (twins ? "C0" : "c1"));
        TProofLabeling option(fresh);
        for (int i = 0; i < 58; ++i)
            option.InSet.Add(fresh.FindOrAddArg(Numbered("p", i) + " "));
        for (const char* name : {"b0 ", "b1 "}) {
            option.OutSet.Add(*fresh.ArgOfName(name));
            option.NewOutSet.Add(*fresh.ArgOfName(name));
        }
        TLabelings successors;
        EXPECT_EQ(ExpandDefence(option, successors, 1),
                  twins ? TExpansion::Replaced : TExpansion::TooMany);
    }
}

TEST_F(StepsTest, StopRequestEndsExpansionAndStep) {
    // 4^8 = 65536 combinations, past several looks at the stop request.
    std::string text = "a";
    for (int i = 0; i < 8; ++i)
        text += " b" + std::to_string(i);
    for (int i = 0; i < 8; ++i) {
        text += ", b" + std::to_string(i);
        for (int j = 0; j < 4; ++j)
            text += " c" + std::to_string(i) + "_" + std::to_string(j);
    }
    Read(text);
    TArg& a = Start("a", TSearchKind::Proof);
    AttackStep(a);
    std::atomic<bool> stop{true};
    TRunControl control(&stop, {});
    TLabelings successors;
    EXPECT_EQ(ExpandDefence(*a.Options[0], successors, kMaxDefenceCombinations, control),
              TExpansion::Stopped);
    EXPECT_TRUE(successors.empty());
    EXPECT_EQ(DefenceStep(a, kMaxDefenceCombinations, control), TStepEnd::Stopped);
    EXPECT_EQ(a.Options.size(), 1u);
    EXPECT_EQ(a.Options[0]->NewOutSet.Count(), 8u);

    stop = false;
    EXPECT_EQ(ExpandDefence(*a.Options[0], successors, kMaxDefenceCombinations, control),
              TExpansion::Replaced);
    EXPECT_EQ(successors.size(), 65536u);
}

// The literal expansion's verdict in the search's terms.
TExpansion AsTheSearchSays(reference::TExpansion literal) {
    switch (literal) {
    case reference::TExpansion::Unchanged:
        return TExpansion::Unchanged;
    case reference::TExpansion::Replaced:
        return TExpansion::Replaced;
    case reference::TExpansion::Dropped:
        return TExpansion::Dropped;
    }
    return TExpansion::TooMany;
}

// Compares the real expansion with the literal one on `option`: the same
// result and the same successors, names and letter case included, in order.
void ExpectSameAsLiteral(const TProofLabeling& option, const std::string& where) {
    TLabelings expected;
    TLabelings actual;
    TExpansion literal = AsTheSearchSays(reference::LiteralExpandDefence(option, expected));
    ASSERT_EQ(ExpandDefence(option, actual), literal) << where;
    ASSERT_EQ(actual.size(), expected.size()) << where;
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(actual[i]->InSet.Text(), expected[i]->InSet.Text()) << where << " #" << i;
        EXPECT_EQ(actual[i]->OutSet.Text(), expected[i]->OutSet.Text()) << where << " #" << i;
        EXPECT_EQ(actual[i]->NewInSet.Text(), expected[i]->NewInSet.Text()) << where << " #" << i;
        EXPECT_TRUE(actual[i]->NewOutSet.Empty()) << where;
        EXPECT_EQ(actual[i]->Owner, option.Owner) << where;
    }
}

// Names that repeat in other letter cases, so that attackers and defenders
// fall together inside name sets.
const char* const kWords[] = {"a", "A", "b", "B", "c", "C", "d", "D", "e", "f",
                              "g", "h", "i", "j", "k", "x", "X", "y", "Y", "z"};

// A random theory over the first `size` words, built alike in every theory
// of `theories`: each ordered pair attacks with probability `density`,
// self-attacks included.
void RandomTheory(std::initializer_list<TTheory*> theories, std::mt19937& random, int size,
                  double density) {
    for (TTheory* theory : theories) {
        theory->ClearArgs();
        for (int i = 0; i < size; ++i)
            theory->FindOrAddArg(std::string(kWords[i]) + " ");
    }
    for (int i = 0; i < size; ++i) {
        for (int j = 0; j < size; ++j) {
            if (random() % 1000 < density * 1000) {
                for (TTheory* theory : theories)
                    theory->AddAttack(std::string(kWords[j]) + " ", std::string(kWords[i]) + " ");
            }
        }
    }
}

// The option lists of two arguments, as texts of every set, to compare.
std::string Dump(const TLabelings& options) {
    std::string out;
    for (const auto& option : options)
        out += option->InSet.Text() + "|" + option->OutSet.Text() + "|" + option->NewInSet.Text() +
               "|" + option->NewOutSet.Text() + "\n";
    return out;
}

// The real expansion against the literal one on random labelings of random
// theories, with repeated names, shared attackers and letter-case twins.
TEST_F(StepsTest, ExpansionMatchesLiteralMethod) {
    std::mt19937 random(20240611);
    int replaced = 0;
    int compared = 0;
    for (int round = 0; round < 5000; ++round) {
        int size = 4 + static_cast<int>(random() % (std::size(kWords) - 3));
        RandomTheory({&theory}, random, size, 0.1 + 0.5 * (random() % 100) / 100.0);
        TProofLabeling option(theory, theory.Args[0]);
        for (TArg* arg : theory.Args) {
            switch (random() % 5) {
            case 0:
                option.InSet.Add(*arg);
                break;
            case 1:
            case 2:
                option.OutSet.Add(*arg);
                option.NewOutSet.Add(*arg);
                break;
            case 3:
                option.OutSet.Add(*arg);
                break;
            default:
                break;
            }
        }
        if (CountCombinations(UnansweredNames(option)) > 3000)
            continue;
        ExpectSameAsLiteral(option, "round " + std::to_string(round));
        ++compared;
        replaced +=
            !UnansweredNames(option).empty() && CountCombinations(UnansweredNames(option)) > 0;
    }
    // The random cases reach the interesting branch often.
    EXPECT_GT(compared, 4000);
    EXPECT_GT(replaced, 2000);
}

// The same on the options that real searches expand, and whole defence
// steps against the literal step: the step leaves out early what its filter
// would drop, and must end with exactly the options of the literal step.
TEST_F(StepsTest, DefenceStepsMatchLiteralMethodInsideSearches) {
    TTheory twin("C");
    std::mt19937 random(77);
    int expansions = 0;
    int steps = 0;
    for (int round = 0; round < 400; ++round) {
        int size = 6 + static_cast<int>(random() % (std::size(kWords) - 5));
        RandomTheory({&theory, &twin}, random, size, 0.15 + 0.4 * (random() % 100) / 100.0);
        std::size_t at = random() % theory.Args.Count();
        bool proof = random() % 2 == 0;
        TArg* args[] = {theory.Args[at], twin.Args[at]};
        for (TArg* arg : args)
            AddStartOption(*arg, proof ? TSearchKind::Proof : TSearchKind::Refutation);
        const std::string where = "round " + std::to_string(round);
        for (int k = 1; k <= 12 && !args[0]->Options.empty(); ++k) {
            if ((k % 2 == 1) == proof) {
                AttackStep(*args[0]);
                AttackStep(*args[1]);
                continue;
            }
            bool small = true;
            for (const auto& option : args[0]->Options) {
                if (CountCombinations(UnansweredNames(*option)) > 3000) {
                    small = false;
                    continue;
                }
                ExpectSameAsLiteral(*option, where);
                ++expansions;
            }
            if (!small || args[0]->Options.size() > 500)
                break;
            ASSERT_EQ(DefenceStep(*args[0]), TStepEnd::Done) << where;
            reference::LiteralDefenceStep(*args[1]);
            ASSERT_EQ(Dump(args[0]->Options), Dump(args[1]->Options)) << where << " step " << k;
            ++steps;
        }
    }
    EXPECT_GT(expansions, 300);
    EXPECT_GT(steps, 300);
}

// A defence step that tells whether it changed the options says what a
// snapshot taken before it and OptionsUnchanged say, leaves the same
// options, and when nothing changed leaves that snapshot too.
TEST_F(StepsTest, DefenceStepTellsWhetherItChangedTheOptions) {
    TTheory twin("C");
    std::mt19937 random(1515);
    int unchanged = 0;
    int changed = 0;
    for (int round = 0; round < 300; ++round) {
        int size = 5 + static_cast<int>(random() % (std::size(kWords) - 4));
        RandomTheory({&theory, &twin}, random, size, 0.1 + 0.4 * (random() % 100) / 100.0);
        std::size_t at = random() % theory.Args.Count();
        bool proof = random() % 2 == 0;
        TArg& snapshotted = *theory.Args[at];
        TArg& told = *twin.Args[at];
        AddStartOption(snapshotted, proof ? TSearchKind::Proof : TSearchKind::Refutation);
        AddStartOption(told, proof ? TSearchKind::Proof : TSearchKind::Refutation);
        TNameClasses classes(theory);
        TNameClasses twinClasses(twin);
        const std::string where = "round " + std::to_string(round);
        for (int k = 1; k <= 12; ++k) {
            const TOptionChecks checks =
                proof && k == 1 ? TOptionChecks::Full : TOptionChecks::ChangesOnly;
            if ((k % 2 == 1) == proof) {
                AttackStep(snapshotted, checks, TRunControl());
                AttackStep(told, checks, TRunControl());
                continue;
            }
            SnapshotOptions(snapshotted);
            if (DefenceStep(snapshotted, classes, 2000, TRunControl(), checks) != TStepEnd::Done)
                break;
            bool same = false;
            ASSERT_EQ(DefenceStep(told, twinClasses, 2000, TRunControl(), checks, &same),
                      TStepEnd::Done)
                << where;
            ASSERT_EQ(Dump(told.Options), Dump(snapshotted.Options)) << where << " step " << k;
            ASSERT_EQ(same, OptionsUnchanged(snapshotted)) << where << " step " << k;
            if (same) {
                EXPECT_EQ(Dump(told.PreviousOptions), Dump(snapshotted.PreviousOptions)) << where;
                ++unchanged;
                break;
            }
            ++changed;
        }
    }
    EXPECT_GT(unchanged, 100);
    EXPECT_GT(changed, 100);
}

// Whole searches against searches made of the literal steps: the search
// tests only what each step changes, and leaves out early what the filter
// would drop; the options must come out the same.
TEST_F(StepsTest, SearchesMatchLiteralSteps) {
    TTheory twin("C");
    std::mt19937 random(4242);
    int compared = 0;
    for (int round = 0; round < 250; ++round) {
        int size = 5 + static_cast<int>(random() % (std::size(kWords) - 4));
        RandomTheory({&theory, &twin}, random, size, 0.1 + 0.4 * (random() % 100) / 100.0);
        bool small = true;
        for (TArg* arg : twin.Args)
            small = small && reference::LiteralSearches(*arg, 40, 2000);
        if (!small)
            continue;
        MemoryPane trace;
        MemoryPane rephrased;
        TSearchSettings settings;
        settings.Depth = 40;
        settings.ShowTrace = false;
        ComputeAllOptions(theory, settings, trace, rephrased);
        for (std::size_t i = 0; i < theory.Args.Count(); ++i) {
            ASSERT_EQ(Dump(theory.Args[i]->Options), Dump(twin.Args[i]->Options))
                << "round " << round << ", " << theory.Args[i]->Name;
        }
        ++compared;
    }
    EXPECT_GT(compared, 150);
}

// An expansion with many survivors is searched with the sets that the
// filter would drop left out: defenders attacked by IN names, by forced
// defenders or by each other. The step must still end with the literal
// step's options, also when letter-case twins leave open which argument a
// defender's name stands for (here c or C, forced by b2).
TEST_F(StepsTest, LeavingOutConflictsKeepsTheLiteralResult) {
    std::string pairs;
    std::string attackers;
    for (int i = 1; i <= 8; ++i) {
        std::string n = std::to_string(i);
        attackers += " e" + n;
        pairs += ", e" + n + " f" + n + " g" + n;
    }
    struct Case {
        const char* extra;
        std::size_t options;
    };
    const Case cases[] = {
        {", c a", 256},              // c is attacked, but the IN name is C
        {", C a", 0},                // C itself is attacked by a
        {", g2 f1, f3 a, g4 d", 48}, // f1 with g2, f3, g4 never stand
        {", f5 f5", 128},            // f5 attacks itself
    };
    for (const Case& c : cases) {
        std::string text = "a b1 b2 b3" + attackers + ", b1 d c, b2 C, b3 d" + pairs + c.extra;
        TTheory twin("C");
        Read(text);
        test::Read(twin, text);
        TArg* args[] = {&Arg("a"), twin.ArgOfName("a ")};
        for (TArg* arg : args) {
            AddStartOption(*arg, TSearchKind::Proof);
            AttackStep(*arg);
        }
        ASSERT_EQ(DefenceStep(*args[0]), TStepEnd::Done) << c.extra;
        reference::LiteralDefenceStep(*args[1]);
        EXPECT_EQ(Dump(args[0]->Options), Dump(args[1]->Options)) << c.extra;
        EXPECT_EQ(args[0]->Options.size(), c.options) << c.extra;
    }
}

// The bound also covers what the successors hold: many names with a single
// defender make every successor large although few combinations exist. The
// search keeps its own stack, so thousands of choices in a row are safe.
TEST_F(StepsTest, BudgetCoversWhatSuccessorsHold) {
    struct Case {
        int fixed; // names with one defender of their own
        int pairs; // names with two defenders of their own
        TExpansion expansion;
        std::size_t successors;
    };
    const Case cases[] = {
        {2000, 17, TExpansion::TooMany, 0},
        {0, 3000, TExpansion::TooMany, 0},
        {2000, 3, TExpansion::Replaced, 8},
        {0, 12, TExpansion::Replaced, 4096},
    };
    for (const Case& c : cases) {
        std::string text = "a";
        for (int i = 0; i < c.fixed + c.pairs; ++i)
            text += " b" + std::to_string(i);
        for (int i = 0; i < c.fixed + c.pairs; ++i) {
            text += ", b" + std::to_string(i) + " c" + std::to_string(i);
            if (i >= c.fixed)
                text += " d" + std::to_string(i);
        }
        Read(text);
        TArg& a = Start("a", TSearchKind::Proof);
        AttackStep(a);
        TLabelings successors;
        EXPECT_EQ(ExpandDefence(*a.Options[0], successors), c.expansion) << c.fixed;
        EXPECT_EQ(successors.size(), c.successors) << c.fixed;
    }
}

} // namespace
} // namespace velmora
