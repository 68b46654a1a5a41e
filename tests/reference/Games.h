#pragma once
// The argument games from their rules, on frameworks of up to 32 arguments
// held as bit masks (see Extensions.h): the grounded labelling's rounds by
// applying the characteristic function, and checks that a tree of moves is
// a winning strategy of the side it claims. Written from the definitions
// with nothing of the games' code.
//
// A move answers an earlier move of the other side by attacking it. The
// line of a move is the move and, one after another, the moves it answers.
// The grounded game: the proponent may not repeat its own move on a line.
// The preferred game: the proponent's moves conflict neither with one
// another nor with themselves, and the opponent may not repeat its own move
// on a line. After the proponent's move the opponent attacks one of the
// proponent's moves so far (each with the same argument at most once);
// after the opponent's move the proponent answers it. Who cannot move
// loses.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "reference/Extensions.h"

namespace velmora::reference {

// The labelling of one round: IN and OUT as masks, the rest UNDEC.
struct TRoundLabelling {
    TMask In = 0;
    TMask Out = 0;
    bool operator==(const TRoundLabelling&) const = default;
};

// Round 0 labels nothing; round k+1 puts IN what round k's IN set defends,
// and OUT what that attacks; the list stops at the first round that equals
// the one before it (which it leaves out).
inline std::vector<TRoundLabelling> GroundedRoundsRef(const TSmallFramework& af) {
    std::vector<TRoundLabelling> rounds{TRoundLabelling{}};
    for (;;) {
        const TMask in = Defended(af, rounds.back().In);
        const TRoundLabelling next{in, Attacked(af, in)};
        if (next == rounds.back())
            return rounds;
        rounds.push_back(next);
    }
}

inline bool CredulouslyPreferredRef(const TSmallFramework& af, int arg) {
    for (TMask preferred : PreferredRef(af))
        if (Has(preferred, arg))
            return true;
    return false;
}

struct TRefMove {
    bool Proponent = true;
    int Arg = 0;
    int Answers = -1; // the move it attacks
    int Parent = -1;  // the move before it in the tree
};

enum class TRefGame { Grounded, Preferred };

inline bool Attacks(const TSmallFramework& af, int attacker, int attacked) {
    return Has(af.AttackersOf[attacked], attacker);
}

// The arguments that `proponent`'s side played on the line of move `at`.
inline TMask LineArgs(const std::vector<TRefMove>& tree, int at, bool proponent) {
    TMask args = 0;
    for (; at >= 0; at = tree[at].Answers)
        if (tree[at].Proponent == proponent)
            args |= TMask{1} << tree[at].Arg;
    return args;
}

// The positions of the moves from the first to `at`, by the Parent links.
inline std::vector<int> PathTo(const std::vector<TRefMove>& tree, int at) {
    std::vector<int> path;
    for (; at >= 0; at = tree[at].Parent)
        path.push_back(at);
    std::reverse(path.begin(), path.end());
    return path;
}

inline std::vector<std::vector<int>> ChildrenOf(const std::vector<TRefMove>& tree) {
    std::vector<std::vector<int>> children(tree.size());
    for (std::size_t at = 1; at < tree.size(); ++at)
        children[static_cast<std::size_t>(tree[at].Parent)].push_back(static_cast<int>(at));
    return children;
}

// The shape every tree of moves has: the first move is the proponent's
// `arg`; every other move comes after its parent, answers a move of the
// other side on its path and attacks it; a proponent's move answers the
// move just before it. Gives the first fault, or nothing.
inline std::string ShapeFault(const TSmallFramework& af, const std::vector<TRefMove>& tree,
                              int arg) {
    if (tree.empty() || !tree[0].Proponent || tree[0].Arg != arg || tree[0].Parent != -1)
        return "the first move is not the proponent's argument";
    for (int at = 1; at < static_cast<int>(tree.size()); ++at) {
        const TRefMove& move = tree[at];
        const std::string where = "move " + std::to_string(at);
        if (move.Parent < 0 || move.Parent >= at)
            return where + " does not come after its parent";
        if (move.Proponent && move.Answers != move.Parent)
            return where + ": the proponent answers another move than the one before it";
        bool onPath = false;
        for (int step = move.Parent; step >= 0 && !onPath; step = tree[step].Parent)
            onPath = step == move.Answers;
        if (!onPath || tree[move.Answers].Proponent == move.Proponent)
            return where + " answers no move of the other side on its path";
        if (!Attacks(af, move.Arg, tree[move.Answers].Arg))
            return where + " does not attack the move it answers";
    }
    return {};
}

// The proponent's legal answers to the opponent's move at `at`, given
// `played`, the proponent's arguments that the preferred game's conflicts
// are checked against: an answer attacks none of them and none attacks it,
// nor does it attack itself.
inline TMask LegalAnswersRef(const TSmallFramework& af, const std::vector<TRefMove>& tree, int at,
                             TRefGame game, TMask played) {
    TMask legal = 0;
    for (int y = 0; y < af.Count; ++y) {
        if (!Attacks(af, y, tree[at].Arg))
            continue;
        if (game == TRefGame::Grounded && Has(LineArgs(tree, at, true), y))
            continue;
        const bool conflicts = Attacks(af, y, y) || (Attacked(af, TMask{1} << y) & played) != 0 ||
                               (af.AttackersOf[y] & played) != 0;
        if (game == TRefGame::Preferred && conflicts)
            continue;
        legal |= TMask{1} << y;
    }
    return legal;
}

// The proponent's winning strategy: every attack the rules allow on each of
// its moves is there, once, and each has one answer that the rules allow;
// in the preferred game all its moves together are conflict-free.
inline std::string ProponentStrategyFault(const TSmallFramework& af,
                                          const std::vector<TRefMove>& tree, int arg,
                                          TRefGame game) {
    if (std::string fault = ShapeFault(af, tree, arg); !fault.empty())
        return fault;
    TMask played = 0;
    for (const TRefMove& move : tree)
        if (move.Proponent)
            played |= TMask{1} << move.Arg;
    if (game == TRefGame::Preferred && !ConflictFree(af, played))
        return "the proponent's moves conflict";
    const auto children = ChildrenOf(tree);
    for (int at = 0; at < static_cast<int>(tree.size()); ++at) {
        const std::string where = "move " + std::to_string(at);
        if (!tree[at].Proponent) {
            if (children[at].size() != 1)
                return where + ": the opponent's move has not exactly one answer";
            const TRefMove& answer = tree[children[at][0]];
            if (!Has(LegalAnswersRef(af, tree, at, game, played), answer.Arg))
                return where + ": its answer breaks a rule";
            continue;
        }
        TMask expected = af.AttackersOf[tree[at].Arg];
        if (game == TRefGame::Preferred)
            expected &= ~LineArgs(tree, at, false);
        TMask found = 0;
        for (int child : children[at]) {
            if (tree[child].Proponent || tree[child].Answers != at || Has(found, tree[child].Arg))
                return where + ": an attack on it is not the opponent's, or comes twice";
            found |= TMask{1} << tree[child].Arg;
        }
        if (found != expected)
            return where + ": the attacks on it are not those the rules allow";
    }
    return {};
}

// The opponent's winning strategy: each proponent's move is followed by one
// legal attack, on it or on an earlier proponent's move of its path, and
// each attack by every answer the rules allow, given the proponent's moves
// of its path; the proponent is left without an answer at every leaf.
inline std::string OpponentStrategyFault(const TSmallFramework& af,
                                         const std::vector<TRefMove>& tree, int arg,
                                         TRefGame game) {
    if (std::string fault = ShapeFault(af, tree, arg); !fault.empty())
        return fault;
    const auto children = ChildrenOf(tree);
    for (int at = 0; at < static_cast<int>(tree.size()); ++at) {
        const std::string where = "move " + std::to_string(at);
        const std::vector<int> path = PathTo(tree, at);
        if (tree[at].Proponent) {
            if (children[at].size() != 1 || tree[children[at][0]].Proponent)
                return where + ": the proponent's move is not followed by one attack";
            const TRefMove& attack = tree[children[at][0]];
            for (int step : path)
                if (!tree[step].Proponent && tree[step].Answers == attack.Answers &&
                    tree[step].Arg == attack.Arg)
                    return where + ": the attack after it was made before";
            if (game == TRefGame::Preferred &&
                Has(LineArgs(tree, attack.Answers, false), attack.Arg))
                return where + ": the attack after it repeats the opponent on its line";
            continue;
        }
        TMask played = 0;
        for (int step : path)
            if (tree[step].Proponent)
                played |= TMask{1} << tree[step].Arg;
        TMask found = 0;
        for (int child : children[at]) {
            if (Has(found, tree[child].Arg))
                return where + ": an answer comes twice";
            found |= TMask{1} << tree[child].Arg;
        }
        if (found != LegalAnswersRef(af, tree, at, game, played))
            return where + ": the answers shown are not all those the rules allow";
    }
    return {};
}

} // namespace velmora::reference
