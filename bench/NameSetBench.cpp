// What a name-set insert and look-up cost, with keys computed once, against
// calling the collator for every comparison.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "model/NameCollator.h"
#include "model/NameSet.h"
#include "model/Theory.h"

namespace velmora {
namespace {

// Builds the input shared by the four benchmarks: registers `count` names in the theory and
// returns pointers to the arguments it hands back, in shuffled order. Each caller keeps its theory
// alive for as long as it uses the pointers.
std::vector<TArg*> MakeArgs(TTheory& theory, int count) {
    std::vector<TArg*> args;
    // The fixed seed gives every benchmark in a build the same names in the same order for a given
    // count, so their times are comparable.
    std::mt19937 random(7);
    for (int i = 0; i < count; ++i) {
        // The index keeps names distinct when the random number repeats: 512 drawn at i = 3 and i
        // = 4 gives "Arg512_3 " and "Arg512_4 ".
        std::string name = (random() % 2 ? "Arg" : "arg") + std::to_string(random() % 100000) +
                           "_" + std::to_string(i) + " ";
        args.push_back(&theory.FindOrAddArg(name));
    }
    // Separates the visiting order from the order of creation in the theory.
    std::shuffle(args.begin(), args.end(), random);
    return args;
}

void NameSetInsert(benchmark::State& state) {
    TTheory theory("C");
    auto args = MakeArgs(theory, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // A new set per iteration, so every pass grows from empty; its construction and
        // destruction are timed too.
        NameSet set;
        for (const TArg* arg : args)
            set.Add(*arg);
        benchmark::DoNotOptimize(set.Count());
    }
    // Counts names, not passes: at range 1000 each iteration adds 1000 items, so rates compare
    // across sizes.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void NameSetLookUp(benchmark::State& state) {
    TTheory theory("C");
    auto args = MakeArgs(theory, static_cast<int>(state.range(0)));
    // Filled before the timed loop, so only look-ups are measured, each for an argument that was
    // added.
    NameSet set;
    for (const TArg* arg : args)
        set.Add(*arg);
    for (auto _ : state) {
        for (const TArg* arg : args)
            benchmark::DoNotOptimize(set.IndexOf(*arg));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The same sorted insert and binary search with the collator called in
// every comparison: what the keys save.
void CollatorInsert(benchmark::State& state) {
    TTheory theory("C");
    auto args = MakeArgs(theory, static_cast<int>(state.range(0)));
    const NameCollator& collator = theory.Collator();
    auto less = [&](const TArg* a, const TArg* b) {
        return collator.Compare(a->Name, b->Name) < 0;
    };
    for (auto _ : state) {
        std::vector<const TArg*> set;
        for (const TArg* arg : args) {
            // The first element not less than arg: an equal name already held would be here, so
            // one more comparison detects a duplicate. With 1000 names held, that is about 10
            // comparisons plus one.
            auto at = std::lower_bound(set.begin(), set.end(), arg, less);
            if (at == set.end() || collator.Compare((*at)->Name, arg->Name) != 0)
                set.insert(at, arg);
        }
        benchmark::DoNotOptimize(set.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void CollatorLookUp(benchmark::State& state) {
    TTheory theory("C");
    auto args = MakeArgs(theory, static_cast<int>(state.range(0)));
    const NameCollator& collator = theory.Collator();
    auto less = [&](const TArg* a, const TArg* b) {
        return collator.Compare(a->Name, b->Name) < 0;
    };
    // Sorted once, untimed; the binary search below needs this order under the same `less`.
    std::vector<const TArg*> set(args.begin(), args.end());
    std::sort(set.begin(), set.end(), less);
    for (auto _ : state) {
        for (const TArg* arg : args)
            benchmark::DoNotOptimize(std::lower_bound(set.begin(), set.end(), arg, less));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The same three sizes throughout, so keyed and collator rows pair up.
BENCHMARK(NameSetInsert)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(NameSetLookUp)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(CollatorInsert)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(CollatorLookUp)->Arg(10)->Arg(100)->Arg(1000);

} // namespace
} // namespace velmora
