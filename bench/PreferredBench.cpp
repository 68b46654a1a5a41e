// What the preferred extensions cost as the number m of dialectically
// ambiguous arguments grows, with the options the option search gives:
//
// - m/2 independent even cycles: 2^m assignments, 2^(m/2) preferred
//   extensions; the cycles do not influence one another.
// - one even cycle of m arguments: 2^m assignments, 2 preferred extensions;
//   every option depends on every ambiguous argument.
//
// Then the selection of the semi-stable ones among the preferred.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "base/Pane.h"
#include "dialectic/OptionSearch.h"
#include "model/Labeling.h"
#include "model/Parser.h"
#include "model/Theory.h"
#include "semantics/Preferred.h"
#include "semantics/Selection.h"

namespace velmora {
namespace {

void Load(TTheory& theory, const std::vector<std::string>& lines) {
    theory.ClearArgs();
    ReadInput(lines, theory);
    MemoryPane trace, rephrased;
    TSearchSettings settings;
    settings.ShowTrace = false;
    ComputeAllOptions(theory, settings, trace, rephrased);
}

// "a0 b0, b0 a0", "a1 b1, b1 a1", ...
void IndependentCycles(TTheory& theory, int m) {
    std::vector<std::string> lines;
    for (int i = 0; i < m / 2; ++i) {
        std::string a = "a" + std::to_string(i), b = "b" + std::to_string(i);
        lines.push_back(a + " " + b + ", " + b + " " + a);
    }
    Load(theory, lines);
}

// "x0 x(m-1)", "x1 x0", ... "x(m-1) x(m-2)"
void OneCycle(TTheory& theory, int m) {
    std::vector<std::string> lines;
    for (int i = 0; i < m; ++i)
        lines.push_back("x" + std::to_string(i));
    for (int i = 0; i < m; ++i)
        lines.push_back("x" + std::to_string(i) + " x" + std::to_string((i + m - 1) % m));
    Load(theory, lines);
}

// m/2 mutual attacks "ai bi, bi ai", and c attacked by every ai: one part
// of m ambiguous arguments, whose walk examines 2^m assignments and gives
// few candidates. The walk's bound counts these.
void Hub(TTheory& theory, int m) {
    std::vector<std::string> lines;
    std::string hub = "c";
    for (int i = 0; i < m / 2; ++i) {
        std::string a = "a" + std::to_string(i), b = "b" + std::to_string(i);
        lines.push_back(a + " " + b + ", " + b + " " + a);
        hub += " " + a;
    }
    lines.push_back(hub);
    Load(theory, lines);
}

template <void (*Make)(TTheory&, int)> void Preferred(benchmark::State& state) {
    const int m = static_cast<int>(state.range(0));
    TTheory theory("C");
    Make(theory, m);
    TConstArgs ambiguous;
    AmbiguousArgs(theory, ambiguous);
    std::size_t found = 0;
    for (auto _ : state) {
        TLabelings preferred;
        MemoryPane pane;
        ComputePreferred(theory, preferred, pane);
        found = preferred.size();
        benchmark::DoNotOptimize(preferred.data());
    }
    state.counters["ambiguous"] = static_cast<double>(ambiguous.size());
    state.counters["preferred"] = static_cast<double>(found);
}

template <void (*Make)(TTheory&, int)> void SemiStable(benchmark::State& state) {
    TTheory theory("C");
    Make(theory, static_cast<int>(state.range(0)));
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

BENCHMARK(Preferred<IndependentCycles>)
    ->Arg(16)
    ->Arg(20)
    ->Arg(24)
    ->Arg(32)
    ->Unit(benchmark::kMillisecond);
// The walk's two costs, which its bound in the run counts: assignments
// (Hub) and listed candidates (IndependentCycles, 2^(m/2) of them).
BENCHMARK(Preferred<Hub>)->Arg(20)->Arg(22)->Arg(24)->Arg(26)->Unit(benchmark::kMillisecond);
BENCHMARK(Preferred<OneCycle>)->Arg(16)->Arg(20)->Arg(24)->Unit(benchmark::kMillisecond);
BENCHMARK(SemiStable<IndependentCycles>)
    ->Arg(16)
    ->Arg(20)
    ->Arg(24)
    ->Arg(32)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velmora
