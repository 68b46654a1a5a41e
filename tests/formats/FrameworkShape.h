#pragma once
// A theory written compactly to compare whole frameworks at once: every
// argument in order of creation, its attackers in order in parentheses,
// names without their closing blank: "a(b) b(c) c".

#include <string>
#include <vector>

#include "model/Framework.h"
#include "model/Parser.h"
#include "model/Theory.h"

namespace velmora::test {

inline std::string Shape(const TFramework& framework) {
    std::string out;
    for (std::size_t i = 0; i < framework.Count(); ++i) {
        if (!out.empty())
            out += ' ';
        out += framework.Names[i];
        if (framework.Attackers[i].empty())
            continue;
        out += '(';
        for (std::size_t k = 0; k < framework.Attackers[i].size(); ++k) {
            if (k > 0)
                out += ' ';
            out += framework.Names[framework.Attackers[i][k]];
        }
        out += ')';
    }
    return out;
}

inline std::string Shape(const TTheory& theory) {
    return Shape(FrameworkOfTheory(theory));
}

// The shape of the theory that typing `lines` into the Input pane gives.
inline std::string TypedShape(const std::vector<std::string>& lines) {
    TTheory theory;
    ReadInput(lines, theory);
    return Shape(theory);
}

} // namespace velmora::test
