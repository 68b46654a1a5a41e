#pragma once
// The preferred, semi-stable and stable extensions computed directly from
// the attacks by the SAT engine, beside the dialectical search. A run starts
// the engine on its own thread as soon as the theory is read; it uses the
// lists where the dialectical search cannot give its own (a limit cut it),
// to confirm or refute labelings that a depth cut may have made wrong, and
// in place of a preferred stage that would take too long.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "base/RunControl.h"
#include "model/Labeling.h"
#include "semantics/WalkBound.h"
#include "solver/ArgGraph.h"
#include "solver/Extension.h"
#include "solver/Verify.h"

namespace velmora {

class TTheory;

// The most extensions of one semantics that a run lists; past it the list
// says where it stops.
inline constexpr std::size_t kMaxExactExtensions = 1000;

// One semantics' extensions, as labelings of the theory (IN the extension,
// OUT what it attacks), in the order of labelings (by their IN names, then
// their OUT names, as name sets order them).
struct TExactList {
    std::vector<std::unique_ptr<TProofLabeling>> Labelings;
    bool Capped = false; // there are more than kMaxExactExtensions
    // How many there are: the list's length, or for a capped list the
    // engine's count, when it had it in time.
    std::optional<std::uint64_t> Total;
};

struct TExactResult {
    bool Finished = false;         // all three lists are complete
    std::int64_t Milliseconds = 0; // the engine's time for them
    TExactList Preferred;
    TExactList SemiStable;
    TExactList Stable;
};

// How the engine's work for a run ended.
enum class TEngineEnd {
    Lists,    // it has its lists
    Stopped,  // the run's stop or memory bound came first
    TimedOut, // it did not have them within its time
    Failed,   // it could not run: not enough memory, or no thread for it
};

// The labelings of `extensions` (IN an extension, OUT what it attacks), in
// the order of labelings.
std::vector<std::unique_ptr<TProofLabeling>> LabelingsOf(const TTheory& theory,
                                                         const TArgGraph& graph,
                                                         const std::vector<TExtension>& extensions);

// An estimate of what the engine's three solvers take for `theory` before
// they can first look at the stop request: each one is given every argument
// and attack at once.
std::size_t ExactEngineBytes(const TTheory& theory);

// Whether the engine may run within a memory bound of `budget` bytes: its
// solvers' first memory must leave the dialectical search at least half of
// it. A larger theory gets no lists from the engine.
bool ExactEngineFits(const TTheory& theory, std::size_t budget);

class TExactExtensions {
public:
    // Called on the engine's thread once it has every list, before Wait
    // gives them.
    using TFinished = std::function<void(const TExactResult&)>;

    // Starts the engine on the theory's attacks; it stops when `control`
    // (the run's stop and memory bound) asks. The theory's arguments must
    // stay as they are until Wait or the destructor returns; the engine
    // reads only their names and attacks.
    TExactExtensions(const TTheory& theory, const TRunControl& control, TFinished finished = {});
    // The engine's thread reads both to its end: temporaries would dangle.
    TExactExtensions(const TTheory&, TRunControl&&, TFinished = {}) = delete;
    TExactExtensions(TTheory&&, const TRunControl&, TFinished = {}) = delete;
    // Stops the engine if it still runs.
    ~TExactExtensions();
    TExactExtensions(const TExactExtensions&) = delete;
    TExactExtensions& operator=(const TExactExtensions&) = delete;

    // The lists are not needed: the engine stops at its next check.
    void Cancel() { Stop = true; }
    // Waits for the engine until `deadline` at most, stopping it then, and
    // gives its lists (End Lists) or says why there are none.
    TEngineEnd Wait(std::chrono::steady_clock::time_point deadline);
    // The lists, once Wait said Lists.
    TExactResult& Result() { return Made; }
    // The engine's graph of the theory, for checks of labelings.
    const TArgGraph& Graph() const { return Attacks; }

private:
    void Compute();
    void Enumerate(int semantics, const TRunControl& control, std::vector<TExtension>& found,
                   bool& capped, TEnd& end);
    void MakeLists(std::vector<TExtension> (&found)[3], const bool (&capped)[3]);

    const TTheory& Theory;
    const TArgGraph Attacks;
    std::atomic<bool> Stop{false};
    const TRunControl Control; // the run's, and Stop
    const TFinished OnFinished;
    // Made by the engine's thread; read only after it is joined.
    TExactResult Made;
    TEngineEnd Failure = TEngineEnd::Stopped; // why there are no lists
    std::mutex Lock;
    std::condition_variable Ended;
    bool HasEnded = false; // under Lock
    std::thread Worker;
};

// Why the engine's lists stand in for the search's.
enum class TEngineReason {
    None,          // they do not: the search's lists stand
    SearchCut,     // a limit kept the search from giving its lists
    WalkTooLong,   // deciding the ambiguous arguments would take too long
    TooManyListed, // after a depth cut, the search gave more than a list shows
};

// What the dialectical search left for the lists, as far as it is known:
// before the preferred walk, Walk is none.
struct TSearchForLists {
    bool Stopped = false;          // the stop or the memory bound cut the search
    bool CombinationCut = false;   // the defence combination bound cut a search
    bool TooManyAmbiguous = false; // the walk cannot decide them all
    bool DepthCut = false;         // the depth cut a search
    std::optional<TWalkEnd> Walk;  // how the walk within its bound ended
};

// Whose lists the Extensions pane shows, by a rule that depends on the
// theory alone: the engine's where the search has none of its own (a limit
// cut it) or its walk would pass its bound, else the search's. None of this
// waits for the engine: `engineRuns` says whether it works on the theory.
TEngineReason ChooseLists(const TSearchForLists& search, bool engineRuns);

// The walk's bound for a run: about a second of walking and of listing on
// this machine's kind, and after a depth cut no more candidates than a list
// shows, since each would be checked and most marked false.
TWalkBound WalkBoundOf(bool depthCut);

// The labeling of `list` that equals `labeling`: the same IN and OUT
// arguments.
bool IsListed(const TProofLabeling& labeling, const TExactList& list);

// Checks labelings of the dialectical search against one semantics'
// definition, one by one: the engine's list where it is whole, otherwise
// each labeling on its own (OUT exactly what its IN arguments attack, and
// those an extension).
class TLabelingCheck {
public:
    TLabelingCheck(const TArgGraph& graph, TSemantics semantics, const TExactList& list,
                   const TRunControl& control);
    ~TLabelingCheck();
    // Whether the labeling is an extension; none when stopped first.
    std::optional<bool> IsExtension(const TProofLabeling& labeling);

private:
    const TArgGraph& Graph;
    const TExactList& List;
    std::unique_ptr<TExtensionCheck> Check; // for a capped list
};

} // namespace velmora
