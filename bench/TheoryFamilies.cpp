/*
 * Builds theories as plain text, where a line names an argument and then the arguments that attack
 * it, and a comma starts another such group on the same line. The two random families draw from a
 * generator seeded by the caller, so the order and number of draws are part of the result; the
 * others depend on their counts alone. Word makes the argument names throughout, and TextLines
 * cuts a finished text into lines.
 */
#include "TheoryFamilies.h"

#include <algorithm>
#include <random>
#include <vector>

#include "base/Lines.h"

namespace velmora::bench {

std::string Word(std::string_view prefix, int i) {
    std::string word(prefix);
    word += std::to_string(i);
    return word;
}

// The underscore keeps the names apart: without it, 1 with 11 and 11 with 1 would both end in 111.
std::string Word(std::string_view prefix, int i, int j) {
    std::string word = Word(prefix, i);
    word += '_';
    word += std::to_string(j);
    return word;
}

std::vector<std::string> TextLines(const std::string& text) {
    return SplitLines(text, TLineBreaks::LineFeed);
}

std::string DenseTheory(int arguments, double probability, std::uint64_t seed) {
    std::mt19937_64 random(seed);
    // A 53-bit fraction from the raw output, the same on every platform.
    auto draw = [&] { return static_cast<double>(random() >> 11) / 9007199254740992.0; };
    std::vector<std::vector<int>> attackers(static_cast<std::size_t>(arguments));
    for (int target = 0; target < arguments; ++target) {
        for (int attacker = 0; attacker < arguments; ++attacker) {
            // The self test comes first, so a target takes no draw for itself; swapping the two
            // would change the theory a seed gives. Draws lie in [0, 1), so probability 0 gives no
            // attacks and 1 gives all.
            if (attacker != target && draw() < probability)
                attackers[static_cast<std::size_t>(target)].push_back(attacker);
        }
    }
    std::string text;
    for (int target = 0; target < arguments; ++target) {
        text += Word("x", target + 1);
        for (int attacker : attackers[static_cast<std::size_t>(target)])
            text += Word(" x", attacker + 1);
        text += '\n';
    }
    return text;
}

std::string FixedAttackersTheory(int arguments, int attackers, std::uint64_t seed) {
    std::mt19937_64 random(seed);
    std::string text;
    std::vector<int> chosen;
    for (int target = 0; target < arguments; ++target) {
        chosen.clear();
        // Drawn from the raw output, so that every platform draws alike.
        while (static_cast<int>(chosen.size()) < std::min(attackers, arguments - 1)) {
            // The target itself and repeats are drawn again. The cap of arguments - 1 lets the
            // loop end: 3 arguments with 5 attackers asked get 2 each.
            const int attacker = static_cast<int>(random() % static_cast<std::uint64_t>(arguments));
            if (attacker != target &&
                std::find(chosen.begin(), chosen.end(), attacker) == chosen.end())
                chosen.push_back(attacker);
        }
        text += Word("x", target + 1);
        for (int attacker : chosen)
            text += Word(" x", attacker + 1);
        text += '\n';
    }
    return text;
}

std::string ChainTheory(int length) {
    std::string text;
    for (int i = 1; i < length; ++i) {
        text += Word("x", i);
        text += Word(" x", i + 1);
        text += '\n';
    }
    // The loop writes pairs, so a single argument would otherwise leave the text empty.
    if (length == 1)
        text = "x1\n";
    return text;
}

std::string EvenCycles(int pairs) {
    std::string text;
    for (int i = 1; i <= pairs; ++i) {
        std::string a = Word("a", i);
        std::string b = Word("b", i);
        text += a;
        text += ' ';
        text += b;
        text += ", ";
        text += b;
        text += ' ';
        text += a;
        text += '\n';
    }
    return text;
}

// With 2 and 2 the lines are "a b1 b2", "b1 c1_1 c1_2" and "b2 c2_1 c2_2", which leaves 2 * 2 = 4
// minimal defences of a.
std::string WideDefence(int attackers, int defenders) {
    std::string text = "a";
    for (int i = 1; i <= attackers; ++i)
        text += Word(" b", i);
    text += '\n';
    for (int i = 1; i <= attackers; ++i) {
        text += Word("b", i);
        for (int j = 1; j <= defenders; ++j)
            text += Word(" c", i, j);
        text += '\n';
    }
    return text;
}

// Each ci is unattacked and defeats bi, which brings ai back in.
std::string Reinstatements(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) {
        text += Word("a", i);
        text += Word(" b", i);
        text += Word(", b", i);
        text += Word(" c", i);
        text += '\n';
    }
    return text;
}

} // namespace velmora::bench
