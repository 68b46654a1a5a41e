#pragma once
// Theories that push a run against its bounds, shared by the tests of the
// run and of the command line.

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

} // namespace velmora::test
