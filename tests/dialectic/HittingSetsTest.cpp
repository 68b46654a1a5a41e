#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <set>
#include <vector>

#include "dialectic/HittingSets.h"
#include "dialectic/ListArena.h"

namespace velmora {
namespace {

using Set = std::vector<std::uint32_t>;

struct Hypergraph {
    std::size_t Elements = 0;
    std::vector<Set> Edges;     // non-empty, sorted, no repeats
    std::vector<bool> Excluded; // empty, or one flag per element
    std::vector<std::pair<std::uint32_t, std::uint32_t>> Conflicts;
};

TLists ListsOf(const std::vector<Set>& sets) {
    TLists lists;
    for (const Set& set : sets) {
        for (std::uint32_t x : set)
            lists.Append(x);
        lists.Close();
    }
    return lists;
}

TLists ConflictListsOf(const Hypergraph& h, std::size_t elements) {
    std::vector<Set> partners(h.Conflicts.empty() ? 0 : elements);
    for (auto [x, w] : h.Conflicts) {
        partners[x].push_back(w);
        partners[w].push_back(x);
    }
    return ListsOf(partners);
}

// What a search gives, each set sorted; repeats kept, so that a set found
// twice shows.
std::multiset<Set> AllFound(TTransversals& transversals) {
    std::multiset<Set> found;
    transversals.Run([] { return true; },
                     [&](const std::vector<std::uint32_t>& set) {
                         Set sorted = set;
                         std::sort(sorted.begin(), sorted.end());
                         found.insert(sorted);
                         return true;
                     });
    return found;
}

// The sets in the order found, each after the number of steps taken before
// it, and the number of steps in all.
std::vector<Set> Walk(const Hypergraph& h, std::size_t unused = 0) {
    TLists edges = ListsOf(h.Edges);
    TLists conflicts = ConflictListsOf(h, h.Elements + unused);
    TTransversals transversals(h.Elements + unused, edges, h.Excluded, conflicts);
    std::vector<Set> walk;
    std::uint32_t steps = 0;
    transversals.Run(
        [&] {
            ++steps;
            return true;
        },
        [&](const std::vector<std::uint32_t>& set) {
            walk.push_back({steps});
            walk.push_back(set);
            return true;
        });
    walk.push_back({steps});
    return walk;
}

// What the enumeration gives. `unused` elements that no edge holds are added
// after the family's: with many of them, the search counts an edge's
// candidates one by one instead of a word of elements at a time.
std::multiset<Set> Enumerated(const Hypergraph& h, std::size_t unused = 0) {
    TLists edges = ListsOf(h.Edges);
    TLists conflicts = ConflictListsOf(h, h.Elements + unused);
    TTransversals transversals(h.Elements + unused, edges, h.Excluded, conflicts);
    return AllFound(transversals);
}

// From the definition: every set of allowed elements with no conflicting
// pair that hits every edge and of which no proper subset hits every edge.
std::multiset<Set> BruteForce(const Hypergraph& h) {
    const std::uint32_t all = (1u << h.Elements) - 1;
    auto hitsAll = [&](std::uint32_t mask) {
        return std::all_of(h.Edges.begin(), h.Edges.end(), [&](const Set& edge) {
            return std::any_of(edge.begin(), edge.end(),
                               [&](std::uint32_t x) { return (mask >> x) & 1; });
        });
    };
    std::multiset<Set> sets;
    for (std::uint32_t mask = 0; mask <= all; ++mask) {
        bool allowed = true;
        for (std::uint32_t x = 0; x < h.Elements; ++x)
            allowed = allowed && !(((mask >> x) & 1) && !h.Excluded.empty() && h.Excluded[x]);
        for (auto [x, w] : h.Conflicts)
            allowed = allowed && !(((mask >> x) & 1) && ((mask >> w) & 1));
        if (!allowed || !hitsAll(mask))
            continue;
        bool minimal = true;
        for (std::uint32_t sub = (mask - 1) & mask; minimal && sub != mask;
             sub = (sub - 1) & mask) {
            minimal = !hitsAll(sub);
            if (sub == 0)
                break;
        }
        if (!minimal)
            continue;
        Set set;
        for (std::uint32_t x = 0; x < h.Elements; ++x) {
            if ((mask >> x) & 1)
                set.push_back(x);
        }
        sets.insert(set);
    }
    return sets;
}

Hypergraph Random(std::mt19937& random, bool restricted) {
    Hypergraph h;
    h.Elements = 1 + random() % 9;
    const std::size_t edges = random() % 7;
    for (std::size_t e = 0; e < edges; ++e) {
        Set edge;
        for (std::uint32_t x = 0; x < h.Elements; ++x) {
            if (random() % 3 == 0)
                edge.push_back(x);
        }
        if (edge.empty())
            edge.push_back(static_cast<std::uint32_t>(random() % h.Elements));
        h.Edges.push_back(edge);
    }
    if (restricted) {
        h.Excluded.resize(h.Elements);
        for (std::size_t x = 0; x < h.Elements; ++x)
            h.Excluded[x] = random() % 5 == 0;
        for (std::uint32_t x = 0; x < h.Elements; ++x) {
            for (std::uint32_t w = x + 1; w < h.Elements; ++w) {
                if (random() % 6 == 0)
                    h.Conflicts.emplace_back(x, w);
            }
        }
    }
    return h;
}

// Every minimal hitting set, exactly once, on random families of up to nine
// elements, also with excluded elements and conflicting pairs.
TEST(HittingSets, AgreeWithBruteForceOnRandomHypergraphs) {
    std::mt19937 random(20261231);
    for (int round = 0; round < 3000; ++round) {
        Hypergraph h = Random(random, round % 2 == 1);
        std::string shape;
        for (const Set& edge : h.Edges) {
            shape += "{";
            for (std::uint32_t x : edge)
                shape += std::to_string(x) + " ";
            shape += "}";
        }
        ASSERT_EQ(Enumerated(h), BruteForce(h)) << "round " << round << ": " << shape;
        // Counted one by one, the search takes the same steps and finds the
        // sets in the same order: the defence step's budget counts them.
        ASSERT_EQ(Walk(h, 700), Walk(h)) << "round " << round << ": " << shape;
    }
}

// One search prepared once and run under one restriction after another, as
// the defence expansion runs it, gives each time what a fresh search gives,
// also after a run that its callback ended early.
TEST(HittingSets, ARestrictedRunForgetsTheRunBefore) {
    std::mt19937 random(515);
    for (int round = 0; round < 500; ++round) {
        Hypergraph h = Random(random, false);
        TLists edges = ListsOf(h.Edges);
        TTransversals reused;
        reused.Prepare(h.Elements, edges);
        for (int run = 0; run < 3; ++run) {
            Hypergraph restricted = Random(random, true);
            restricted.Edges = h.Edges;
            restricted.Elements = h.Elements;
            restricted.Excluded.resize(h.Elements);
            std::erase_if(restricted.Conflicts, [&](auto pair) {
                return pair.first >= h.Elements || pair.second >= h.Elements;
            });
            TLists conflicts = ConflictListsOf(restricted, h.Elements);
            reused.Restrict(restricted.Excluded, conflicts);
            if (run == 1) {
                reused.Run([] { return true; }, [](const auto&) { return false; });
                continue;
            }
            ASSERT_EQ(AllFound(reused), BruteForce(restricted))
                << "round " << round << ", run " << run;
        }
    }
}

TEST(HittingSets, EdgeCases) {
    // No edge: the empty set hits them all.
    EXPECT_EQ(Enumerated({3, {}, {}, {}}), (std::multiset<Set>{Set{}}));
    // Repeated and nested edges.
    EXPECT_EQ(Enumerated({3, {{0, 1}, {0, 1}, {1}}, {}, {}}), (std::multiset<Set>{{1}}));
    // An edge of excluded elements only: nothing hits it.
    EXPECT_TRUE(Enumerated({2, {{0}, {1}}, {false, true}, {}}).empty());
    // Two elements that each edge needs but that conflict.
    EXPECT_TRUE(Enumerated({2, {{0}, {1}}, {}, {{0, 1}}}).empty());
}

// The step callback ends the search at once, and found sets end it too.
TEST(HittingSets, EitherCallbackEndsTheSearch) {
    std::vector<Set> family = {{0, 1}, {2, 3}, {4, 5}};
    TLists edges = ListsOf(family);
    const TLists noConflicts;
    TTransversals everything(6, edges, {}, noConflicts);
    int found = 0;
    everything.Run([] { return true; },
                   [&](const std::vector<std::uint32_t>&) {
                       ++found;
                       return found < 3;
                   });
    EXPECT_EQ(found, 3);

    TTransversals stopped(6, edges, {}, noConflicts);
    int steps = 0;
    found = 0;
    stopped.Run([&] { return ++steps < 2; },
                [&](const std::vector<std::uint32_t>&) {
                    ++found;
                    return true;
                });
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(found, 0);
}

} // namespace
} // namespace velmora
