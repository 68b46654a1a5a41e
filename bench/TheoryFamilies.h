#pragma once
// Theories for the benchmarks, in the input notation, built the same way on
// every machine: random ones from a fixed seed with a generator whose output
// the language fixes (std::mt19937_64, used through its raw bits only).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::bench {

// prefix + i, or prefix + i + "_" + j: the names of generated arguments.
std::string Word(std::string_view prefix, int i);
std::string Word(std::string_view prefix, int i, int j);

// The text split at line feeds, as the Input pane hands it to a run.
std::vector<std::string> TextLines(const std::string& text);

// n arguments x1..xn; every ordered pair of two different arguments is an
// attack with probability `probability`.
std::string DenseTheory(int arguments, double probability, std::uint64_t seed);

// n arguments x1..xn, each attacked by `attackers` others drawn at random
// (every argument attacked: nothing is decided by the grounded extension).
std::string FixedAttackersTheory(int arguments, int attackers, std::uint64_t seed);

// x1 attacked by x2 attacked by x3 ... attacked by x<length>.
std::string ChainTheory(int length);

// `pairs` even cycles "ai bi, bi ai": 2 * pairs dialectically ambiguous
// arguments.
std::string EvenCycles(int pairs);

// a attacked by b1..b<attackers>, each bi attacked by its own `defenders`
// arguments ci_1.., so every choice of defenders is a minimal defence.
std::string WideDefence(int attackers, int defenders);

// `count` separate reinstatement chains "ai bi, bi ci": a trace of many short
// lines.
std::string Reinstatements(int count);

} // namespace velmora::bench
