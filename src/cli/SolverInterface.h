#pragma once
// The argumentation competition's solver interface, so that benchmark
// harnesses can call the program unchanged:
//   velmora -p TASK -f FILE [-a ARG] [-fo FORMAT]
//   velmora --problems
// TASK is a problem and a semantics, as in DC-CO, DS-PR, SE-ST, EE-PR or
// CE-ST. The file is in the ICCMA'23 format unless its extension (or -fo)
// names another. Answers follow the competition's 2023 rules: "YES" or "NO"
// for acceptance, with a witness line "w 1 2 5" after a credulous YES and a
// sceptical NO; one "w ..." line per extension for EE, the number for CE,
// and "w ..." or "NO" for SE.

#include <iosfwd>
#include <string>
#include <vector>

namespace velmora {

// The exit status when the memory bound stopped the solver before it had
// its answer. Standard output then holds nothing, or, for EE, the
// extensions found until then.
inline constexpr int kExitSolverStopped = 3;

// True when the arguments ask for the solver interface (-p or --problems).
bool WantsSolverInterface(const std::vector<std::string>& args);

// Runs one task and gives the exit status: 0 with an answer, 1 when the
// file cannot be read or does not hold the argument, 2 on bad usage, 3 when
// stopped at the memory bound.
int RunSolverInterface(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace velmora
