#pragma once
// The one renderer of a run's panes from its outcome: the Options and
// Extensions panes and the run's own warnings in the Rephrased pane. (The
// Rephrased listing is written by the model's listing, the trace by the
// option search's trace as it goes; both are far too large to hold twice.)

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "run/RunOutcome.h"

namespace velmora {

class Pane;
class TTheory;

// Written into the Rephrased pane (between "***" lines) and at the end of the
// Extensions pane when a stop request cut the run short.
inline constexpr std::string_view kRunStoppedLine = "The run was stopped: its results are partial.";

// Above the extensions computed directly from the attacks that the
// Extensions pane shows while the dialectical search goes on.
inline constexpr std::string_view kSearchGoesOnLine =
    "The extensions below were computed directly from the attacks; the dialectical search "
    "goes on.";

// The same for a run that the memory bound stopped; the text goes on with the
// bound, as in "... the memory bound of 2048 MB: its results are partial."
inline constexpr std::string_view kMemoryStoppedPrefix =
    "The run was stopped at the memory bound of ";

// "a :" and the option lines of every argument, in theory order, or of the
// first `count` arguments only. The lines are made and appended a slice at
// a time, so a pane that is Full, or `more` answering false between slices,
// ends the listing with no more lines made than a slice; the result says
// whether the listing was whole.
bool ListAllOptions(const TTheory& theory, Pane& pane, const std::function<bool()>& more = nullptr,
                    std::size_t count = std::numeric_limits<std::size_t>::max());

// "Grounded extension", its labeling line, an empty line and its timing.
std::vector<std::string> GroundedLines(const TRunOutcome& outcome);

// The Extensions pane's lines below the grounded block: the three lists (or
// what stood in for them) and, for a cut run, the line that says so.
std::vector<std::string> ExtensionLines(const TRunOutcome& outcome);

// Takes a pane's lines one at a time, as they are made.
using TLineSink = std::function<void(std::string line)>;

// The lists of the semantics the run was asked for, each under its heading
// ("Complete extensions"), a three-valued labelling a line, an empty line
// and its timing; a list cut at the cap says how many there are, and a
// stopped one that it is partial. Lists stand apart by an empty line.
// Each line goes to `sink` as soon as it is made, so that the lists' text,
// which a large theory makes many times larger than the lists, never needs
// to stand whole in memory. `more`, asked before each labelling line,
// answering false ends the writing there: the result says whether it was
// whole.
bool WriteLabellingLines(const TTheory& theory, const TRunOutcome& outcome, const TLineSink& sink,
                         const std::function<bool()>& more = nullptr);

// The engine's three lists, for the Extensions pane while the search goes
// on, below the grounded lines.
std::vector<std::string> PreviewLines(const std::vector<std::string>& grounded,
                                      const TExactResult& result);

// The warnings that end the Rephrased pane: every search a limit cut, the
// trace's cut, the stop.
void AppendRunWarnings(const TTheory& theory, const TRunOutcome& outcome, Pane& rephrased);

// The line of a stopped run ("The run was stopped: its results are
// partial.", or the same at the memory bound).
std::string StoppedLine(const TRunOutcome& outcome);

// The lists of the Extensions pane.
enum class TListKind { Grounded, Preferred, SemiStable, Stable };

struct TListedExtension {
    TListKind Kind = TListKind::Grounded;
    std::size_t Number = 1; // from 1 within its list
};

// The extension that line `index` of an Extensions pane written here lists;
// none for any other line (a heading, a timing, a mark, "<None>").
std::optional<TListedExtension> ListedExtensionOfLine(const Pane& extensions, std::size_t index);

// "8,192": a count with its thousands marked.
std::string CountText(std::uint64_t count);
std::string CountText(const TBigCount& count);

} // namespace velmora
