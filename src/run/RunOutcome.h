#pragma once
// The one result of an analysis run: what it read and found, where each
// extension list came from, every limit that cut it as a typed event, and
// its timings. The panes are rendered from it (Report.h); the summary line,
// the drawing and the graph window read it, never the panes' text.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/WorkEnd.h"
#include "dialectic/OptionSearch.h"
#include "model/Labeling.h"
#include "run/ExactExtensions.h"
#include "run/Limits.h"
#include "run/SemanticsLists.h"
#include "semantics/WalkBound.h"

namespace velmora {

// Every limit that can cut a run, each once in a run's events.
enum class TLimit {
    Depth,        // searches that ran Depth steps and were not done
    Combinations, // searches that the defence combination bound ended
    Ambiguous,    // too many ambiguous arguments for the preferred walk
    OptionsCut,   // the Options pane stopped at its byte bound
    TraceCut,     // the trace stopped at its byte bound (cuts no result)
    ListCap,      // a list stops at kMaxExactExtensions
    EngineTime,   // the engine did not have its lists within its time
    Stopped,      // the runner's stop request
    MemoryBound,  // the memory bound
};

// A limit that cut the run. For Depth and Combinations: how many searches it
// cut and the first of them (the argument's name as stored, with its blank).
struct TLimitEvent {
    TLimit Kind = TLimit::Depth;
    std::uint64_t Count = 1;
    std::string FirstArgument;
    TSearchKind FirstKind = TSearchKind::Proof;
};

// Where a list of extensions came from.
enum class TListSource {
    Search, // built from the options of the dialectical search
    Engine, // computed directly from the attacks by the SAT engine
};

// What the engine said of a labeling of the search after a depth cut.
enum class TCheck : std::uint8_t { Confirmed, Refuted };

// One list of the Extensions pane, in its order.
struct TExtensionList {
    TListSource Source = TListSource::Search;
    std::vector<const TProofLabeling*> Labelings; // owned by the outcome
    // After a depth cut, one check per labeling; empty when unchecked.
    std::vector<TCheck> Checks;
    bool Capped = false; // the engine's list stops at kMaxExactExtensions
    // How many extensions there are, when it is known: always for a
    // complete list, and for a capped one when the engine counted them.
    std::optional<std::uint64_t> Total;
    std::int64_t Milliseconds = 0;

    std::size_t Confirmed() const;
    std::size_t Refuted() const;
};

// The one result of a run: what it read and found, where each list came
// from, every limit that cut it, and its timings. The panes are rendered
// from it (Report.h); the graph, the drawing and the summary line read it.
struct TRunOutcome {
    std::int32_t Depth = 100;     // the depth the run searched with
    TWorkEnd End;                 // Complete, Stopped or MemoryBound
    bool NothingAnalysed = false; // a stop came before the analysis had results
    std::string StoppedWhile;     // then, what the run was doing: "reading the theory"

    // The grounded labelling and its time.
    std::unique_ptr<TProofLabeling> Grounded;
    std::int64_t GroundedMilliseconds = 0;
    // How each search ended, and where its trace begins; the options stay on
    // the theory's arguments.
    TSearchLog Searches;
    std::int64_t OptionsMilliseconds = 0;

    std::size_t AmbiguousArgs = 0;      // dialectically ambiguous arguments, once known
    std::size_t Undecided = 0;          // arguments the search left undecided (engine's lists)
    std::uint64_t SearchCandidates = 0; // the preferred candidates the walk gave

    // The three lists, once ExtensionsListed.
    bool ExtensionsListed = false;
    TEngineReason EngineReason = TEngineReason::None;
    bool Walked = false; // the preferred walk ran (its lines stand in the pane)
    std::optional<TWalkEnd> Walk;
    TExtensionList Preferred, SemiStable, Stable;
    bool StableHidden = false; // after a depth cut, the search missed stable extensions
    bool Checked = false;      // after a depth cut, the engine checked every listed labeling

    std::vector<TLimitEvent> Limits; // in the order of TLimit
    std::int64_t Milliseconds = 0;   // the whole run
    // The bounds the run kept to, for the lines that name them.
    std::size_t TraceBytes = kTraceByteBudget;
    std::size_t MemoryBudget = kMemoryBudget;
    std::chrono::milliseconds EngineTime = kEngineTime;
    // The engine's lists, kept where they checked or stand in for the
    // search's; the drawing colours by them where the search's are cut.
    std::optional<TExactResult> Engine;

    // The preferred labelings of the search, which its lists point to; the
    // engine's lists point into Engine.
    TLabelings SearchLabelings;
    // The lists of the run input's Semantics, in its order, once the panes'
    // results are had.
    std::vector<TSemanticsList> Labellings;
    // What a theory read in part held when the run let go of it (see
    // NothingAnalysed): freed with the outcome.
    std::shared_ptr<void> Unread;

    bool Stopped() const { return End.Cut(); }
    // Whether some limit cut the results: every limit but the trace's cut,
    // which cuts none.
    bool ResultsCut() const;
    bool MemoryExceeded() const { return End.End == TEnd::MemoryBound; }
    bool ExactExtensions() const { return EngineReason != TEngineReason::None; }
    // The event of that limit, or none.
    const TLimitEvent* Limit(TLimit kind) const;
    std::uint64_t Cuts(TLimit kind) const;
    void Note(TLimitEvent event);
    void Note(TLimit kind) { Note(TLimitEvent{kind, 1, {}, TSearchKind::Proof}); }
};

} // namespace velmora
