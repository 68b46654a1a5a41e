/*
 * Checks the theory's bookkeeping: creating arguments by exact name, recording each attack at both
 * of its ends, grouping names into classes and clearing everything. Small theories are built
 * through FindOrAddArg, AddAttack or input text, and their lists and indexes are then compared.
 * Linear lookups from the reference code serve as an independent check on ArgOfName and on the
 * lists.
 */
#include <gtest/gtest.h>

#include "model/Labeling.h"
#include "model/Theory.h"
#include "reference/Lookups.h"
#include "support/TheoryText.h"

namespace velmora {
namespace {

using test::Names;

// AddAttack takes the attacker first, yet the attacked argument is created first, which gives the
// order "a |b " here. This matches written statements, where the attacked name leads.
TEST(Theory, AttackAppendsAttackedBeforeAttacker) {
    TTheory theory;
    theory.AddAttack("b ", "a ");
    EXPECT_EQ(Names(theory.Args), "a |b ");
    const TArg& a = *theory.Args[0];
    const TArg& b = *theory.Args[1];
    EXPECT_EQ(Names(a.Attackers), "b ");
    EXPECT_EQ(Names(b.Targets), "a ");
    EXPECT_TRUE(a.Targets.Empty());
    EXPECT_TRUE(b.Attackers.Empty());
}

TEST(Theory, RepeatedAttackIsRecordedOnce) {
    TTheory theory;
    theory.AddAttack("b ", "a ");
    theory.AddAttack("b ", "a ");
    EXPECT_EQ(Names(theory.Args[0]->Attackers), "b ");
    EXPECT_EQ(Names(theory.Args[1]->Targets), "a ");
}

TEST(Theory, SelfAttackStandsOnceAtEachEnd) {
    TTheory theory;
    theory.AddAttack("a ", "a ");
    ASSERT_EQ(theory.Args.Count(), 1u);
    EXPECT_EQ(Names(theory.Args[0]->Attackers), "a ");
    EXPECT_EQ(Names(theory.Args[0]->Targets), "a ");
}

TEST(Theory, NamesCompareExactly) {
    TTheory theory;
    TArg& lower = theory.FindOrAddArg("a ");
    TArg& upper = theory.FindOrAddArg("A ");
    EXPECT_NE(&lower, &upper);
    EXPECT_EQ(&theory.FindOrAddArg("a "), &lower);
    EXPECT_EQ(reference::IndexOfName(theory.Args, "a "), 0);
    EXPECT_EQ(reference::IndexOfName(theory.Args, "A "), 1);
    // The trailing blank belongs to the name, so "a" without it finds nothing.
    EXPECT_EQ(reference::IndexOfName(theory.Args, "a"), -1);
    EXPECT_EQ(reference::IndexOfArg(theory.Args, upper), 1);
    EXPECT_EQ(theory.ArgOfName("a"), nullptr);
    EXPECT_EQ(theory.ArgOfName("A "), &upper);
}

// Names equal when letter case is ignored share a name class, and only
// they: the class is the order key's, numbered densely as names first come.
TEST(Theory, NameClassesFollowTheOrderKeys) {
    constexpr std::uint32_t kNoClass = 0xFFFFFFFFu;
    TTheory theory;
    // The literal is split after \x9F because a hex escape takes every hex digit that follows, and
    // the "e" would otherwise become part of it.
    test::Read(theory, "a A b, \xC3\xA9 \xC3\x89 e, B a, Stra\xC3\x9F"
                       "e STRASSE");
    std::uint32_t seen = 0;
    for (const TArg* x : theory.Args) {
        EXPECT_LT(x->NameClass, theory.NameClassCount());
        // The variable seen is the number the next new class must get. For "a A b" the classes run
        // 0, 0, 1: "A " reuses 0 while seen is 1, then "b " takes 1 and moves seen to 2.
        EXPECT_LE(x->NameClass, seen) << "a new class takes the next number";
        if (x->NameClass == seen)
            ++seen;
        for (const TArg* y : theory.Args)
            EXPECT_EQ(x->NameClass == y->NameClass, x->OrderKey == y->OrderKey)
                << x->Name << "|" << y->Name;
    }
    EXPECT_EQ(seen, theory.NameClassCount());
    auto classOf = [&](const char* name) {
        const TArg* arg = theory.ArgOfName(name);
        return arg ? arg->NameClass : kNoClass;
    };
    EXPECT_EQ(classOf("A "), classOf("a "));
    EXPECT_EQ(classOf("B "), classOf("b "));
    EXPECT_EQ(classOf("\xC3\x89 "), classOf("\xC3\xA9 "));
    EXPECT_NE(classOf("e "), classOf("\xC3\xA9 "));
    EXPECT_NE(classOf("a "), classOf("b "));

    theory.ClearArgs();
    // Clearing also restarts the class numbers, so "B " gets 0 although it shared a class with "b
    // " before.
    EXPECT_EQ(theory.NameClassCount(), 0u);
    EXPECT_EQ(theory.FindOrAddArg("B ").NameClass, 0u);
}

TEST(Theory, LoneArgumentKeepsEmptyLists) {
    TTheory theory;
    theory.FindOrAddArg("a ");
    ASSERT_EQ(theory.Args.Count(), 1u);
    EXPECT_TRUE(theory.Args[0]->Attackers.Empty());
    EXPECT_TRUE(theory.Args[0]->Targets.Empty());
}

TEST(Theory, ClearArgsReleasesArgumentsAndOptions) {
    TTheory theory;
    theory.ClearArgs();
    EXPECT_EQ(theory.Args.Count(), 0u);

    TArg& a = theory.FindOrAddArg("a ");
    // The labeling is built from the theory and from the argument that owns it, so ClearArgs has
    // to cope with options that refer back to what is being cleared.
    a.Options.push_back(std::make_unique<TProofLabeling>(theory, &a));
    theory.AddAttack("b ", "a ");
    theory.ClearArgs();
    EXPECT_EQ(theory.Args.Count(), 0u);
    EXPECT_EQ(theory.ArgOfName("a "), nullptr);

    TArg& fresh = theory.FindOrAddArg("a ");
    EXPECT_TRUE(fresh.Options.empty());
    EXPECT_TRUE(fresh.Attackers.Empty());
    // Ids start again from 0 after a clear, as they do in a new theory.
    EXPECT_EQ(fresh.Id, 0u);
}

// The invariants hold after any sequence of statements: both ends agree,
// no list repeats an argument, and the index finds what the scan finds.
TEST(Theory, InvariantsHoldOnMixedInput) {
    TTheory theory;
    // The text mixes a repeated attacker, mutual attacks, a self-attack by x, a bare "c" that
    // already exists, and a second statement for z's neighbours on another line.
    test::Read(theory, "a b c b, b a a, c, A a b,x y z x\nz x y");
    for (std::size_t i = 0; i < theory.Args.Count(); ++i) {
        const TArg* x = theory.Args[i];
        // Two arguments with the same name could not both be found at their own positions, so this
        // also proves that names are unique.
        EXPECT_EQ(reference::IndexOfName(theory.Args, x->Name), static_cast<int>(i));
        EXPECT_EQ(theory.ArgOfName(x->Name), x);
        for (const TArg* y : x->Attackers) {
            EXPECT_GE(reference::IndexOfArg(y->Targets, *x), 0);
            EXPECT_GE(reference::IndexOfArg(theory.Args, *y), 0);
        }
        for (const TArg* y : x->Targets)
            EXPECT_GE(reference::IndexOfArg(y->Attackers, *x), 0);
        for (const TArgs* list : {&x->Attackers, &x->Targets}) {
            // Looking up each entry must return its own position. In a list such as b, c, b the
            // same argument stands at 0 and 2, and one lookup result cannot equal both.
            for (std::size_t p = 0; p < list->Count(); ++p)
                EXPECT_EQ(reference::IndexOfArg(*list, *(*list)[p]), static_cast<int>(p));
        }
    }
}

} // namespace
} // namespace velmora
