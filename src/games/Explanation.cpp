/*
 * Finds who wins a game for one argument and has the winner's strategy grown as a tree. Explain
 * chooses by game: the grounded path reads the winner from the finished rounds, while the
 * preferred path asks FindDefence for a set holding the argument, which may take a search. The
 * winner is stored before the tree is grown, so it stays known when growth is stopped or cut.
 */
#include "games/Explanation.h"

#include "base/RunControl.h"
#include "games/Strategies.h"
#include "solver/Semantics.h"

namespace velmora {

namespace {

std::vector<std::uint8_t> Flags(std::uint32_t count, const TExtension& set) {
    std::vector<std::uint8_t> flags(count, 0);
    for (std::uint32_t arg : set)
        flags[arg] = 1;
    return flags;
}

TGrowth GroundedStrategy(const TArgGraph& graph, const TGroundedRounds& rounds,
                         TExplanation& explanation, const TRunControl& control, std::size_t limit) {
    const std::uint32_t arg = explanation.Arg;
    if (rounds.InGrounded(arg)) {
        explanation.Winner = TSide::Proponent;
        return GroundedProponentTree(graph, rounds, arg, explanation.Tree, control, limit);
    }
    explanation.Winner = TSide::Opponent;
    return GroundedOpponentTree(graph, rounds, arg, explanation.Tree, control, limit);
}

TGrowth PreferredStrategy(const TArgGraph& graph, const TGroundedRounds& rounds,
                          TExplanation& explanation, const TRunControl& control,
                          std::size_t limit) {
    const std::uint32_t arg = explanation.Arg;
    const TDefence defence = FindDefence(graph, rounds, arg, control);
    // Must come before the test of the set: a stopped search has no set either, and would pass for
    // a win of the opponent. Winner stays empty here.
    if (defence.End == TEnd::Stopped)
        return TGrowth{.Stopped = true};
    if (!defence.Set) {
        explanation.Winner = TSide::Opponent;
        return PreferredOpponentTree(graph, rounds, arg, explanation.Tree, control, limit);
    }
    explanation.Winner = TSide::Proponent;
    // The set becomes one byte per argument, so membership is a single lookup by id.
    return PreferredProponentTree(graph, rounds, Flags(graph.Count(), *defence.Set), arg,
                                  explanation.Tree, control, limit);
}

} // namespace

TDefence FindDefence(const TArgGraph& graph, const TGroundedRounds& rounds, std::uint32_t arg,
                     const TRunControl& control) {
    // The grounded extension is itself complete, so it serves as the defence without a search.
    if (rounds.InGrounded(arg)) {
        TExtension grounded;
        for (std::uint32_t other = 0; other < graph.Count(); ++other)
            if (rounds.InGrounded(other))
                grounded.push_back(other);
        return TDefence{TEnd::Complete, std::move(grounded)};
    }
    // An OUT argument is attacked by the grounded extension, so no complete extension can hold it
    // and the search is spared. The default result means complete, with no set.
    if (rounds.Final(arg) == TLabel::Out)
        return TDefence{};
    // An argument in an admissible set is in a complete extension, which
    // holds the grounded extension too.
    TDecision decision = CredulousComplete(graph, arg, control);
    if (decision.End == TEnd::Stopped)
        return TDefence{TEnd::Stopped, std::nullopt};
    if (!decision.Accepted)
        return TDefence{};
    return TDefence{TEnd::Complete, std::move(decision.Witness)};
}

TExplanation Explain(const TArgGraph& graph, const TGroundedRounds& rounds, std::uint32_t arg,
                     TGame game, const TRunControl& control, std::size_t limit) {
    TExplanation explanation;
    explanation.Game = game;
    explanation.Arg = arg;
    const TGrowth growth = game == TGame::Grounded
                               ? GroundedStrategy(graph, rounds, explanation, control, limit)
                               : PreferredStrategy(graph, rounds, explanation, control, limit);
    // Cut and stop are recorded separately, and the moves grown so far stay in the tree.
    if (growth.Cut)
        explanation.Cut = TTreeCut{limit};
    if (growth.Stopped)
        explanation.End = TEnd::Stopped;
    return explanation;
}

} // namespace velmora
