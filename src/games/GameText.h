#pragma once
// The explanation as text, as the command line prints it: the verdict
// line, a move as "P a" or "O b", the tree, and the line under a cut tree.
// Names are the framework's, without the closing blank of the theory's.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "games/Explanation.h"

namespace velmora {

using TArgNames = std::span<const std::string>;

// "a is in the grounded extension: the proponent wins the grounded game."
std::string VerdictLine(const TExplanation& explanation, TArgNames names);

// "P a", "O b"; an opponent's move of the preferred game that attacks
// another move than the one before it says which: "O c against a".
std::string MoveText(const TDisputeTree& tree, std::size_t at, TArgNames names);

// Said under a tree that the move limit cut, and, for a summary, what cut it.
std::string CutLine(const TTreeCut& cut);
std::string CutSummary(const TTreeCut& cut);

// The verdict line, then the tree one move a line, two blanks of indent a
// level, then the cut line if the tree was cut; each line ends with a line
// feed. The text goes to `sink` in pieces of about a megabyte: a deep tree
// is mostly indent, a hundred megabytes of it along a line of 10,000 moves.
// It stops before the line that would pass `byteBudget` bytes, with the
// line TextStopLine says, and then gives false: names of megabytes repeated
// along the tree would make gigabytes.
bool WriteExplanation(const TExplanation& explanation, TArgNames names,
                      const std::function<void(const std::string&)>& sink,
                      std::size_t byteBudget = SIZE_MAX);
// "The text stops here: the rest would pass 128 MB."
std::string TextStopLine(std::size_t byteBudget);

} // namespace velmora
