#include "run/ExactExtensions.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <iterator>
#include <span>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include "base/RunControl.h"
#include "model/Framework.h"
#include "model/NameSet.h"
#include "model/Theory.h"
#include "run/Limits.h"
#include "solver/Tasks.h"

namespace velmora {

namespace {

constexpr TSemantics kListed[3] = {TSemantics::Preferred, TSemantics::SemiStable,
                                   TSemantics::Stable};

// The labeling of an extension: IN its arguments, OUT those they attack.
std::unique_ptr<TProofLabeling> LabelingOf(const TTheory& theory, const TArgGraph& graph,
                                           const TExtension& extension) {
    auto labeling = std::make_unique<TProofLabeling>(theory);
    std::vector<const TArg*> in;
    std::vector<std::uint8_t> attacked(graph.Count(), 0);
    std::vector<const TArg*> out;
    for (std::uint32_t arg : extension) {
        in.push_back(theory.Args[arg]);
        for (std::uint32_t target : graph.Targets(arg))
            if (attacked[target] == 0) {
                attacked[target] = 1;
                out.push_back(theory.Args[target]);
            }
    }
    labeling->InSet.AddInOrder(in);
    labeling->OutSet.AddInOrder(out);
    return labeling;
}

// The ranks of a set's names, in the set's (ascending) order.
std::vector<std::uint32_t> RanksOf(const NameSet& set, const std::vector<std::uint32_t>& rank) {
    std::vector<std::uint32_t> ranks;
    ranks.reserve(set.Count());
    for (const TArg* arg : set)
        ranks.push_back(rank[arg->Id]);
    return ranks;
}

// Sorts labelings by their IN names, then their OUT names, as name sets
// order them.
void SortLabelings(std::vector<std::unique_ptr<TProofLabeling>>& labelings,
                   const std::vector<std::uint32_t>& rank) {
    using TKey = std::pair<std::vector<std::uint32_t>, std::vector<std::uint32_t>>;
    std::vector<std::pair<TKey, std::unique_ptr<TProofLabeling>>> keyed;
    keyed.reserve(labelings.size());
    for (auto& labeling : labelings) {
        TKey key{RanksOf(labeling->InSet, rank), RanksOf(labeling->OutSet, rank)};
        keyed.emplace_back(std::move(key), std::move(labeling));
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i)
        labelings[i] = std::move(keyed[i].second);
}

std::vector<const TArg*> ArgsOf(const NameSet& set) {
    return {set.begin(), set.end()};
}

// The preferred walk's bound: about a second each of walking assignments
// (2^25 take 0.95 s) and of listing candidates (65,536 take 0.18 s), as
// bench/PreferredBench measures them (Hub and IndependentCycles). Past
// either, walking would take over a second, and the engine's lists stand in.
constexpr std::uint64_t kWalkAssignments = std::uint64_t{1} << 25;
constexpr std::uint64_t kWalkCandidates = std::uint64_t{1} << 18;

// What one solver takes per argument (its two variables with their
// watches, phases and scores) and per attack (the clauses it gives rise
// to), measured on chains and random graphs of a million arguments.
constexpr std::size_t kSolverBytesPerArgument = 1024;
constexpr std::size_t kSolverBytesPerAttack = 192;
constexpr std::size_t kSolvers = 3;

} // namespace

std::vector<std::unique_ptr<TProofLabeling>>
LabelingsOf(const TTheory& theory, const TArgGraph& graph,
            const std::vector<TExtension>& extensions) {
    std::vector<std::unique_ptr<TProofLabeling>> labelings;
    labelings.reserve(extensions.size());
    for (const TExtension& extension : extensions)
        labelings.push_back(LabelingOf(theory, graph, extension));
    SortLabelings(labelings, PlacesInNameOrder(theory));
    return labelings;
}

std::size_t ExactEngineBytes(const TTheory& theory) {
    std::size_t attacks = 0;
    for (const TArg* arg : theory.Args)
        attacks += arg->Attackers.Count();
    return kSolvers *
           (theory.Args.Count() * kSolverBytesPerArgument + attacks * kSolverBytesPerAttack);
}

bool ExactEngineFits(const TTheory& theory, std::size_t budget) {
    return ExactEngineBytes(theory) <= TMemoryShares{budget}.Engine();
}

TExactExtensions::TExactExtensions(const TTheory& theory, const TRunControl& control,
                                   TFinished finished)
    : Theory(theory), Attacks(FrameworkOfTheory(theory)), Control(control, &Stop),
      OnFinished(std::move(finished)) {
    Worker = std::thread([this] {
        try {
            Compute();
        } catch (const std::bad_alloc&) {
            // The run goes on without the engine's lists.
            Made = TExactResult{};
            Failure = TEngineEnd::Failed;
        } catch (const std::system_error&) {
            Made = TExactResult{}; // no thread for a semantics
            Failure = TEngineEnd::Failed;
        }
        std::lock_guard lock(Lock);
        HasEnded = true;
        Ended.notify_all();
    });
}

TExactExtensions::~TExactExtensions() {
    Stop = true;
    if (Worker.joinable())
        Worker.join();
}

void TExactExtensions::Enumerate(int i, const TRunControl& control, std::vector<TExtension>& found,
                                 bool& capped, TEnd& end) {
    try {
        end = EnumerateExtensions(
            Attacks, kListed[i], control,
            [&](const TExtension& extension) {
                if (found.size() == kMaxExactExtensions) {
                    capped = true;
                    return false;
                }
                found.push_back(extension);
                return true;
            },
            kMaxExactExtensions + 1);
    } catch (const std::bad_alloc&) {
        Stop = true; // the others need not go on
        Failure = TEngineEnd::Failed;
    }
}

void TExactExtensions::Compute() {
    const auto start = std::chrono::steady_clock::now();
    std::vector<TExtension> found[3];
    bool capped[3] = {false, false, false};
    TEnd ends[3] = {TEnd::Stopped, TEnd::Stopped, TEnd::Stopped};
    // Where there are stable extensions they are the semi-stable ones (their
    // range is every argument): the semi-stable search stops once the
    // stable one has found one.
    std::atomic<bool> stableFound{false};
    const TRunControl semiStableControl(Control, &stableFound);
    {
        // Each semantics has a solver of its own, on a thread of its own.
        std::jthread semiStable(
            [&] { Enumerate(1, semiStableControl, found[1], capped[1], ends[1]); });
        std::jthread stable([&] {
            Enumerate(2, Control, found[2], capped[2], ends[2]);
            if (ends[2] == TEnd::Complete && !found[2].empty())
                stableFound = true;
        });
        Enumerate(0, Control, found[0], capped[0], ends[0]);
    }
    if (stableFound) {
        found[1] = found[2];
        capped[1] = capped[2];
        ends[1] = TEnd::Complete;
    }
    if (std::any_of(std::begin(ends), std::end(ends),
                    [](TEnd end) { return end != TEnd::Complete; }))
        return;
    MakeLists(found, capped);
    Made.Milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now() - start)
                            .count();
    Made.Finished = true;
    if (OnFinished) {
        try {
            OnFinished(Made);
        } catch (const std::bad_alloc&) {
            // Only what is shown before the run's end is lost.
        }
    }
}

void TExactExtensions::MakeLists(std::vector<TExtension> (&found)[3], const bool (&capped)[3]) {
    TExactList* lists[3] = {&Made.Preferred, &Made.SemiStable, &Made.Stable};
    const std::vector<std::uint32_t> rank = PlacesInNameOrder(Theory);
    // Lists of the same extensions (the stable ones are often the
    // semi-stable and preferred ones too) share one making and sorting;
    // copied labelings share their names.
    for (auto& extensions : found)
        std::sort(extensions.begin(), extensions.end());
    for (int i = 0; i < 3; ++i) {
        lists[i]->Capped = capped[i];
        const auto same = std::find_if(found, found + i, [&](const std::vector<TExtension>& other) {
            return other == found[i] && capped[&other - found] == capped[i];
        });
        if (same != found + i) {
            const TExactList& other = *lists[same - found];
            for (const auto& labeling : other.Labelings)
                lists[i]->Labelings.push_back(std::make_unique<TProofLabeling>(*labeling));
            lists[i]->Total = other.Total;
            continue;
        }
        for (const TExtension& extension : found[i])
            lists[i]->Labelings.push_back(LabelingOf(Theory, Attacks, extension));
        SortLabelings(lists[i]->Labelings, rank);
        // A capped list says how many there are, when the count is had.
        if (!capped[i]) {
            lists[i]->Total = found[i].size();
        } else {
            const TCount count = CountExtensions(Attacks, kListed[i], Control);
            std::uint64_t total = 0;
            const std::string digits = count.Count.Decimal();
            const auto [end, error] =
                std::from_chars(digits.data(), digits.data() + digits.size(), total);
            if (count.End == TEnd::Complete && error == std::errc{} &&
                end == digits.data() + digits.size())
                lists[i]->Total = total;
        }
    }
}

TEngineEnd TExactExtensions::Wait(std::chrono::steady_clock::time_point deadline) {
    bool inTime = false;
    {
        std::unique_lock lock(Lock);
        inTime = Ended.wait_until(lock, deadline, [this] { return HasEnded; });
    }
    // Whether the run's stop or bound came, before the engine is told to stop.
    const bool runStopped = Control.StopRequested();
    Stop = true;
    if (Worker.joinable())
        Worker.join();
    if (Made.Finished)
        return TEngineEnd::Lists;
    if (!inTime && !runStopped)
        return TEngineEnd::TimedOut;
    return Failure;
}

bool IsListed(const TProofLabeling& labeling, const TExactList& list) {
    const std::vector<const TArg*> in = ArgsOf(labeling.InSet);
    const std::vector<const TArg*> out = ArgsOf(labeling.OutSet);
    return std::any_of(list.Labelings.begin(), list.Labelings.end(), [&](const auto& exact) {
        return ArgsOf(exact->InSet) == in && ArgsOf(exact->OutSet) == out;
    });
}

TLabelingCheck::TLabelingCheck(const TArgGraph& graph, TSemantics semantics, const TExactList& list,
                               const TRunControl& control)
    : Graph(graph), List(list) {
    if (list.Capped)
        Check = std::make_unique<TExtensionCheck>(graph, semantics, control);
}

TLabelingCheck::~TLabelingCheck() = default;

std::optional<bool> TLabelingCheck::IsExtension(const TProofLabeling& labeling) {
    if (!Check)
        return IsListed(labeling, List);
    // The labeling of an extension holds OUT exactly what its IN arguments
    // attack, and nothing both IN and OUT.
    TExtension in;
    for (const TArg* arg : labeling.InSet)
        in.push_back(arg->Id);
    std::sort(in.begin(), in.end());
    std::vector<std::uint8_t> attacked(Graph.Count(), 0);
    for (std::uint32_t arg : in)
        for (std::uint32_t target : Graph.Targets(arg))
            attacked[target] = 1;
    std::size_t out = 0;
    for (const TArg* arg : labeling.OutSet) {
        if (attacked[arg->Id] == 0)
            return false;
        ++out;
    }
    if (out != static_cast<std::size_t>(std::count(attacked.begin(), attacked.end(), 1)))
        return false;
    return Check->IsExtension(in);
}

TEngineReason ChooseLists(const TSearchForLists& search, bool engineRuns) {
    if (!engineRuns)
        return TEngineReason::None;
    if (search.Stopped || search.CombinationCut || search.TooManyAmbiguous)
        return TEngineReason::SearchCut;
    if (search.Walk != TWalkEnd::TooLong)
        return TEngineReason::None;
    return search.DepthCut ? TEngineReason::TooManyListed : TEngineReason::WalkTooLong;
}

TWalkBound WalkBoundOf(bool depthCut) {
    TWalkBound bound{kWalkAssignments, kWalkCandidates};
    if (depthCut)
        bound.Candidates = std::min<std::uint64_t>(bound.Candidates, kMaxExactExtensions);
    return bound;
}

} // namespace velmora
