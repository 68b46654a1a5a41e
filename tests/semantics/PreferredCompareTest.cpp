// The fast computations against the straightforward ones, on many random
// theories with random options: the same labelings, exactly, in the same
// order.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "base/Pane.h"
#include "model/Labeling.h"
#include "model/Theory.h"
#include "reference/Preferred.h"
#include "semantics/Preferred.h"
#include "semantics/Selection.h"

namespace velmora {
namespace {

// Names that collide when case is ignored, the blank argument and names
// whose texts could be mistaken for one another take part.
const char* const kNames[] = {"a ", "A ", "b ", "c ", "C ", "d ", " ",  "e ",
                              "f ", "g ", "h ", "i ", "j ", "k ", "l ", "m "};

// Arguments fall into up to three blocks whose options mostly name
// arguments of their own block, so that the ambiguous arguments often split
// into groups that do not influence one another, and now and then do.
struct RandomTheory {
    explicit RandomTheory(std::uint32_t seed) : random(seed) {
        const int count = 1 + static_cast<int>(random() % 14);
        for (int i = 0; i < count; ++i)
            theory.FindOrAddArg(kNames[random() % std::size(kNames)]);
        const std::size_t n = theory.Args.Count();
        const std::size_t blocks = 1 + random() % 3;
        auto other = [&](const TArg& arg) -> TArg& {
            if (random() % 8 == 0)
                return *theory.Args[random() % n];
            std::vector<TArg*> block;
            for (TArg* candidate : theory.Args) {
                if (candidate->Id % blocks == arg.Id % blocks)
                    block.push_back(candidate);
            }
            return *block[random() % block.size()];
        };
        for (TArg* arg : theory.Args) {
            const int options = static_cast<int>(random() % 4);
            for (int o = 0; o < options; ++o) {
                auto option = std::make_unique<TProofLabeling>(theory, arg);
                // Mostly the owner IN or OUT, as the option search leaves it.
                switch (random() % 8) {
                case 0:
                    break;
                case 1:
                case 2:
                case 3:
                    option->InSet.Add(*arg);
                    break;
                default:
                    option->OutSet.Add(*arg);
                }
                const int others = static_cast<int>(random() % 4);
                for (int k = 0; k < others; ++k)
                    (random() % 2 ? option->InSet : option->OutSet).Add(other(*arg));
                arg->Options.push_back(std::move(option));
            }
        }
    }
    std::mt19937 random;
    TTheory theory{"C"};
};

std::string Contents(const TProofLabeling& labeling) {
    return labeling.InSet.Text() + "|" + labeling.OutSet.Text();
}

TEST(PreferredCompare, FastAgreesWithStraightforward) {
    int withSeveral = 0;
    for (std::uint32_t seed = 1; seed <= 5000; ++seed) {
        RandomTheory random(seed);
        TLabelings fast, straight;
        MemoryPane fastPane, straightPane;
        ComputePreferred(random.theory, fast, fastPane);
        reference::Preferred(random.theory, straight, straightPane);
        ASSERT_EQ(fast.size(), straight.size()) << "seed " << seed;
        for (std::size_t i = 0; i < fast.size(); ++i) {
            ASSERT_EQ(fast[i]->DisplayText(), straight[i]->DisplayText()) << "seed " << seed;
            ASSERT_EQ(Contents(*fast[i]), Contents(*straight[i])) << "seed " << seed;
        }
        EXPECT_EQ(fastPane.Lines, straightPane.Lines) << "seed " << seed;
        withSeveral += fast.size() > 1;

        std::vector<TProofLabeling*> fastSemi, straightSemi;
        SelectSemiStable(straight, fastSemi);
        reference::SemiStable(straight, straightSemi);
        ASSERT_EQ(fastSemi, straightSemi) << "seed " << seed;
    }
    // The random theories do reach the interesting cases.
    EXPECT_GT(withSeveral, 500);
}

// Lists of labelings with nested, equal and unrelated ranges, longer than
// the preferred extensions of small theories give.
TEST(PreferredCompare, SemiStableAgreesWithStraightforward) {
    int withExcluded = 0;
    for (std::uint32_t seed = 1; seed <= 2000; ++seed) {
        std::mt19937 random(seed);
        TTheory theory("C");
        for (const char* name : {"a ", "A ", "b ", "c ", "d ", "e ", " ", "f "})
            theory.FindOrAddArg(name);
        TLabelings list;
        const int count = static_cast<int>(random() % 30);
        for (int i = 0; i < count; ++i) {
            auto labeling = std::make_unique<TProofLabeling>(theory);
            for (TArg* arg : theory.Args) {
                switch (random() % 4) {
                case 0:
                    labeling->InSet.Add(*arg);
                    break;
                case 1:
                    labeling->OutSet.Add(*arg);
                    break;
                case 2:
                    if (random() % 4 == 0) {
                        labeling->InSet.Add(*arg);
                        labeling->OutSet.Add(*arg);
                    }
                    break;
                default:
                    break;
                }
            }
            list.push_back(std::move(labeling));
        }
        std::vector<TProofLabeling*> fast, straight;
        SelectSemiStable(list, fast);
        reference::SemiStable(list, straight);
        ASSERT_EQ(fast, straight) << "seed " << seed;
        withExcluded += straight.size() < list.size() && straight.size() > 1;
    }
    EXPECT_GT(withExcluded, 500);
}

} // namespace
} // namespace velmora
