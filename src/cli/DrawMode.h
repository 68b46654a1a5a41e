#pragma once
// `velmora --draw [FILE] --to svg|png|pdf|dot [--color WHAT]`: the attack
// graph of a theory, rendered by Graphviz, on standard output. WHAT colours
// it by a labeling of the run: grounded, preferred:N, semi-stable:N,
// stable:N (N from 1, in the Extensions pane's order), or a labeling as the
// panes write it ("a c (b)").

#include <iosfwd>
#include <string>
#include <vector>

namespace velmora {

// True when the arguments ask for a drawing.
bool WantsDrawMode(const std::vector<std::string>& args);

// Draws; gives the exit status (kExitUsage, kExitInputError or kExitOk).
int RunDrawMode(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                std::ostream& err);

} // namespace velmora
