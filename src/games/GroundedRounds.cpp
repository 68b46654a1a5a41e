#include "games/GroundedRounds.h"

#include "base/RunControl.h"

namespace velmora {

namespace {

constexpr std::uint32_t kPollInterval = 4096;

} // namespace

// An argument goes IN one round after its last attacker went OUT, and OUT
// in the round its first attacker went IN; so the rounds are found by one
// pass over the arguments in the order they go IN.
TGroundedRounds ComputeGroundedRounds(const TArgGraph& graph, const TRunControl& control) {
    const std::uint32_t count = graph.Count();
    TGroundedRounds rounds;
    rounds.InRound.assign(count, TGroundedRounds::kNever);
    rounds.OutRound.assign(count, TGroundedRounds::kNever);
    // open[a]: attackers of a not yet OUT.
    std::vector<std::uint32_t> open(count);
    std::vector<std::uint32_t> goingIn; // in order of their rounds
    goingIn.reserve(count);
    for (std::uint32_t arg = 0; arg < count; ++arg) {
        open[arg] = static_cast<std::uint32_t>(graph.Attackers(arg).size());
        if (open[arg] == 0) {
            rounds.InRound[arg] = 1;
            goingIn.push_back(arg);
        }
    }
    for (std::size_t head = 0; head < goingIn.size(); ++head) {
        if (head % kPollInterval == 0 && control.StopRequested()) {
            rounds = TGroundedRounds{};
            rounds.End = TEnd::Stopped;
            return rounds;
        }
        const std::uint32_t in = goingIn[head];
        const std::uint32_t round = rounds.InRound[in];
        rounds.Last = round;
        for (std::uint32_t target : graph.Targets(in)) {
            if (rounds.OutRound[target] != TGroundedRounds::kNever)
                continue;
            rounds.OutRound[target] = round;
            for (std::uint32_t next : graph.Targets(target)) {
                if (--open[next] == 0) {
                    rounds.InRound[next] = round + 1;
                    goingIn.push_back(next);
                }
            }
        }
    }
    return rounds;
}

} // namespace velmora
