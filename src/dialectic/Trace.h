#pragma once
// The trace: the text of every search of the option search, level by level,
// written here as the searches go and read back here for stepping through a
// search. A search's lines are its heading ("Partial proof options of a "),
// then per level a level line ("2:") and its option lines ("  a c (b)"), a
// stop line ("  <as previous level>" or "  <none>") where a step changed
// nothing, and an empty separator line.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/RunControl.h"

namespace velmora {

class Pane;
class TArg;

enum class TSearchKind { Proof, Refutation };

// The step that made a level: level 0 is the start option; the proof search
// attacks at odd levels and defends at even ones, the refutation search the
// other way round.
enum class TLevelStep { Start, Attack, Defence };
TLevelStep StepOfLevel(TSearchKind kind, std::int64_t level);

// "proof" or "refutation", as the trace and the warnings name a search.
std::string_view SearchWord(TSearchKind kind);

// The heading that opens a search: "Partial proof options of " or "Partial
// refutation options of " and the argument's name, which ends with its blank.
std::string SearchHeading(TSearchKind kind, std::string_view name);

// The trace lines of one level: with the trace on, the heading (level 0
// only), the level line and every option of `arg`. The option lines are
// made and appended a slice at a time, and end early once the pane is full
// or the stop request came.
void TraceLevel(const TArg& arg, std::int64_t level, TSearchKind kind, bool showTrace, Pane& trace,
                const TRunControl& control = {});

// The level line and the stop line of a step that changed nothing; they are
// written with the trace off too.
void TraceUnchanged(const TArg& arg, std::int64_t level, Pane& trace);

// Appends `lines`, then the line of every option of `arg`, to `pane` a slice
// at a time: the options of one level can make gigabytes of text, so the
// lines stop once the pane is full or the stop request came.
void AppendOptionLines(const TArg& arg, std::vector<std::string> lines, Pane& pane,
                       const TRunControl& control = {});

struct TSearchHeadingLine {
    TSearchKind Kind = TSearchKind::Proof;
    std::string Name; // with its trailing blank
};

// The kind and argument of a heading line; none for any other line.
std::optional<TSearchHeadingLine> ReadSearchHeading(std::string_view line);

struct TSearchLevel {
    int Number = 0;
    // The options after the level's step, as display texts ("a c (b)"). A
    // level that left the options as the level before lists those again;
    // a level that left none lists none.
    std::vector<std::string> Options;
    bool Unchanged = false; // the trace says "<as previous level>"
};

// The levels of one search, from the lines that follow its heading up to
// the separator, the next heading or the end of `lines`, whichever comes
// first. Lines that are neither level lines nor option lines (a cut
// trace's notice) end the search too.
std::vector<TSearchLevel> ReadSearchLevels(const std::vector<std::string>& lines,
                                           std::size_t afterHeading);

} // namespace velmora
