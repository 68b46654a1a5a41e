#pragma once
// Theories to play the games on: the built-in examples and random
// frameworks, each as the attack graph the games take, with its names and
// the bit masks of the reference definitions.

#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "examples/BuiltInExamples.h"
#include "games/Game.h"
#include "model/Framework.h"
#include "model/Theory.h"
#include "reference/Games.h"
#include "solver/ArgGraph.h"
#include "support/TheoryText.h"

namespace velmora::test {

struct TGameCase {
    std::string Title;
    std::vector<std::string> Names;
    TArgGraph Graph;
    reference::TSmallFramework Small;
};

inline TGameCase CaseOfFramework(std::string title, const TFramework& framework) {
    TGameCase result{std::move(title), framework.Names, TArgGraph(framework), {}};
    result.Small.Count = static_cast<int>(framework.Count());
    result.Small.AttackersOf.assign(framework.Count(), 0);
    for (std::size_t arg = 0; arg < framework.Count(); ++arg)
        for (std::uint32_t attacker : framework.Attackers[arg])
            result.Small.AttackersOf[arg] |= reference::TMask{1} << attacker;
    return result;
}

// A theory in the input notation ("a b, b c").
inline TGameCase CaseOfText(const std::string& text) {
    TTheory theory;
    Read(theory, text);
    return CaseOfFramework(text, FrameworkOfTheory(theory));
}

inline std::vector<TGameCase> ExampleCases() {
    std::vector<TGameCase> cases;
    const std::vector<std::string>& lines = BuiltInExamples();
    for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
        TGameCase one = CaseOfText(lines[i + 1]);
        one.Title = lines[i];
        cases.push_back(std::move(one));
    }
    return cases;
}

// Random frameworks of 1 to 10 arguments, sparse to dense, a third of them
// with self-attacks.
inline std::vector<TGameCase> RandomCases(int rounds = 25) {
    std::mt19937 random(20250325);
    std::vector<TGameCase> cases;
    for (int round = 0; round < rounds; ++round) {
        for (int count = 1; count <= 10; ++count) {
            const double density = std::uniform_real_distribution<>(0.08, 0.4)(random);
            const double selfAttack = round % 3 == 0 ? 0.15 : 0.0;
            TFramework framework;
            framework.Attackers.resize(static_cast<std::size_t>(count));
            for (int a = 0; a < count; ++a) {
                framework.Names.push_back("a" + std::to_string(a));
                for (int b = 0; b < count; ++b)
                    if (std::bernoulli_distribution(a == b ? selfAttack : density)(random))
                        framework.Attackers[static_cast<std::size_t>(a)].push_back(
                            static_cast<std::uint32_t>(b));
            }
            cases.push_back(CaseOfFramework("random " + std::to_string(cases.size()), framework));
        }
    }
    return cases;
}

inline std::vector<reference::TRefMove> RefTree(const TDisputeTree& tree) {
    std::vector<reference::TRefMove> moves;
    for (const TMove& move : tree.Moves)
        moves.push_back(reference::TRefMove{move.Side == TSide::Proponent,
                                            static_cast<int>(move.Arg), move.Answers, move.Parent});
    return moves;
}

// What a case is, for a failure message.
inline std::string Describe(const TGameCase& one) {
    std::string text = one.Title + ":";
    for (int a = 0; a < one.Small.Count; ++a)
        for (int b = 0; b < one.Small.Count; ++b)
            if (reference::Has(one.Small.AttackersOf[b], a))
                text += " " + one.Names[a] + "->" + one.Names[b];
    return text;
}

} // namespace velmora::test
