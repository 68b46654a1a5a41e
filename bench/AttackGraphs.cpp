/*
 * Builds attack graphs as attacker lists, from fixed shapes or a seeded generator, and writes them
 * out as solver input. Some builders collect through TGraph, whose set drops a repeated pair; the
 * others fill the lists directly and keep pairs distinct by their loops or a search. Arguments
 * count from 0 in the lists and from 1 in the two text writers. A seed fixes a graph only while
 * the number and order of draws stay as they are, so one draw added or moved changes what follows.
 */
#include "AttackGraphs.h"

#include <algorithm>
#include <random>
#include <set>
#include <utility>

namespace velmora::bench {

namespace {

// A number in [0, bound) from the raw bits, the same on every machine.
std::uint32_t Below(std::mt19937_64& random, std::uint64_t bound) {
    // The bound must not be 0. The standard distributions leave their algorithm to each library,
    // while the engine's raw output is fixed by the standard.
    return static_cast<std::uint32_t>(random() % bound);
}

bool Chance(std::mt19937_64& random, double probability) {
    // Dropping 11 of 64 bits leaves 53, as many as a double holds exactly, so the scaled value
    // lies in [0, 1): probability 0 never succeeds and 1 always does.
    return static_cast<double>(random() >> 11) * 0x1.0p-53 < probability;
}

// Collects attacks once each and gives the attacker lists.
class TGraph {
public:
    explicit TGraph(int arguments) : Attackers(static_cast<std::size_t>(arguments)) {}
    // False when the attack was there already.
    bool Attack(std::uint32_t attacker, std::uint32_t attacked) {
        // The pair is ordered, so a attacking b and b attacking a count as two attacks.
        if (!Seen.insert({attacker, attacked}).second)
            return false;
        Attackers[attacked].push_back(attacker);
        return true;
    }
    // One attack in a random direction, both ways with `both`.
    void Link(std::mt19937_64& random, std::uint32_t a, std::uint32_t b, double both = 0) {
        if (Chance(random, 0.5))
            std::swap(a, b);
        Attack(a, b);
        // With `both` at 0 no second draw is made. After the swap, this adds the reverse of
        // whichever direction was chosen.
        if (both > 0 && Chance(random, both))
            Attack(b, a);
    }
    // Moves the lists out, so it has to be the last call on the graph.
    TAttackers Take() { return std::move(Attackers); }

private:
    TAttackers Attackers;
    std::set<std::pair<std::uint32_t, std::uint32_t>> Seen;
};

} // namespace

TAttackers RandomAttackers(int arguments, int fewest, int most, std::uint64_t seed) {
    std::mt19937_64 random(seed);
    TAttackers attackers(static_cast<std::size_t>(arguments));
    for (int arg = 0; arg < arguments; ++arg) {
        // Both ends are included: fewest 1 and most 3 give a bound of 3, so 1 + 0 to 2.
        const int count = fewest + static_cast<int>(Below(random, most - fewest + 1));
        auto& list = attackers[static_cast<std::size_t>(arg)];
        // An argument has only arguments - 1 possible attackers. Without the cap, a count of 5
        // among 3 arguments would loop forever; with it, the list stops at 2.
        while (static_cast<int>(list.size()) < std::min(count, arguments - 1)) {
            const std::uint32_t attacker = Below(random, static_cast<std::uint64_t>(arguments));
            if (attacker != static_cast<std::uint32_t>(arg) &&
                std::find(list.begin(), list.end(), attacker) == list.end())
                list.push_back(attacker);
        }
    }
    return attackers;
}

TAttackers RandomPairs(int arguments, int attacks, std::uint64_t seed) {
    std::mt19937_64 random(seed);
    TGraph graph(arguments);
    // Only a new attack advances the count, so `attacks` must not exceed arguments * (arguments -
    // 1), which is 6 for 3 arguments. With fewer than two arguments no attack is possible and the
    // loop is skipped.
    for (int made = 0; made < attacks && arguments > 1;) {
        const std::uint32_t attacker = Below(random, static_cast<std::uint64_t>(arguments));
        const std::uint32_t attacked = Below(random, static_cast<std::uint64_t>(arguments));
        if (attacker != attacked && graph.Attack(attacker, attacked))
            ++made;
    }
    return graph.Take();
}

TAttackers DenseAttacks(int arguments, double probability, std::uint64_t seed) {
    std::mt19937_64 random(seed);
    TAttackers attackers(static_cast<std::size_t>(arguments));
    // The attacker is the outer loop, so each list comes out in ascending order. A pair of equal
    // arguments takes no draw.
    for (int a = 0; a < arguments; ++a)
        for (int b = 0; b < arguments; ++b)
            if (a != b && Chance(random, probability))
                attackers[static_cast<std::size_t>(b)].push_back(static_cast<std::uint32_t>(a));
    return attackers;
}

TAttackers ChainAttacks(int arguments) {
    TAttackers attackers(static_cast<std::size_t>(arguments));
    // Three arguments give the lists {1}, {2} and {}: the last argument has no attacker.
    for (int arg = 0; arg + 1 < arguments; ++arg)
        attackers[static_cast<std::size_t>(arg)].push_back(static_cast<std::uint32_t>(arg + 1));
    return attackers;
}

TAttackers CycleAttacks(int arguments) {
    TAttackers attackers(static_cast<std::size_t>(arguments));
    // The remainder closes the ring: of 4 arguments, 3 attacks (3 + 1) % 4 = 0. A single argument
    // attacks itself.
    for (int arg = 0; arg < arguments; ++arg)
        attackers[static_cast<std::size_t>((arg + 1) % arguments)].push_back(
            static_cast<std::uint32_t>(arg));
    return attackers;
}

TAttackers CliqueAttacks(int arguments) {
    TAttackers attackers(static_cast<std::size_t>(arguments));
    for (int a = 0; a < arguments; ++a)
        for (int b = 0; b < arguments; ++b)
            if (a != b)
                attackers[static_cast<std::size_t>(b)].push_back(static_cast<std::uint32_t>(a));
    return attackers;
}

TAttackers ScaleFreeAttacks(int arguments, int links, std::uint64_t seed) {
    std::mt19937_64 random(seed);
    TGraph graph(arguments);
    // Every link's two ends, so a uniform pick is a pick by degree.
    std::vector<std::uint32_t> ends;
    // Starts from links + 1 fully linked arguments, so the first newcomer finds enough distinct
    // ones to choose from. With links 2, arguments 0 to 2 form three pairs and each stands in
    // `ends` twice.
    const int start = std::min(arguments, links + 1);
    for (int a = 0; a < start; ++a)
        for (int b = a + 1; b < start; ++b) {
            graph.Link(random, static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(b));
            ends.push_back(static_cast<std::uint32_t>(a));
            ends.push_back(static_cast<std::uint32_t>(b));
        }
    for (int arg = start; arg < arguments; ++arg) {
        std::vector<std::uint32_t> chosen;
        while (static_cast<int>(chosen.size()) < links) {
            const std::uint32_t other = ends[Below(random, ends.size())];
            if (std::find(chosen.begin(), chosen.end(), other) == chosen.end())
                chosen.push_back(other);
        }
        // The ends are added only after the choice is complete, so a newcomer cannot pick itself
        // and its own links do not sway its other picks.
        for (std::uint32_t other : chosen) {
            graph.Link(random, static_cast<std::uint32_t>(arg), other);
            ends.push_back(static_cast<std::uint32_t>(arg));
            ends.push_back(other);
        }
    }
    return graph.Take();
}

TAttackers SmallWorldAttacks(int arguments, int neighbours, double rewire, std::uint64_t seed,
                             double both) {
    std::mt19937_64 random(seed);
    TGraph graph(arguments);
    // Linking only forward covers both sides of the ring, as the other side comes from the earlier
    // arguments. An odd `neighbours` rounds down: 5 gives 2 steps.
    for (int arg = 0; arg < arguments; ++arg)
        for (int step = 1; step <= neighbours / 2; ++step) {
            std::uint32_t other = static_cast<std::uint32_t>((arg + step) % arguments);
            if (Chance(random, rewire))
                other = Below(random, static_cast<std::uint64_t>(arguments));
            // A link moved onto its own argument is dropped, and TGraph drops repeats, so the
            // graph can have fewer links than the plain ring.
            if (other != static_cast<std::uint32_t>(arg))
                graph.Link(random, static_cast<std::uint32_t>(arg), other, both);
        }
    return graph.Take();
}

TAttackers GridAttacks(int side, std::uint64_t seed) {
    std::mt19937_64 random(seed);
    TGraph graph(side * side);
    for (int row = 0; row < side; ++row)
        for (int column = 0; column < side; ++column) {
            const auto cell = static_cast<std::uint32_t>(row * side + column);
            // Looking only right and down meets each neighbouring pair once. With side 3, cell 5
            // (row 1, column 2) has no right neighbour and links down to 8.
            if (column + 1 < side)
                graph.Link(random, cell, cell + 1, 0.1);
            if (row + 1 < side)
                graph.Link(random, cell, cell + static_cast<std::uint32_t>(side), 0.1);
        }
    return graph.Take();
}

std::size_t AttackCount(const TAttackers& attackers) {
    std::size_t count = 0;
    for (const auto& list : attackers)
        count += list.size();
    return count;
}

std::string IccmaText(const TAttackers& attackers) {
    // The chain of three arguments becomes "p af 3", "2 1", "3 2", attacker first.
    std::string text = "p af " + std::to_string(attackers.size()) + "\n";
    for (std::size_t arg = 0; arg < attackers.size(); ++arg)
        for (std::uint32_t attacker : attackers[arg])
            text += std::to_string(attacker + 1) + ' ' + std::to_string(arg + 1) + '\n';
    return text;
}

std::string AspFacts(const TAttackers& attackers) {
    std::string text;
    // Every argument gets its own fact, so one without attacks in either direction still appears.
    for (std::size_t arg = 0; arg < attackers.size(); ++arg)
        text += "arg(" + std::to_string(arg + 1) + ").\n";
    for (std::size_t arg = 0; arg < attackers.size(); ++arg)
        for (std::uint32_t attacker : attackers[arg])
            text += "att(" + std::to_string(attacker + 1) + ',' + std::to_string(arg + 1) + ").\n";
    return text;
}

} // namespace velmora::bench
