#pragma once
// The enumeration of the minimal hitting sets of a family of sets, which
// finds the surviving defender combinations of a defence expansion.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "dialectic/ListArena.h"

namespace velmora {

// The minimal hitting sets (minimal transversals) of a family of non-empty
// sets of elements 0..n-1, by the MMCS enumeration: grow a set S one element
// at a time, each time from the uncovered edge with the fewest candidates,
// keep S only while every element of S is the only one of S in some edge
// (its critical edge), and take an element out of the candidates once its
// branch is done, so that every minimal hitting set is met exactly once.
// Restricting the candidates from the start gives exactly the minimal
// hitting sets made of the remaining elements. The search keeps its own
// stack, so a deep search cannot overflow the call stack.
class TTransversals {
public:
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;

    // A search to be given its family (Prepare) and its restrictions
    // (Restrict) before it runs; both keep the memory of the searches
    // before, so that many small searches allocate little.
    TTransversals() = default;
    // `excluded` elements are never taken; no two elements that `conflicts`
    // lists for each other are taken together. Either may be empty.
    TTransversals(std::size_t elements, const TLists& edges, const std::vector<bool>& excluded,
                  const TLists& conflicts) {
        Prepare(elements, edges);
        Restrict(excluded, conflicts);
    }
    // The edges and the conflicts are kept by reference for the search, so
    // they must outlive it: a temporary list would dangle.
    TTransversals(std::size_t, TLists&&, const std::vector<bool>&, const TLists&) = delete;
    TTransversals(std::size_t, const TLists&, const std::vector<bool>&, TLists&&) = delete;

    // The family of edges over elements 0..elements-1.
    void Prepare(std::size_t elements, const TLists& edges) {
        Edges = &edges;
        Elements = elements;
        Words = (elements + 63) / 64;
        Memberships.clear();
        for (std::uint32_t f = 0; f < edges.Count(); ++f) {
            for (std::uint32_t x : edges[f])
                Memberships.emplace_back(x, f);
        }
        EdgesOf.GroupFrom(elements, Memberships);
        // Where the elements are few against the edges' lengths, an edge's
        // candidates are counted a word of elements at a time.
        EdgeMasks.clear();
        if (Words * edges.Count() <= Memberships.size()) {
            EdgeMasks.assign(Words * edges.Count(), 0);
            for (auto [x, f] : Memberships)
                Set(EdgeMasks, f * Words * 64 + x);
        }
    }
    void Prepare(std::size_t, TLists&&) = delete;

    // Sets the restrictions of the next run and clears what a run before
    // left.
    void Restrict(const std::vector<bool>& excluded, const TLists& conflicts) {
        Conflicts = &conflicts;
        const std::size_t edges = Edges->Count();
        HitCount.assign(edges, 0);
        CritOwner.assign(edges, kNone);
        CritCount.assign(Elements, 0);
        InS.assign(Words, 0);
        Cand.assign(Words, 0);
        for (std::size_t x = 0; x < Elements; ++x) {
            if (x >= excluded.size() || !excluded[x])
                Set(Cand, x);
        }
        Uncovered.resize(edges);
        UncoveredAt.resize(edges);
        for (std::uint32_t f = 0; f < edges; ++f) {
            Uncovered[f] = f;
            UncoveredAt[f] = f;
        }
        ZeroCrit = 0;
        S.clear();
        Choices.clear();
        Stack.clear();
    }
    void Restrict(const std::vector<bool>&, TLists&&) = delete;

    // Calls `step` before every node of the search and `found` with every
    // minimal hitting set; either returning false ends the search.
    template <typename Step, typename Found> void Run(Step&& step, Found&& found) {
        if (!Enter(step, found))
            return;
        while (!Stack.empty()) {
            TFrame& top = Stack.back();
            if (top.Added) {
                std::uint32_t v = Choices[top.Next];
                Remove(v);
                Set(Cand, v);
                top.Added = false;
                ++top.Next;
            }
            if (top.Next == top.End) {
                Choices.resize(top.Begin);
                Stack.pop_back();
                continue;
            }
            std::uint32_t v = Choices[top.Next];
            Add(v);
            top.Added = true; // `top` may move when Enter pushes a frame
            if (ZeroCrit == 0 && !ConflictsWithS(v) && !Enter(step, found))
                return;
        }
    }

private:
    struct TFrame {
        std::size_t Begin; // this node's choices in Choices
        std::size_t End;
        std::size_t Next;
        bool Added;
    };

    // The node of the current S: reports it when it covers every edge, or
    // pushes its branches.
    template <typename Step, typename Found> bool Enter(Step& step, Found& found) {
        if (!step())
            return false;
        if (Uncovered.empty())
            return found(static_cast<const std::vector<std::uint32_t>&>(S));
        std::uint32_t best = kNone;
        std::size_t bestCount = std::numeric_limits<std::size_t>::max();
        for (std::uint32_t f : Uncovered) {
            const std::size_t count = Candidates(f);
            if (count < bestCount) {
                bestCount = count;
                best = f;
                if (count == 0)
                    return true; // an edge that nothing left can hit
            }
        }
        std::size_t begin = Choices.size();
        for (std::uint32_t x : (*Edges)[best]) {
            if (Test(Cand, x)) {
                Choices.push_back(x);
                Clear(Cand, x);
            }
        }
        Stack.push_back(TFrame{begin, Choices.size(), begin, false});
        return true;
    }

    static bool Test(const std::vector<std::uint64_t>& bits, std::size_t x) {
        return (bits[x / 64] >> (x % 64)) & 1;
    }
    static void Set(std::vector<std::uint64_t>& bits, std::size_t x) {
        bits[x / 64] |= std::uint64_t{1} << (x % 64);
    }
    static void Clear(std::vector<std::uint64_t>& bits, std::size_t x) {
        bits[x / 64] &= ~(std::uint64_t{1} << (x % 64));
    }

    // How many candidates edge `f` holds.
    std::size_t Candidates(std::uint32_t f) const {
        std::size_t count = 0;
        if (EdgeMasks.empty()) {
            for (std::uint32_t x : (*Edges)[f])
                count += Test(Cand, x) ? 1 : 0;
            return count;
        }
        const std::uint64_t* edge = EdgeMasks.data() + f * Words;
        for (std::size_t w = 0; w < Words; ++w)
            count += static_cast<std::size_t>(std::popcount(edge[w] & Cand[w]));
        return count;
    }

    // The element of S in edge `f`, which holds one.
    std::uint32_t OnlyElementOfSIn(std::uint32_t f) const {
        if (EdgeMasks.empty()) {
            for (std::uint32_t x : (*Edges)[f]) {
                if (Test(InS, x))
                    return x;
            }
            return kNone;
        }
        const std::uint64_t* edge = EdgeMasks.data() + f * Words;
        for (std::size_t w = 0;; ++w) {
            if (const std::uint64_t both = edge[w] & InS[w]; both != 0)
                return static_cast<std::uint32_t>(w * 64 + std::countr_zero(both));
        }
    }

    bool ConflictsWithS(std::uint32_t v) const {
        if (Conflicts->Count() == 0)
            return false;
        auto partners = (*Conflicts)[v];
        return std::any_of(partners.begin(), partners.end(),
                           [this](std::uint32_t w) { return Test(InS, w); });
    }

    void Add(std::uint32_t v) {
        Set(InS, v);
        S.push_back(v);
        CritCount[v] = 0;
        for (std::uint32_t f : EdgesOf[v]) {
            if (HitCount[f] == 0) {
                Cover(f);
                CritOwner[f] = v;
                ++CritCount[v];
            } else if (HitCount[f] == 1) {
                if (--CritCount[CritOwner[f]] == 0)
                    ++ZeroCrit;
            }
            ++HitCount[f];
        }
        if (CritCount[v] == 0)
            ++ZeroCrit;
    }

    void Cover(std::uint32_t f) {
        std::uint32_t last = Uncovered.back();
        Uncovered[UncoveredAt[f]] = last;
        UncoveredAt[last] = UncoveredAt[f];
        Uncovered.pop_back();
    }

    void Remove(std::uint32_t v) {
        if (CritCount[v] == 0)
            --ZeroCrit;
        Clear(InS, v);
        S.pop_back();
        for (std::uint32_t f : EdgesOf[v]) {
            if (--HitCount[f] == 0) {
                UncoveredAt[f] = static_cast<std::uint32_t>(Uncovered.size());
                Uncovered.push_back(f);
            } else if (HitCount[f] == 1) {
                const std::uint32_t x = OnlyElementOfSIn(f);
                CritOwner[f] = x;
                if (CritCount[x]++ == 0)
                    --ZeroCrit;
            }
        }
    }

    const TLists* Edges = nullptr;
    const TLists* Conflicts = nullptr;
    std::size_t Elements = 0;
    std::size_t Words = 0; // of a set of elements as bits
    std::vector<std::pair<std::uint32_t, std::uint32_t>> Memberships;
    TLists EdgesOf;
    std::vector<std::uint64_t> EdgeMasks;   // per edge: its elements as bits, where that pays
    std::vector<std::uint32_t> HitCount;    // per edge: its elements in S
    std::vector<std::uint32_t> CritOwner;   // per edge hit once: that element
    std::vector<std::uint32_t> CritCount;   // per element of S: its critical edges
    std::vector<std::uint64_t> InS;         // as bits
    std::vector<std::uint64_t> Cand;        // as bits
    std::vector<std::uint32_t> Uncovered;   // the edges with no element in S
    std::vector<std::uint32_t> UncoveredAt; // per uncovered edge: its place there
    std::size_t ZeroCrit = 0;               // elements of S without a critical edge
    std::vector<std::uint32_t> S;
    std::vector<std::uint32_t> Choices; // the branches of every frame
    std::vector<TFrame> Stack;
};

} // namespace velmora
