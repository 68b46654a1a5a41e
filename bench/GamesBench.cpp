// What the argument games cost where a user waits for them: the grounded
// rounds of a chain of a million arguments (one round for every two links),
// and the winner's strategy in each game on a random theory of 10,000
// arguments, each attacked by one or by two others, as the graph window's
// "Why?" page and --explain compute them. With two attackers each, the
// grounded game's strategies reach the cut at 10,000 moves and so time the
// look-ahead at its most spent; the preferred game asks the SAT engine
// first, which answers at once with one attacker each (with two, its
// question is too hard to time).

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>

#include "TheoryFamilies.h"
#include "base/RunControl.h"
#include "games/Explanation.h"
#include "games/GameText.h"
#include "games/GameTheory.h"
#include "model/Parser.h"
#include "model/Theory.h"

namespace velmora {
namespace {

TGameTheory GameOf(const std::string& text) {
    auto theory = std::make_shared<TTheory>();
    ReadInput(bench::TextLines(text), *theory);
    return *GameTheoryOf(theory, TRunControl());
}

// 10,000 arguments x0.., each attacked by `attackers` arguments drawn at
// random (from the raw bits of a fixed seed, the same on every machine).
std::string EveryArgumentAttacked(int attackers) {
    std::mt19937_64 random(20260101);
    std::string text;
    for (int arg = 0; arg < 10'000; ++arg) {
        text += bench::Word("x", arg);
        for (int i = 0; i < attackers; ++i)
            text += " " + bench::Word("x", static_cast<int>(random() % 10'000));
        text += '\n';
    }
    return text;
}

const TGameTheory& RandomTenThousand(int attackers) {
    static const TGameTheory once = GameOf(EveryArgumentAttacked(1));
    static const TGameTheory twice = GameOf(EveryArgumentAttacked(2));
    return attackers == 1 ? once : twice;
}

void GroundedRoundsOfAChain(benchmark::State& state) {
    const TGameTheory chain = GameOf(bench::ChainTheory(1'000'000));
    for (auto _ : state) {
        TGroundedRounds rounds = ComputeGroundedRounds(chain.Graph, TRunControl());
        benchmark::DoNotOptimize(rounds.Last);
    }
}
BENCHMARK(GroundedRoundsOfAChain)->Unit(benchmark::kMillisecond)->UseRealTime();

// state.range(0): the game (0 grounded, 1 preferred); range(1): attackers an
// argument has on average. Each iteration explains the next of the first
// hundred arguments.
void ExplainRandom(benchmark::State& state) {
    const TGame game = state.range(0) == 0 ? TGame::Grounded : TGame::Preferred;
    const TGameTheory& theory = RandomTenThousand(static_cast<int>(state.range(1)));
    std::uint32_t arg = 0;
    std::size_t moves = 0;
    for (auto _ : state) {
        const TExplanation explanation =
            Explain(theory.Graph, theory.Rounds, arg, game, TRunControl());
        moves += explanation.Tree.Size();
        arg = (arg + 1) % 100;
    }
    state.counters["moves"] =
        benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kAvgIterations);
}
BENCHMARK(ExplainRandom)
    ->Args({0, 1})
    ->Args({0, 2})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The text of a cut tree of 10,000 moves, as --explain writes it.
void WriteCutTree(benchmark::State& state) {
    const TGameTheory& theory = RandomTenThousand(2);
    const TExplanation explanation =
        Explain(theory.Graph, theory.Rounds, 0, TGame::Grounded, TRunControl());
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        WriteExplanation(explanation, theory.Names,
                         [&bytes](const std::string& piece) { bytes += piece.size(); });
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(WriteCutTree)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace velmora
