// Properties that every run must have, checked on many random theories.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "base/Pane.h"
#include "dialectic/OptionSearch.h"
#include "model/Labeling.h"
#include "model/Theory.h"
#include "semantics/Grounded.h"
#include "semantics/Preferred.h"
#include "semantics/Selection.h"
#include "support/RunText.h"

namespace velmora {
namespace {

// A random theory over `names` distinct lower-case names.
std::string RandomTheory(std::mt19937& random, int names) {
    std::string text;
    // Between 1 and names + 2 statements: for 3 names the remainder modulo 5 is 0 to 4, giving 1
    // to 5.
    int statements = 1 + static_cast<int>(random() % static_cast<unsigned>(names + 2));
    for (int s = 0; s < statements; ++s) {
        if (s > 0)
            text += ", ";
        // One to four words, drawn with repetition, so a statement such as "n0 n0" can arise, a
        // self-attack that may leave the theory without a stable extension.
        int words = 1 + static_cast<int>(random() % 4);
        for (int w = 0; w < words; ++w)
            text += (w > 0 ? " n" : "n") + std::to_string(random() % static_cast<unsigned>(names));
    }
    return text;
}

// An empty part lies in every whole, so an empty grounded extension passes.
bool Contains(const NameSet& whole, const NameSet& part) {
    return std::all_of(part.begin(), part.end(),
                       [&](const TArg* arg) { return whole.Contains(*arg); });
}

TEST(RunProperties, ExtensionsAgreeWithEachOther) {
    // The fixed seed gives the same sequence of theories each time, so a failure can be repeated.
    std::mt19937 random(31122026);
    for (int round = 0; round < 1500; ++round) {
        // Sizes cycle from 3 names (round 0) to 12 (round 9), 150 rounds of each.
        std::string text = RandomTheory(random, 3 + round % 10);
        TTheory theory("C");
        test::Read(theory, text);
        TProofLabeling grounded(theory);
        ComputeGrounded(theory, grounded);
        MemoryPane trace, rephrased, extensions;
        // Keep this before ComputePreferred: the theory is the only object both calls take, so
        // whatever the search leaves for it travels there.
        ComputeAllOptions(theory, TSearchSettings{}, trace, rephrased);
        TLabelings preferred;
        ComputePreferred(theory, preferred, extensions);
        // These point at labelings that `preferred` owns, so it must stay alive and unchanged
        // while they are used.
        std::vector<TProofLabeling*> semiStable, stable;
        SelectSemiStable(preferred, semiStable);
        SelectStable(theory, preferred, stable);

        // Even a theory that accepts nothing has the empty set as its preferred extension; with an
        // empty list the loop below would check nothing.
        ASSERT_FALSE(preferred.empty()) << text;
        for (const auto& extension : preferred) {
            // The grounded extension lies in every preferred extension, and
            // no preferred extension attacks itself.
            EXPECT_TRUE(Contains(extension->InSet, grounded.InSet)) << text;
            for (const TArg* in : extension->InSet)
                EXPECT_FALSE(extension->IsAttackedByIn(*in)) << text;
        }
        // Compares addresses, not contents: an equal copy of a preferred labeling would not count.
        auto isPreferred = [&](const TProofLabeling* labeling) {
            return std::any_of(preferred.begin(), preferred.end(),
                               [&](const auto& p) { return p.get() == labeling; });
        };
        EXPECT_FALSE(semiStable.empty()) << text;
        for (const TProofLabeling* labeling : semiStable)
            EXPECT_TRUE(isPreferred(labeling)) << text;
        for (const TProofLabeling* labeling : stable) {
            EXPECT_TRUE(isPreferred(labeling)) << text;
            // A stable extension labels every argument.
            for (const TArg* arg : theory.Args)
                EXPECT_TRUE(labeling->InSet.Contains(*arg) || labeling->OutSet.Contains(*arg))
                    << text;
        }
        // With a stable extension, the semi-stable ones are exactly the stable ones.
        if (!stable.empty()) {
            // Vector equality also compares order, so both selections must keep the same sequence
            // of pointers.
            EXPECT_EQ(semiStable, stable) << text;
        }
    }
}

TEST(RunProperties, RerunGivesTheSamePanes) {
    std::mt19937 random(7);
    // One theory serves all 200 runs, so anything a run leaves behind in it can show up as a
    // difference between the two reports.
    TTheory theory("C");
    for (int round = 0; round < 100; ++round) {
        std::string text = RandomTheory(random, 6);
        auto first = test::RunReport(theory, text);
        auto second = test::RunReport(theory, text);
        EXPECT_EQ(first.Rephrased, second.Rephrased) << text;
        EXPECT_EQ(first.Trace, second.Trace) << text;
        EXPECT_EQ(first.Options, second.Options) << text;
        EXPECT_EQ(first.Extensions, second.Extensions) << text;
    }
}

} // namespace
} // namespace velmora
