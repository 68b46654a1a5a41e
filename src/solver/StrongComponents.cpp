/*
 * Numbers the given arguments by their position in `args`, runs one depth-first search over those
 * local ids and collects a component whenever the search leaves its first-entered member.
 * `scratch` carries the numbering from graph ids to local ids and doubles as the membership test:
 * an argument outside `args` keeps the empty mark, so attacks on it are skipped. The entries are
 * set before the search and cleared after it, which lets one array serve many calls.
 */
#include "solver/StrongComponents.h"

#include <algorithm>

namespace velmora {

namespace {

// Stands in Local for an argument outside the restriction and in Index for one not yet entered.
constexpr std::uint32_t kNone = UINT32_MAX;

// Tarjan's algorithm with an explicit stack, on local ids. A component is
// complete when all those it attacks are, so they come out last first.
class TTarjan {
public:
    TTarjan(const TArgGraph& graph, std::span<const std::uint32_t> args,
            std::vector<std::uint32_t>& local)
        : Graph(graph), Args(args), Local(local), Index(args.size(), kNone), Low(args.size(), 0),
          OnStack(args.size(), 0) {}

    std::vector<std::vector<std::uint32_t>> Run() {
        for (std::uint32_t start = 0; start < Args.size(); ++start)
            if (Index[start] == kNone)
                Visit(start);
        // Components close with the attacked ones first, so turning the list round puts attackers
        // first.
        std::reverse(Components.begin(), Components.end());
        return std::move(Components);
    }

private:
    struct TFrame {
        std::uint32_t Arg;
        std::uint32_t Next; // position in the argument's targets
    };

    const TArgGraph& Graph;
    std::span<const std::uint32_t> Args;
    std::vector<std::uint32_t>& Local;
    std::vector<std::uint32_t> Index;
    // The lowest Index found to be reachable so far; a visit that ends with Low equal to Index has
    // found the first-entered member of a component.
    std::vector<std::uint32_t> Low;
    std::vector<std::uint8_t> OnStack;
    std::vector<std::uint32_t> Stack;
    std::vector<TFrame> Frames;
    std::vector<std::vector<std::uint32_t>> Components;
    std::uint32_t Counter = 0;

    void Enter(std::uint32_t arg) {
        Index[arg] = Low[arg] = Counter++;
        Stack.push_back(arg);
        OnStack[arg] = 1;
        Frames.push_back({arg, 0});
    }

    // With args {4, 7} attacking each other, 4 and 7 get Index 0 and 1. The attack from 7 back on
    // 4 sets Low of 7 to 0, which passes to 4 when the frame of 7 is popped. Only 4 then has Low
    // equal to Index, and closing it yields {4, 7}.
    void Visit(std::uint32_t start) {
        Enter(start);
        while (!Frames.empty()) {
            TFrame& frame = Frames.back();
            const auto targets = Graph.Targets(Args[frame.Arg]);
            if (frame.Next < targets.size()) {
                const std::uint32_t target = Local[targets[frame.Next++]];
                if (target == kNone)
                    continue;
                // Enter pushes onto Frames and may leave `frame` dangling, so Next is advanced
                // beforehand and the round ends here. A target already off the stack belongs to a
                // closed component and must not lower Low.
                if (Index[target] == kNone)
                    Enter(target);
                else if (OnStack[target] != 0)
                    Low[frame.Arg] = std::min(Low[frame.Arg], Index[target]);
                continue;
            }
            const std::uint32_t arg = frame.Arg;
            Frames.pop_back();
            if (!Frames.empty())
                Low[Frames.back().Arg] = std::min(Low[Frames.back().Arg], Low[arg]);
            if (Low[arg] == Index[arg])
                Close(arg);
        }
    }

    void Close(std::uint32_t root) {
        std::vector<std::uint32_t> component;
        std::uint32_t member = kNone;
        do {
            member = Stack.back();
            Stack.pop_back();
            OnStack[member] = 0;
            component.push_back(Args[member]);
        } while (member != root);
        // Members leave the stack in reverse order of entry, not by id.
        std::sort(component.begin(), component.end());
        Components.push_back(std::move(component));
    }
};

} // namespace

std::vector<std::vector<std::uint32_t>> StrongComponents(const TArgGraph& graph,
                                                         std::span<const std::uint32_t> args,
                                                         std::vector<std::uint32_t>& scratch) {
    for (std::uint32_t i = 0; i < args.size(); ++i)
        scratch[args[i]] = i;
    std::vector<std::vector<std::uint32_t>> components = TTarjan(graph, args, scratch).Run();
    for (std::uint32_t arg : args)
        scratch[arg] = kNone;
    return components;
}

} // namespace velmora
