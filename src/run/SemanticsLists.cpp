#include "run/SemanticsLists.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <stop_token>
#include <thread>

#include "model/Framework.h"
#include "model/Theory.h"
#include "run/ExactExtensions.h"
#include "solver/ArgGraph.h"
#include "solver/Tasks.h"

namespace velmora {

namespace {

using TClock = std::chrono::steady_clock;

// A flag raised once `time` has passed, by a timer thread that ends with
// the deadline.
class TDeadline {
public:
    explicit TDeadline(std::chrono::milliseconds time)
        : Timer([this, time](const std::stop_token& stop) {
              std::unique_lock lock(Mutex);
              Wake.wait_for(lock, stop, time, [] { return false; });
              if (!stop.stop_requested())
                  Passed = true;
          }) {}

    const std::atomic<bool>& Flag() const { return Passed; }

private:
    std::atomic<bool> Passed{false};
    std::mutex Mutex;
    std::condition_variable_any Wake;
    std::jthread Timer; // last: started once the rest is made
};

TSemanticsList ListOne(const TTheory& theory, const TArgGraph& graph, TSemantics semantics,
                       const TRunControl& control, std::chrono::milliseconds countTime) {
    const auto start = TClock::now();
    TSemanticsList list;
    list.Semantics = semantics;
    std::vector<TExtension> found;
    list.End = EnumerateExtensions(
        graph, semantics, control,
        [&](const TExtension& extension) {
            if (found.size() == kMaxExactExtensions) {
                list.Capped = true;
                return false;
            }
            found.push_back(extension);
            return true;
        },
        kMaxExactExtensions + 1);
    if (list.Capped && list.End == TEnd::Complete) {
        const TDeadline deadline(countTime);
        const TRunControl counting(control, &deadline.Flag());
        TCount count = CountExtensions(graph, semantics, counting);
        if (count.End == TEnd::Complete)
            list.Total = std::move(count.Count);
    }
    list.Labelings = LabelingsOf(theory, graph, found);
    list.Milliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(TClock::now() - start).count();
    return list;
}

} // namespace

std::vector<TSemanticsList> ListSemantics(const TTheory& theory, std::span<const TSemantics> chosen,
                                          const TRunControl& control,
                                          std::chrono::milliseconds countTime) {
    std::vector<TSemanticsList> lists;
    if (chosen.empty())
        return lists;
    const TArgGraph graph(FrameworkOfTheory(theory));
    for (TSemantics semantics : chosen) {
        lists.push_back(ListOne(theory, graph, semantics, control, countTime));
        // The lists of a large theory are large: the memory guard, which
        // watches them as they are made, may stop the rest.
        if (lists.back().End == TEnd::Complete && control.StopRequested())
            lists.back().End = TEnd::Stopped;
        if (lists.back().End != TEnd::Complete)
            break; // stopped: the rest would be too
    }
    return lists;
}

} // namespace velmora
