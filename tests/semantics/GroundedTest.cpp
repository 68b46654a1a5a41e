/*
 * Checks ComputeGrounded and GroundedFrom against texts written by hand, a plain replay of the
 * rule on random theories, and a time limit on a long chain. In theory text the first word of a
 * statement is attacked by the words after it, so "a b" puts b IN and a OUT. Name sets ignore
 * letter case while the theory keeps a and A as two arguments, so the order in which twins are
 * reached can change the result.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <random>

#include "model/Labeling.h"
#include "model/Theory.h"
#include "semantics/Grounded.h"
#include "support/TheoryText.h"

namespace velmora {
namespace {

// The first argument is put OUT beforehand as a trap: "a a" must give "<Empty>", so a leftover a
// would show. An empty theory has no Args[0], hence the guard.
std::string Grounded(const std::string& text) {
    TTheory theory("C");
    test::Read(theory, text);
    TProofLabeling result(theory);
    // Whatever the result held before is discarded.
    if (!theory.Args.Empty()) {
        result.OutSet.Add(*theory.Args[0]);
        result.NewOutSet.Add(*theory.Args[0]);
    }
    ComputeGrounded(theory, result);
    return result.DisplayText();
}

TEST(Grounded, Table) {
    struct Case {
        const char* text;
        const char* grounded;
    };
    // "x B, b" and "b, x B" differ only in order. In the first, B goes IN, puts x OUT, and b then
    // counts as present. In the second, b goes IN first, B counts as present and is never added
    // itself, so x stays unlabelled.
    const Case cases[] = {
        {"", "<Empty>"},
        {"a", "a"},
        {"a, b", "a b"},
        {"a b", "b (a)"},
        {"a b, b c", "a c (b)"},
        {"a b c", "b c (a)"},
        {"a b, b c, c d, d e", "a c e (b d)"},
        {"d e, c d, b c, a b", "a c e (b d)"},
        {"a b1 b2, b1 c1, b2 c2", "a c1 c2 (b1 b2)"},
        {"a b, b a", "<Empty>"},
        {"a a", "<Empty>"},
        {"a b, b c, c a", "<Empty>"},
        {"a b d, b c, c a, d e, e d, f f", "<Empty>"},
        {"a A", "A (a)"},
        {"x B, b", "B (x)"},
        {"b, x B", "b"},
        {"a b, b a, c", "c"},
        {"a b, b a, b c", "a c (b)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Grounded(c.text), c.grounded) << c.text;
}

TEST(Grounded, StartIsClosedAndFrontiersStayEmpty) {
    TTheory theory("C");
    test::Read(theory, "a b, b a, c a");
    TProofLabeling start(theory);
    start.InSet.Add(*theory.ArgOfName("b "));
    // A frontier left in start must have no effect: were a taken as IN, it would appear in the
    // text expected below.
    start.NewInSet.Add(*theory.ArgOfName("a "));
    TProofLabeling result(theory);
    GroundedFrom(theory, start, result);
    // b was given and attacks a, so c, whose one attacker is a, goes IN.
    // b itself is never reached, so nothing goes OUT.
    EXPECT_EQ(result.DisplayText(), "b c");
    EXPECT_TRUE(result.NewInSet.Empty());
    EXPECT_TRUE(result.NewOutSet.Empty());
    EXPECT_EQ(start.DisplayText(), "b");
}

// The rule applied literally: passes over the arguments in theory order
// until a pass changes nothing.
void GroundedByPasses(TTheory& theory, const TProofLabeling& start, TProofLabeling& result) {
    result.InSet.Clear();
    result.OutSet.Clear();
    result.InSet.AddAll(start.InSet);
    result.OutSet.AddAll(start.OutSet);
    bool changed = true;
    while (changed) {
        changed = false;
        for (TArg* arg : theory.Args) {
            // An argument attacked from IN is passed over, not put OUT here. It enters OutSet only
            // when an attacker goes IN below, or from start.
            if (result.InSet.Contains(*arg) || result.IsAttackedByIn(*arg))
                continue;
            // Stays true without attackers, so an unattacked argument goes IN at once.
            bool defended = true;
            for (const TArg* attacker : arg->Attackers)
                defended = defended && result.IsAttackedByIn(*attacker);
            if (!defended)
                continue;
            result.InSet.Add(*arg);
            for (const TArg* target : arg->Targets)
                result.OutSet.Add(*target);
            changed = true;
        }
    }
}

// Random theories over few names in both letter cases, so that case twins
// and the order in which they are reached matter; with random starts too.
TEST(Grounded, SameAsPassesOnRandomTheories) {
    std::mt19937 random(20261231);
    const char* names[] = {"a", "A", "b", "B", "c", "d", "D", "e", "f", "g", "h"};
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        int statements = 1 + static_cast<int>(random() % 9);
        for (int s = 0; s < statements; ++s) {
            if (s > 0)
                text += ", ";
            int words = 1 + static_cast<int>(random() % 4);
            for (int w = 0; w < words; ++w)
                text += std::string(w > 0 ? " " : "") + names[random() % std::size(names)];
        }
        TTheory theory("C");
        test::Read(theory, text);
        TProofLabeling start(theory);
        // A random start need not be consistent: an argument may be both IN and OUT, or IN beside
        // its attacker, and both computations must still agree.
        if (round % 3 == 0) {
            for (TArg* arg : theory.Args) {
                if (random() % 4 == 0)
                    start.InSet.Add(*arg);
                if (random() % 5 == 0)
                    start.OutSet.Add(*arg);
            }
        }
        TProofLabeling fast(theory), literal(theory);
        GroundedFrom(theory, start, fast);
        GroundedByPasses(theory, start, literal);
        ASSERT_TRUE(fast.InSet.SameText(literal.InSet)) << text;
        ASSERT_TRUE(fast.OutSet.SameText(literal.OutSet)) << text;
    }
}

TEST(Grounded, LongChainAgainstTheOrderOfPasses) {
    // a0 is attacked by a1, a1 by a2, ...: one pass per argument if replayed.
    std::vector<std::string> lines;
    const int n = 100000;
    for (int i = 0; i < n; ++i)
        lines.push_back("a" + std::to_string(i) + " a" + std::to_string(i + 1));
    TTheory theory("C");
    ReadInput(lines, theory);
    TProofLabeling result(theory);
    auto begin = std::chrono::steady_clock::now();
    ComputeGrounded(theory, result);
    auto elapsed = std::chrono::steady_clock::now() - begin;
    // The unattacked end, a100000, goes IN and the labels alternate back from it: 50001 even
    // numbers IN, 50000 odd ones OUT.
    EXPECT_EQ(result.InSet.Count(), n / 2 + 1);
    EXPECT_EQ(result.OutSet.Count(), n / 2);
    EXPECT_TRUE(result.InSet.Contains(*theory.ArgOfName("a0 ")));
    EXPECT_LT(elapsed, std::chrono::seconds(5));
}

} // namespace
} // namespace velmora
