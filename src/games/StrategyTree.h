#pragma once
// How a strategy's tree is grown, for the strategies of both games: depth
// first from the first move, where a policy says which moves follow each
// move and keeps what it needs of the line or the dispute under way, told
// of each move as the growth enters and leaves it. Iterative, so that a
// line as long as the theory takes no stack.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/RunControl.h"
#include "games/Game.h"
#include "solver/ArgGraph.h"

namespace velmora {

// The arguments one side has played on the line being grown, as a rule
// against that side repeating itself on a line reads them: a policy tells
// it of each move it enters and leaves, and its look-ahead of the moves it
// tries.
class TLineArgs {
public:
    TLineArgs(const TArgGraph& graph, TSide side)
        : Graph(graph), Side(side), Count(graph.Count(), 0) {}

    void Enter(const TMove& move) {
        if (move.Side == Side)
            ++Count[move.Arg];
    }
    void Leave(const TMove& move) {
        if (move.Side == Side)
            --Count[move.Arg];
    }
    void Add(std::uint32_t arg) { ++Count[arg]; }
    void Remove(std::uint32_t arg) { --Count[arg]; }
    bool Holds(std::uint32_t arg) const { return Count[arg] != 0; }

    // How many attackers of `arg` are not on the line.
    std::size_t FreeAttackers(std::uint32_t arg) const {
        std::size_t free = 0;
        for (std::uint32_t attacker : Graph.Attackers(arg))
            free += Holds(attacker) ? 0 : 1;
        return free;
    }

private:
    const TArgGraph& Graph;
    const TSide Side;
    std::vector<std::uint32_t> Count;
};

struct TGrowth {
    bool Cut = false;     // the tree reached the limit with moves still to add
    bool Stopped = false; // the stop request came
};

// The policy has
//   void Enter(std::size_t at, const TMove& move);  the move is at `at` in the tree
//   void Leave(std::size_t at, const TMove& move);
//   void Next(std::size_t at, const TMove& move, std::vector<TMove>& next);
// where Next lists the moves that follow, each with Side, Arg and Answers;
// the growth sets their Parent.
template <typename TPolicy>
TGrowth GrowTree(TDisputeTree& tree, const TMove& first, TPolicy& policy,
                 const TRunControl& control, std::size_t limit) {
    struct TFrame {
        std::size_t At;
        std::vector<TMove> Next;
        std::size_t Taken = 0;
    };
    TGrowth growth;
    std::vector<TFrame> stack;
    auto enter = [&](const TMove& move) {
        if (tree.Moves.size() >= limit) {
            growth.Cut = true;
            return false;
        }
        // Every move: a move's look-ahead can take a while.
        if (control.StopRequested()) {
            growth.Stopped = true;
            return false;
        }
        const std::size_t at = tree.Moves.size();
        tree.Moves.push_back(move);
        policy.Enter(at, move);
        TFrame frame{at, {}};
        policy.Next(at, move, frame.Next);
        stack.push_back(std::move(frame));
        return true;
    };
    if (!enter(first))
        return growth;
    while (!stack.empty()) {
        TFrame& top = stack.back();
        if (top.Taken == top.Next.size()) {
            policy.Leave(top.At, tree.Moves[top.At]);
            stack.pop_back();
            continue;
        }
        TMove move = top.Next[top.Taken++];
        move.Parent = static_cast<std::int32_t>(top.At);
        if (!enter(move))
            break;
    }
    return growth;
}

} // namespace velmora
