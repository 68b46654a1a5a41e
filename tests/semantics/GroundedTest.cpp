#include <gtest/gtest.h>

#include "model/Theory.h"
#include "semantics/Grounded.h"
#include "semantics/Labeling.h"
#include "support/TheoryText.h"

namespace velmora {
namespace {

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

} // namespace
} // namespace velmora
