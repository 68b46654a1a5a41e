// What a whole analysis run costs, as the window's button and --report make
// it: reading the theory, the option search with its trace, the Options pane
// and the extensions. A chain is the search at its most polynomial: one
// option per search, one name more at every level, every search running the
// rest of the chain.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "TheoryFamilies.h"
#include "base/Pane.h"
#include "model/Theory.h"
#include "run/AnalysisRun.h"

namespace velmora {
namespace {

// A chain of state.range(0) arguments at depth state.range(1), trace on.
void RunChain(benchmark::State& state) {
    TRunInput input;
    input.Lines = bench::TextLines(bench::ChainTheory(static_cast<int>(state.range(0))));
    input.Depth = static_cast<std::int32_t>(state.range(1));
    std::size_t traceLines = 0;
    for (auto _ : state) {
        TTheory theory;
        MemoryPane rephrased;
        MemoryPane trace;
        MemoryPane options;
        MemoryPane extensions;
        TRunPanes panes{rephrased, trace, options, extensions};
        TRunOutcome outcome = RunAnalysis(theory, input, panes);
        benchmark::DoNotOptimize(outcome.Milliseconds);
        traceLines = trace.Count();
    }
    state.counters["trace lines"] = static_cast<double>(traceLines);
}

BENCHMARK(RunChain)
    ->Args({1000, 2010})
    ->Args({300, 610})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
} // namespace velmora
