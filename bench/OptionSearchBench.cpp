// What the option search costs: one attack step, one defence expansion, and
// whole searches on theories built to be wide (many defender combinations)
// or deep (many levels).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "TheoryFamilies.h"
#include "base/Pane.h"
#include "dialectic/OptionSearch.h"
#include "dialectic/Steps.h"
#include "model/Labeling.h"
#include "model/Parser.h"
#include "model/Theory.h"

namespace velmora {
namespace {

void Read(TTheory& theory, const std::string& text) {
    theory.ClearArgs();
    ReadInput(bench::TextLines(text), theory);
}

// "a" attacked by one name per entry of `radices`, the i-th of which has
// radices[i] attackers of its own: the defence of a has the product of the
// radices as its number of combinations, each giving a distinct option.
void BuildWide(TTheory& theory, const std::vector<int>& radices) {
    std::string text = "a";
    for (std::size_t i = 0; i < radices.size(); ++i)
        text += bench::Word(" b", static_cast<int>(i));
    for (std::size_t i = 0; i < radices.size(); ++i) {
        text += bench::Word("\nb", static_cast<int>(i));
        for (int j = 0; j < radices[i]; ++j)
            text += bench::Word(" c", static_cast<int>(i), j);
    }
    Read(theory, text);
}

// The start option of a's proof search after its attack step.
void AttackedStart(TTheory& theory, TArg& a) {
    a.Options.clear();
    auto start = std::make_unique<TProofLabeling>(theory, &a);
    start->InSet.Add(a);
    start->NewInSet.Add(a);
    a.Options.push_back(std::move(start));
    AttackStep(a);
}

std::vector<int> Radices(int names, int attackers) {
    return std::vector<int>(names, attackers);
}

void AttackStepWide(benchmark::State& state) {
    TTheory theory("C");
    BuildWide(theory, Radices(static_cast<int>(state.range(0)), 3));
    TArg& a = *theory.ArgOfName("a ");
    for (auto _ : state) {
        AttackedStart(theory, a);
        benchmark::DoNotOptimize(a.Options.front()->OutSet.Count());
    }
}

void DefenceExpansionWide(benchmark::State& state) {
    TTheory theory("C");
    BuildWide(theory, Radices(static_cast<int>(state.range(0)), 3));
    TArg& a = *theory.ArgOfName("a ");
    AttackedStart(theory, a);
    TLabelings successors;
    for (auto _ : state) {
        ExpandDefence(*a.Options.front(), successors);
        benchmark::DoNotOptimize(successors.size());
    }
    state.counters["successors"] = static_cast<double>(successors.size());
}

// Shared attackers: most combinations are not minimal, few survive.
void DefenceExpansionShared(benchmark::State& state) {
    TTheory theory("C");
    const auto names = static_cast<int>(state.range(0));
    std::string text = "a";
    for (int i = 0; i < names; ++i)
        text += bench::Word(" b", i);
    for (int i = 0; i < names; ++i) {
        text += bench::Word("\nb", i);
        for (int j = 0; j < 3; ++j)
            text += bench::Word(" c", (i + j) % names);
    }
    Read(theory, text);
    TArg& a = *theory.ArgOfName("a ");
    AttackedStart(theory, a);
    TLabelings successors;
    for (auto _ : state) {
        ExpandDefence(*a.Options.front(), successors);
        benchmark::DoNotOptimize(successors.size());
    }
    state.counters["successors"] = static_cast<double>(successors.size());
}

// The first defence of x1 in a dense framework of n arguments, half of all
// pairs attacking: millions of combinations, few survivors.
void DefenceExpansionDense(benchmark::State& state) {
    TTheory theory("C");
    Read(theory, bench::DenseTheory(static_cast<int>(state.range(0)), 0.5, 1));
    TArg& x1 = *theory.ArgOfName("x1 ");
    AttackedStart(theory, x1);
    TLabelings successors;
    for (auto _ : state) {
        ExpandDefence(*x1.Options.front(), successors);
        benchmark::DoNotOptimize(successors.size());
    }
    state.counters["combinations"] =
        static_cast<double>(CountCombinations(UnansweredNames(*x1.Options.front())));
    state.counters["successors"] = static_cast<double>(successors.size());
}

void RunAll(benchmark::State& state, TTheory& theory, const TSearchSettings& settings) {
    MemoryPane trace;
    MemoryPane rephrased;
    for (auto _ : state) {
        rephrased.Clear();
        ComputeAllOptions(theory, settings, trace, rephrased);
        benchmark::DoNotOptimize(trace.Count());
    }
    state.counters["trace lines"] = static_cast<double>(trace.Count());
    state.counters["warnings"] = static_cast<double>(rephrased.Count()) / 3;
}

// 2^6 * 5^5 = 200,000 combinations: exactly the bound, so nothing is cut.
void SearchAtTheBound(benchmark::State& state) {
    TTheory theory("C");
    BuildWide(theory, {2, 2, 2, 2, 2, 2, 5, 5, 5, 5, 5});
    TSearchSettings settings;
    settings.ShowTrace = state.range(0) != 0;
    RunAll(state, theory, settings);
}

void SearchChain(benchmark::State& state) {
    TTheory theory("C");
    Read(theory, bench::ChainTheory(static_cast<int>(state.range(0))));
    TSearchSettings settings;
    settings.Depth = 2 * static_cast<std::int32_t>(state.range(0));
    settings.ShowTrace = false;
    RunAll(state, theory, settings);
}

BENCHMARK(AttackStepWide)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(DefenceExpansionWide)->Arg(4)->Arg(8)->Arg(11)->Unit(benchmark::kMillisecond);
BENCHMARK(DefenceExpansionShared)->Arg(8)->Arg(11)->Unit(benchmark::kMillisecond);
BENCHMARK(DefenceExpansionDense)->Arg(16)->Arg(20)->Arg(40)->Unit(benchmark::kMillisecond);
BENCHMARK(SearchAtTheBound)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(SearchChain)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velmora
