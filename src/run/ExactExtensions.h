#pragma once
// The preferred, semi-stable and stable extensions computed directly from
// the attacks by the SAT engine, beside the dialectical search. A run starts
// the engine on its own thread as soon as the theory is read; it uses the
// lists where the dialectical search cannot give its own (a limit cut it),
// to confirm or refute labelings that a depth cut may have made wrong, and
// in place of a preferred stage that would take too long.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "base/RunControl.h"
#include "model/Labeling.h"
#include "solver/ArgGraph.h"
#include "solver/Extension.h"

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
};

struct TExactResult {
    bool Finished = false;         // all three lists are complete
    std::int64_t Milliseconds = 0; // the engine's time for them
    TExactList Preferred;
    TExactList SemiStable;
    TExactList Stable;
};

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
    // Raised once the engine has all its lists.
    const std::atomic<bool>& FinishedFlag() const { return Done; }
    // Waits for the engine and gives its lists, or none when it was stopped
    // first.
    std::optional<TExactResult> Wait();

private:
    void Compute();

    const TTheory& Theory;
    const TArgGraph Graph;
    std::atomic<bool> Stop{false};
    const TRunControl Control; // the run's, and Stop
    const TFinished OnFinished;
    std::atomic<bool> Done{false}; // raised only when every list is complete
    // Made by the engine's thread; read only after it is joined.
    TExactResult Result;
    std::thread Worker;
};

// True when `labeling` is exactly one of `list`: the same IN and OUT
// arguments.
bool IsListed(const TProofLabeling& labeling, const TExactList& list);

} // namespace velmora
