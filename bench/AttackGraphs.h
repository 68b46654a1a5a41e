#pragma once
// Attack graphs for the solver benchmarks, built the same way on every
// machine (std::mt19937_64 through its raw bits only): attackers[i] lists
// the arguments that attack argument i, none twice.

#include <cstdint>
#include <string>
#include <vector>

namespace velmora::bench {

using TAttackers = std::vector<std::vector<std::uint32_t>>;

// Every argument gets `fewest` to `most` distinct random attackers, never
// itself.
TAttackers RandomAttackers(int arguments, int fewest, int most, std::uint64_t seed);
// `attacks` distinct attacks between arguments chosen at random, none on
// itself: on average attacks / arguments attackers each, and some
// arguments unattacked.
TAttackers RandomPairs(int arguments, int attacks, std::uint64_t seed);
// Every ordered pair of two arguments is an attack with `probability`.
TAttackers DenseAttacks(int arguments, double probability, std::uint64_t seed);
// 1 attacked by 2 attacked by 3 ... (the chain "x1 x2, x2 x3, ...").
TAttackers ChainAttacks(int arguments);
// 1 attacks 2 attacks ... attacks n attacks 1.
TAttackers CycleAttacks(int arguments);
// Every argument attacks every other.
TAttackers CliqueAttacks(int arguments);
// Scale-free: each new argument links to `links` earlier ones chosen by
// degree; each link is an attack in a random direction.
TAttackers ScaleFreeAttacks(int arguments, int links, std::uint64_t seed);
// Small-world: a ring where each argument links to `neighbours` / 2 on each
// side, each link moved to a random argument with `rewire`; random
// directions, and both ways with `both`.
TAttackers SmallWorldAttacks(int arguments, int neighbours, double rewire, std::uint64_t seed,
                             double both = 0);
// A side x side grid: neighbours attack in a random direction, and one link
// in ten both ways.
TAttackers GridAttacks(int side, std::uint64_t seed);

std::size_t AttackCount(const TAttackers& attackers);

// The graph as an ICCMA'23 file, and as ASP facts arg(I). att(I,J).
std::string IccmaText(const TAttackers& attackers);
std::string AspFacts(const TAttackers& attackers);

} // namespace velmora::bench
