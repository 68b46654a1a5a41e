#pragma once
// The rules in words: the rule that refuses a move, said to the student;
// what a move of a strategy does, and why the other side has no move after
// it; how a played game ended.

#include <cstddef>
#include <string>
#include <vector>

#include "games/Dispute.h"
#include "games/Explanation.h"
#include "games/GameText.h"

namespace velmora {

class TPlay;

// "b does not attack c", "the proponent may not repeat a", "a conflicts
// with your move d": the rule, said to the student who plays `student`.
std::string RefusalText(const TRefusal& refusal, TArgNames names, TSide student);

// What the move at `at` of the explanation's tree does: "P a: the
// proponent puts a forward.", "O b attacks P a.", "P c answers O b: c
// attacks b."; and when no move follows it in the tree, why the other side
// has none, one line a reason, each indented by two blanks. `graph` is the
// explanation's.
std::vector<std::string> MoveLines(const TExplanation& explanation, const TArgGraph& graph,
                                   std::size_t at, TArgNames names);

// Who won a game that is over and why: "The opponent wins: the proponent
// cannot answer b.", then, indented by two blanks, why each attacker of b
// cannot be played ("  the proponent may not repeat a"); empty while the
// game goes on.
std::vector<std::string> EndingLines(const TPlay& play, TArgNames names);

} // namespace velmora
