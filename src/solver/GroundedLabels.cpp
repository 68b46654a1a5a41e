/*
 * Works outward from the unattacked arguments through a queue of IN arguments: each one taken puts
 * its targets OUT, which lowers the counters that decide what is queued next.
 */
#include "solver/GroundedLabels.h"

namespace velmora {

std::vector<TLabel> GroundedLabels(const TArgGraph& graph) {
    const std::uint32_t count = graph.Count();
    std::vector<TLabel> labels(count, TLabel::Undec);
    // open[a]: attackers of a not yet OUT; a goes IN when it reaches 0.
    std::vector<std::uint32_t> open(count);
    std::vector<std::uint32_t> queue;
    queue.reserve(count);
    for (std::uint32_t arg = 0; arg < count; ++arg) {
        open[arg] = static_cast<std::uint32_t>(graph.Attackers(arg).size());
        if (open[arg] == 0) {
            labels[arg] = TLabel::In;
            queue.push_back(arg);
        }
    }
    for (std::size_t head = 0; head < queue.size(); ++head) {
        for (std::uint32_t target : graph.Targets(queue[head])) {
            // A target with two IN attackers is met twice; handling it again would lower its
            // targets' counters twice and could put them IN too early.
            if (labels[target] != TLabel::Undec)
                continue;
            labels[target] = TLabel::Out;
            for (std::uint32_t next : graph.Targets(target)) {
                // With attacks 0 -> 1 -> 2, open starts as 0, 1, 1: once 1 goes OUT, open[2] drops
                // to 0 and 2 goes IN.
                if (labels[next] == TLabel::Undec && --open[next] == 0) {
                    labels[next] = TLabel::In;
                    queue.push_back(next);
                }
            }
        }
    }
    return labels;
}

TExtension InArgs(const std::vector<TLabel>& labels) {
    TExtension in;
    // Scanning by id gives the ascending order without a sort.
    for (std::uint32_t arg = 0; arg < labels.size(); ++arg)
        if (labels[arg] == TLabel::In)
            in.push_back(arg);
    return in;
}

} // namespace velmora
