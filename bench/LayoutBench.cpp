// Layout time of the attack graph against the number of arguments: random
// theories with five attacks per argument (self-attacks and mutual attacks
// among them), laid out as the graph window lays them out. The largest row
// is the layout limit.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>

#include "drawing/AttackGraph.h"
#include "model/Theory.h"

namespace {

std::unique_ptr<velmora::TTheory> RandomTheory(int args, int attacks) {
    auto theory = std::make_unique<velmora::TTheory>("en_US");
    std::mt19937 random(17);
    std::uniform_int_distribution<int> pick(0, args - 1);
    for (int i = 0; i < args; ++i)
        theory->FindOrAddArg("x" + std::to_string(i) + " ");
    while (velmora::AttackCount(*theory) < static_cast<std::size_t>(attacks))
        theory->AddAttack("x" + std::to_string(pick(random)) + " ",
                          "x" + std::to_string(pick(random)) + " ");
    return theory;
}

void LayOut(benchmark::State& state) {
    const auto args = static_cast<int>(state.range(0));
    auto theory = RandomTheory(args, args * 5);
    for (auto _ : state)
        benchmark::DoNotOptimize(velmora::LayOut(*theory));
    state.counters["attacks"] = static_cast<double>(velmora::AttackCount(*theory));
    state.SetLabel(velmora::EngineFor(*theory) == velmora::TLayoutEngine::Dot ? "dot" : "sfdp");
}

void RenderSvg(benchmark::State& state) {
    const auto args = static_cast<int>(state.range(0));
    auto theory = RandomTheory(args, args * 5);
    const velmora::TColouring colouring(theory->Args.Count(), velmora::TNodeLabel::In);
    for (auto _ : state)
        benchmark::DoNotOptimize(velmora::Render(*theory, colouring, velmora::TDrawFormat::Svg));
}

} // namespace

BENCHMARK(LayOut)
    ->Arg(10)
    ->Arg(30)
    ->Arg(31)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(3000)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK(RenderSvg)->Arg(30)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();
