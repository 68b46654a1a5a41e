#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "base/Pane.h"
#include "base/RunControl.h"
#include "model/Labeling.h"
#include "model/NameSet.h"
#include "model/Theory.h"
#include "reference/Preferred.h"

namespace velmora {
namespace {

// A theory whose arguments are made on demand, so a test can name them.
class LabelingTest : public ::testing::Test {
protected:
    TTheory theory{"C"};
    TArg& Arg(const std::string& word) { return theory.FindOrAddArg(word + " "); }
    TProofLabeling Make(std::initializer_list<const char*> in,
                        std::initializer_list<const char*> out) {
        TProofLabeling labeling(theory);
        for (const char* w : in)
            labeling.InSet.Add(Arg(w));
        for (const char* w : out)
            labeling.OutSet.Add(Arg(w));
        return labeling;
    }
};

TEST_F(LabelingTest, DisplayTexts) {
    struct Case {
        std::initializer_list<const char*> in, out;
        const char* text;
    };
    const Case cases[] = {
        {{"a", "b", "c"}, {"d", "e"}, "a b c (d e)"},
        {{"a"}, {}, "a"},
        {{}, {"d"}, "(d)"},
        {{}, {}, "<Empty>"},
        {{"c", "a", "b"}, {}, "a b c"},
        {{"B", "a"}, {}, "a B"},
        {{"b2", "b10", "b", "B1"}, {}, "b B1 b10 b2"},
        {{"", "b"}, {"a"}, "b (a)"}, // "" is the blank argument " "
        {{""}, {}, "<Empty>"},
        {{}, {""}, "()"},
    };
    for (const Case& c : cases) {
        TProofLabeling labeling = Make(c.in, c.out);
        EXPECT_EQ(labeling.DisplayText(), c.text);
        // Appending trims only what it appends: the blanks before stay.
        EXPECT_EQ(labeling.DisplayLine(), std::string("  ") + c.text);
        std::string line = " x ";
        labeling.AppendDisplayText(line);
        EXPECT_EQ(line, std::string(" x ") + c.text);
    }
}

TEST_F(LabelingTest, CaseTwinIsNotAddedAgain) {
    NameSet set;
    EXPECT_TRUE(set.Add(Arg("a")));
    EXPECT_FALSE(set.Add(Arg("A")));
    ASSERT_EQ(set.Count(), 1u);
    EXPECT_EQ(set.Name(0), "a ");
    EXPECT_EQ(set.IndexOf(Arg("A")), 0);
    EXPECT_EQ(set.IndexOf(Arg("b")), -1);
    EXPECT_EQ(set.Text(), "a \r\n");
}

TEST_F(LabelingTest, AddAllKeepsNamesFirstAdded) {
    NameSet first;
    for (const char* w : {"b", "D", "f"})
        first.Add(Arg(w));
    NameSet second;
    for (const char* w : {"a", "B", "d", "e", "F", "g"})
        second.Add(Arg(w));
    first.AddAll(second);
    EXPECT_EQ(first.Text(), "a \r\nb \r\nD \r\ne \r\nf \r\ng \r\n");

    NameSet empty;
    empty.AddAll(second);
    EXPECT_TRUE(empty.SameText(second));
    EXPECT_FALSE(first.SameText(second));

    NameSet fromList;
    fromList.AddAll(theory.Args);
    // Theory order b D f a B d e F g: B, d and F are twins of earlier names.
    EXPECT_EQ(fromList.Text(), "a \r\nb \r\nD \r\ne \r\nf \r\ng \r\n");
}

// RemoveAll leaves exactly the names that the other set has not, letter
// case ignored as everywhere in a set, and keeps their order.
TEST_F(LabelingTest, RemoveAllLeavesTheNamesTheOtherLacks) {
    const char* words[] = {"a", "A", "b", "b1", "B1", "b10", "c", "x", "y", "z", ""};
    std::uint32_t seed = 777;
    auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 8; };
    for (int round = 0; round < 300; ++round) {
        NameSet set, other;
        for (std::uint32_t i = next() % 12; i > 0; --i)
            set.Add(Arg(words[next() % std::size(words)]));
        for (std::uint32_t i = next() % 8; i > 0; --i)
            other.Add(Arg(words[next() % std::size(words)]));
        NameSet expected;
        for (const TArg* arg : set)
            if (other.IndexOf(*arg) < 0)
                expected.Add(*arg);
        set.RemoveAll(other);
        EXPECT_TRUE(set.SameText(expected)) << set.Text() << " but " << expected.Text();
    }
    NameSet twins;
    twins.Add(Arg("b"));
    twins.Add(Arg("c"));
    NameSet upper;
    upper.Add(Arg("B"));
    twins.RemoveAll(upper);
    EXPECT_EQ(twins.Text(), "c \r\n");
}

// Bulk adds give what adding one by one gives: the same set, the first of
// letter-case twins kept, and the same arguments reported as added.
TEST_F(LabelingTest, BulkAddsActAsOneByOne) {
    const char* words[] = {"a", "A", "b", "B", "c", "b1", "B1", "b10", "x", "X", "y", "z"};
    std::vector<TArg*> args;
    for (const char* w : words)
        args.push_back(&Arg(w));
    std::uint32_t seed = 12345;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
    for (int round = 0; round < 500; ++round) {
        NameSet start;
        for (int i = 0; i < 4; ++i)
            start.Add(*args[(next() >> 8) % args.size()]);
        std::vector<const TArg*> batch;
        int size = static_cast<int>((next() >> 8) % 30);
        for (int i = 0; i < size; ++i)
            batch.push_back(args[(next() >> 8) % args.size()]);

        NameSet oneByOne = start;
        std::vector<const TArg*> addedOneByOne;
        for (const TArg* arg : batch) {
            if (oneByOne.Add(*arg))
                addedOneByOne.push_back(arg);
        }
        NameSet bulk = start;
        EXPECT_EQ(bulk.AddNew(batch), addedOneByOne);
        EXPECT_TRUE(bulk.SameText(oneByOne));
        NameSet inOrder = start;
        inOrder.AddInOrder(batch);
        EXPECT_TRUE(inOrder.SameText(oneByOne));
    }
}

// A theory that ranks its name classes orders many names by the ranks; the
// sets come out as with comparing the names, letter-case twins included,
// and a rank that no longer covers every class is not used.
TEST(NameSetRanks, ManyNamesComeOutAsWithComparingThem) {
    for (const char* locale : {"C", "en_US"}) {
        SCOPED_TRACE(locale);
        TTheory theory(locale);
        std::uint32_t seed = 99;
        auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 8; };
        // Names with long equal beginnings, so that comparing them needs
        // more than the first bytes, made in no order.
        std::vector<const TArg*> args;
        for (int i = 0; i < 6000; ++i) {
            std::string name = "argument" + std::to_string(next() % 5000);
            if (next() % 5 == 0)
                name[0] = 'A';
            args.push_back(&theory.FindOrAddArg(name + " "));
        }
        std::vector<std::vector<const TArg*>> batches;
        for (const std::size_t size : {std::size_t{1023}, std::size_t{1024}, std::size_t{5000}}) {
            std::vector<const TArg*> batch;
            for (std::size_t i = 0; i < size; ++i)
                batch.push_back(args[next() % args.size()]);
            batches.push_back(std::move(batch));
        }
        NameSet start;
        for (int i = 0; i < 300; ++i)
            start.Add(*args[next() % args.size()]);

        // Each batch's sets, as one-by-one adding makes them.
        struct TExpected {
            NameSet Set, Added;
            std::vector<const TArg*> AddedArgs;
        };
        std::vector<TExpected> expected;
        for (const auto& batch : batches) {
            TExpected one{start, {}, {}};
            for (const TArg* arg : batch) {
                if (one.Set.Add(*arg)) {
                    one.AddedArgs.push_back(arg);
                    one.Added.Add(*arg);
                }
            }
            expected.push_back(std::move(one));
        }
        auto check = [&] {
            for (std::size_t b = 0; b < batches.size(); ++b) {
                SCOPED_TRACE(batches[b].size());
                NameSet inOrder = start;
                inOrder.AddInOrder(batches[b]);
                EXPECT_TRUE(inOrder.SameText(expected[b].Set));
                NameSet fresh;
                fresh.AddInOrder(batches[b]);
                NameSet fromEmpty;
                for (const TArg* arg : batches[b])
                    fromEmpty.Add(*arg);
                EXPECT_TRUE(fresh.SameText(fromEmpty));
                NameSet bulk = start;
                EXPECT_EQ(bulk.AddNew(batches[b]), expected[b].AddedArgs);
                EXPECT_TRUE(bulk.SameText(expected[b].Set));
                NameSet asSet = start;
                EXPECT_TRUE(asSet.AddNewAsSet(batches[b]).SameText(expected[b].Added));
                EXPECT_TRUE(asSet.SameText(expected[b].Set));
            }
        };
        ASSERT_TRUE(theory.ClassRanks().empty());
        check();
        ASSERT_TRUE(RankNameClasses(theory, TRunControl()));
        ASSERT_EQ(theory.ClassRanks().size(), theory.NameClassCount());
        check();
        // The ranks follow the set's order.
        NameSet all;
        all.AddInOrder(args);
        for (std::size_t i = 1; i < all.Count(); ++i)
            EXPECT_LT(theory.ClassRanks()[all.Arg(i - 1)->NameClass],
                      theory.ClassRanks()[all.Arg(i)->NameClass]);
        // A twin of a known class keeps the ranks; a new class ends them.
        theory.FindOrAddArg("ARGUMENT1 ");
        EXPECT_FALSE(theory.ClassRanks().empty());
        theory.FindOrAddArg("another ");
        EXPECT_TRUE(theory.ClassRanks().empty());
        check();
    }
}

TEST(NameSetRanks, RankingStopsAtTheStopRequest) {
    TTheory theory("C");
    for (int i = 0; i < 10000; ++i)
        theory.FindOrAddArg("n" + std::to_string(i) + " ");
    std::atomic<bool> stop{true};
    EXPECT_FALSE(RankNameClasses(theory, TRunControl(&stop, nullptr)));
    EXPECT_TRUE(theory.ClassRanks().empty());
    stop = false;
    EXPECT_TRUE(RankNameClasses(theory, TRunControl(&stop, nullptr)));
    EXPECT_EQ(theory.ClassRanks().size(), 10000u);
}

// Copies share their names until one side changes; every change leaves the
// other side as it was, whichever side changes and however.
TEST_F(LabelingTest, CopiesStayIndependent) {
    std::vector<const TArg*> many;
    for (const char* w : {"m1", "m2", "m3", "m4", "m5", "m6", "m7", "m8", "m9"})
        many.push_back(&Arg(w));
    NameSet other;
    other.Add(Arg("z"));
    struct Change {
        const char* what;
        std::function<void(NameSet&)> apply;
    };
    const Change changes[] = {
        {"Add", [&](NameSet& s) { s.Add(Arg("c")); }},
        {"AddAll", [&](NameSet& s) { s.AddAll(other); }},
        {"AddInOrder", [&](NameSet& s) { s.AddInOrder(many); }},
        {"AddNew", [&](NameSet& s) { s.AddNew(many); }},
        {"Clear", [&](NameSet& s) { s.Clear(); }},
    };
    for (const Change& change : changes) {
        for (bool changeCopy : {false, true}) {
            SCOPED_TRACE(std::string(change.what) +
                         (changeCopy ? " on the copy" : " on the original"));
            NameSet original;
            original.Add(Arg("a"));
            original.Add(Arg("b"));
            NameSet copy = original;
            EXPECT_TRUE(copy.SameText(original));
            change.apply(changeCopy ? copy : original);
            const NameSet& kept = changeCopy ? original : copy;
            const NameSet& changed = changeCopy ? copy : original;
            EXPECT_EQ(kept.Text(), "a \r\nb \r\n");
            EXPECT_FALSE(changed.SameText(kept));
            EXPECT_EQ(changed.Contains(Arg("a")), change.what != std::string("Clear"));
        }
    }
    // Taking all of an empty set's names and then adding leaves the source
    // as it was.
    NameSet empty;
    empty.AddAll(other);
    empty.Add(Arg("a"));
    EXPECT_EQ(other.Text(), "z \r\n");
    EXPECT_EQ(empty.Text(), "a \r\nz \r\n");
}

TEST_F(LabelingTest, IsAttackedByInComparesExactly) {
    theory.AddAttack("A ", "x ");
    TArg& x = Arg("x");
    EXPECT_FALSE(Make({"a"}, {}).IsAttackedByIn(x));
    EXPECT_TRUE(Make({"A"}, {}).IsAttackedByIn(x));
    EXPECT_FALSE(Make({}, {"A"}).IsAttackedByIn(x));
    EXPECT_FALSE(Make({"A"}, {}).IsAttackedByIn(Arg("A")));
}

// The reference computations gather an assignment's options this way.
TEST_F(LabelingTest, Absorb) {
    TProofLabeling target = Make({"b"}, {});
    target.NewInSet.Add(Arg("n"));
    reference::Absorb(target, Make({}, {}));
    EXPECT_EQ(target.DisplayText(), "b");

    TProofLabeling other = Make({"a"}, {"b"});
    other.NewOutSet.Add(Arg("m"));
    reference::Absorb(target, other);
    EXPECT_EQ(target.DisplayText(), "a b (b)");
    EXPECT_EQ(target.NewInSet.Text(), "n \r\n");
    EXPECT_TRUE(target.NewOutSet.Empty());
    EXPECT_EQ(other.DisplayText(), "a (b)");
}

TEST_F(LabelingTest, ListLabelingAlwaysAppends) {
    MemoryPane pane;
    pane.Append("a b c (d e)"); // a bare display text as a heading
    TProofLabeling labeling = Make({"a", "b", "c"}, {"d", "e"});
    ListLabeling(labeling, pane);
    ListLabeling(labeling, pane);
    ListLabeling(Make({}, {}), pane);
    EXPECT_EQ(pane.Lines, (std::vector<std::string>{"a b c (d e)", "  a b c (d e)", "  a b c (d e)",
                                                    "  <Empty>"}));
}

} // namespace
} // namespace velmora
