#pragma once
// The searches of the Trace pane read back, level by level, so that the
// graph can show a search step by step: each level's options, as the trace
// lists them after the attack or defence step of that level.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

enum class TSearchKind { Proof, Refutation };

// The heading that opens a search in the trace: "Partial proof options of "
// or "Partial refutation options of " and the argument's name, which ends
// with its blank.
std::string SearchHeading(TSearchKind kind, std::string_view name);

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
