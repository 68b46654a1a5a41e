// What the preferred extensions cost as the number m of dialectically
// ambiguous arguments grows: m/2 independent even cycles, each argument with
// the two options that the option search gives it, so 2^m assignments and
// 2^(m/2) preferred extensions. Then the selection of the semi-stable ones.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "model/Pane.h"
#include "model/Theory.h"
#include "semantics/Labeling.h"
#include "semantics/Preferred.h"
#include "semantics/Selection.h"

namespace velmora {
namespace {

std::unique_ptr<TProofLabeling> Option(TTheory& theory, TArg& owner, TArg& in, TArg& out) {
    auto option = std::make_unique<TProofLabeling>(theory, &owner);
    option->InSet.Add(in);
    option->OutSet.Add(out);
    return option;
}

// "a0 b0, b0 a0, a1 b1, b1 a1, ..." with its options put on by hand.
void MakeCycles(TTheory& theory, int cycles) {
    for (int i = 0; i < cycles; ++i) {
        TArg& a = theory.FindOrAddArg("a" + std::to_string(i) + " ");
        TArg& b = theory.FindOrAddArg("b" + std::to_string(i) + " ");
        theory.AddAttack(b.Name, a.Name);
        theory.AddAttack(a.Name, b.Name);
        a.Options.push_back(Option(theory, a, a, b));
        a.Options.push_back(Option(theory, a, b, a));
        b.Options.push_back(Option(theory, b, b, a));
        b.Options.push_back(Option(theory, b, a, b));
    }
}

void PreferredOfCycles(benchmark::State& state) {
    const int m = static_cast<int>(state.range(0));
    TTheory theory("C");
    MakeCycles(theory, m / 2);
    std::size_t found = 0;
    for (auto _ : state) {
        TLabelings preferred;
        MemoryPane pane;
        ComputePreferred(theory, preferred, pane);
        found = preferred.size();
        benchmark::DoNotOptimize(preferred.data());
    }
    state.counters["preferred"] = static_cast<double>(found);
    state.counters["assignments"] = static_cast<double>(PowerOfTwo(m));
}

void SemiStableOfCycles(benchmark::State& state) {
    const int m = static_cast<int>(state.range(0));
    TTheory theory("C");
    MakeCycles(theory, m / 2);
    TLabelings preferred;
    MemoryPane pane;
    ComputePreferred(theory, preferred, pane);
    for (auto _ : state) {
        std::vector<TProofLabeling*> semiStable;
        SelectSemiStable(preferred, semiStable);
        benchmark::DoNotOptimize(semiStable.data());
    }
    state.counters["preferred"] = static_cast<double>(preferred.size());
}

BENCHMARK(PreferredOfCycles)->Arg(16)->Arg(20)->Arg(24)->Unit(benchmark::kMillisecond);
BENCHMARK(SemiStableOfCycles)->Arg(16)->Arg(20)->Arg(24)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velmora
