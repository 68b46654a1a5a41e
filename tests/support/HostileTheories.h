#pragma once
// Theories that push a run against its bounds, shared by the tests of the
// run, of the command line and of the window.

#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace velmora::test {

// t is attacked by u0..u(width-1), each u_i by d_i_0 and d_i_1, and d0_0
// and d0_1 by A0..A(m-1). The proof search of t makes 2^width options in one
// defence step, and the attack step after it puts m names OUT in each of
// them: with the full width of 17, some hundred MB for m = 20, gigabytes for
// m = 1,000.
inline std::vector<std::string> WideDefenceTheory(int m, int width = 17) {
    std::vector<std::string> lines;
    std::string root = "t";
    for (int i = 0; i < width; ++i)
        root += " u" + std::to_string(i);
    lines.push_back(root);
    for (int i = 0; i < width; ++i) {
        std::string d = "d" + std::to_string(i);
        lines.push_back("u" + std::to_string(i) + " " + d + "_0 " + d + "_1");
    }
    for (const char* defender : {"d0_0", "d0_1"}) {
        std::string line = defender;
        for (int a = 0; a < m; ++a)
            line += " A" + std::to_string(a);
        lines.push_back(line);
    }
    return lines;
}

// 10,000 arguments r0..r9999 and 30,000 attacks between pairs chosen at
// random (always the same ones): the dialectical search takes far longer
// than the SAT engine's second.
inline std::string RandomFramework() {
    std::mt19937 random(15);
    std::vector<std::set<std::uint32_t>> attackers(10000);
    for (int attacks = 0; attacks < 30000;) {
        const std::uint32_t from = random() % 10000;
        const std::uint32_t to = random() % 10000;
        if (from != to && attackers[to].insert(from).second)
            ++attacks;
    }
    std::string text;
    for (std::uint32_t arg = 0; arg < attackers.size(); ++arg) {
        text += "r" + std::to_string(arg);
        for (std::uint32_t attacker : attackers[arg])
            text += " r" + std::to_string(attacker);
        text += "\n";
    }
    return text;
}

} // namespace velmora::test
