#include "run/SemanticsLists.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <numeric>
#include <stop_token>
#include <thread>

#include "model/Framework.h"
#include "model/NameSet.h"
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

// Puts `extensions` in the order of labelings: by their IN names, as name
// sets order them. Distinct extensions differ in their IN names, so these
// alone decide.
void SortByNames(std::vector<TExtension>& extensions, const std::vector<std::uint32_t>& places) {
    std::vector<std::vector<std::uint32_t>> keys;
    keys.reserve(extensions.size());
    for (const TExtension& extension : extensions) {
        std::vector<std::uint32_t>& key = keys.emplace_back();
        key.reserve(extension.size());
        for (std::uint32_t id : extension)
            key.push_back(places[id]);
        std::sort(key.begin(), key.end());
    }
    std::vector<std::size_t> order(extensions.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(),
              [&keys](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    keys = {};
    std::vector<TExtension> sorted;
    sorted.reserve(extensions.size());
    for (std::size_t at : order)
        sorted.push_back(std::move(extensions[at]));
    extensions = std::move(sorted);
}

TSemanticsList ListOne(const TArgGraph& graph, const std::vector<std::uint32_t>& places,
                       TSemantics semantics, const TRunControl& control,
                       std::chrono::milliseconds countTime) {
    const auto start = TClock::now();
    TSemanticsList list;
    list.Semantics = semantics;
    std::vector<TExtension>& found = list.Extensions;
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
    SortByNames(found, places);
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
    const std::vector<std::uint32_t> places = PlacesInNameOrder(theory);
    for (TSemantics semantics : chosen) {
        lists.push_back(ListOne(graph, places, semantics, control, countTime));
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
