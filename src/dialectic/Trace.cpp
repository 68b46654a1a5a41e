/*
 * Turns each level of a search into text lines for a pane and parses such lines back into levels.
 * Writers and readers share the same constants, so a changed wording stays readable on both sides.
 * Reading depends on the layout: a level line starts with its number, whereas option and stop
 * lines start with two blanks. ReadSearchHeading finds where a search begins, and ReadSearchLevels
 * takes over from the index after it.
 */
#include "dialectic/Trace.h"

#include <charconv>
#include <utility>

#include "base/Pane.h"
#include "model/Labeling.h"
#include "model/Theory.h"

namespace velmora {

namespace {

constexpr std::string_view kProofHeading = "Partial proof options of ";
constexpr std::string_view kRefutationHeading = "Partial refutation options of ";
constexpr std::string_view kUnchangedLine = "  <as previous level>";
constexpr std::string_view kNoneLine = "  <none>";

std::string LevelLine(std::int64_t level) {
    return std::to_string(level) + ":";
}

// The number of a level line "12:", or none.
std::optional<int> LevelNumber(std::string_view line) {
    if (line.size() < 2 || line.back() != ':')
        return std::nullopt;
    line.remove_suffix(1);
    int number = 0;
    auto [end, status] = std::from_chars(line.data(), line.data() + line.size(), number);
    // from_chars stops at the first character that is no digit, so "12a:" parses as 12 and is
    // caught only by the end check; a number too large for int fails through the status.
    if (status != std::errc{} || end != line.data() + line.size() || number < 0)
        return std::nullopt;
    return number;
}

} // namespace

TLevelStep StepOfLevel(TSearchKind kind, std::int64_t level) {
    if (level == 0)
        return TLevelStep::Start;
    // Compares two truths: level 2 of a refutation is not odd and not a proof, so they agree and
    // it attacks; level 2 of a proof defends.
    return (level % 2 == 1) == (kind == TSearchKind::Proof) ? TLevelStep::Attack
                                                            : TLevelStep::Defence;
}

std::string_view SearchWord(TSearchKind kind) {
    return kind == TSearchKind::Proof ? "proof" : "refutation";
}

std::string SearchHeading(TSearchKind kind, std::string_view name) {
    std::string heading(kind == TSearchKind::Proof ? kProofHeading : kRefutationHeading);
    heading += name;
    return heading;
}

void AppendOptionLines(const TArg& arg, std::vector<std::string> lines, Pane& pane,
                       const TRunControl& control) {
    constexpr std::size_t kSliceBytes = std::size_t{1} << 20;
    std::size_t bytes = 0;
    for (const auto& option : arg.Options) {
        // Tested before an option is added, so a slice may pass 1 MiB by part of one line, and the
        // pane is asked only between slices.
        if (bytes >= kSliceBytes) {
            pane.AppendLines(std::move(lines));
            lines = {};
            bytes = 0;
            if (pane.Full() || control.StopRequested())
                return;
        }
        lines.push_back(option->DisplayLine());
        bytes += lines.back().size() + 1;
    }
    // Sends the last slice, or the caller's lines alone when there are no options.
    pane.AppendLines(std::move(lines));
}

void TraceLevel(const TArg& arg, std::int64_t level, TSearchKind kind, bool showTrace, Pane& trace,
                const TRunControl& control) {
    // A full pane drops every line, so none is made.
    if (!showTrace || trace.Full())
        return;
    std::vector<std::string> lines;
    if (level == 0)
        lines.push_back(SearchHeading(kind, arg.Name));
    lines.push_back(LevelLine(level));
    AppendOptionLines(arg, lines, trace, control);
}

void TraceUnchanged(const TArg& arg, std::int64_t level, Pane& trace) {
    trace.AppendLines(
        {LevelLine(level), std::string(arg.Options.empty() ? kNoneLine : kUnchangedLine)});
}

std::optional<TSearchHeadingLine> ReadSearchHeading(std::string_view line) {
    for (auto [start, kind] : {std::pair{kProofHeading, TSearchKind::Proof},
                               std::pair{kRefutationHeading, TSearchKind::Refutation}}) {
        if (line.size() > start.size() && line.starts_with(start))
            return TSearchHeadingLine{kind, std::string(line.substr(start.size()))};
    }
    return std::nullopt;
}

std::vector<TSearchLevel> ReadSearchLevels(const std::vector<std::string>& lines,
                                           std::size_t afterHeading) {
    std::vector<TSearchLevel> levels;
    for (std::size_t i = afterHeading; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        // from_chars skips no blanks, so an indented option line such as "  5:" is not taken for a
        // level.
        if (auto number = LevelNumber(line)) {
            TSearchLevel level;
            level.Number = *number;
            levels.push_back(std::move(level));
            continue;
        }
        if (levels.empty() || !line.starts_with("  ") || line.size() == 2)
            break; // the separator, the next heading, or no search at all
        TSearchLevel& level = levels.back();
        if (line == kUnchangedLine) {
            level.Unchanged = true;
            // The current level is already in the vector, so its predecessor is at size - 2; runs
            // of unchanged levels pass the options along.
            if (levels.size() > 1)
                level.Options = levels[levels.size() - 2].Options;
        } else if (line != kNoneLine) {
            level.Options.push_back(line.substr(2));
        }
    }
    return levels;
}

} // namespace velmora
