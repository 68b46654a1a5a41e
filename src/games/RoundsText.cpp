/*
 * Sorts the theory's arguments by their label in one round and has the three groups written out
 * behind a "Round n: " prefix.
 */
#include "games/RoundsText.h"

#include <vector>

#include "model/Theory.h"
#include "model/ThreeValued.h"

namespace velmora {

std::string RoundLine(const TTheory& theory, const TGroundedRounds& rounds, std::uint32_t round) {
    std::vector<const TArg*> byLabel[3];
    // Walking Args once leaves each bucket in Args order, the order in which AddInOrder is handed
    // them.
    for (const TArg* arg : theory.Args)
        byLabel[static_cast<int>(rounds.LabelAt(arg->Id, round))].push_back(arg);
    TThreeValued labelling;
    labelling.In.AddInOrder(byLabel[static_cast<int>(TLabel::In)]);
    labelling.Out.AddInOrder(byLabel[static_cast<int>(TLabel::Out)]);
    labelling.Undec.AddInOrder(byLabel[static_cast<int>(TLabel::Undec)]);
    std::string line = "Round " + std::to_string(round) + ": ";
    AppendThreeValuedText(labelling, line);
    return line;
}

} // namespace velmora
