/*
 * Reads a solver's output piece by piece and judges it at the end. Read keeps the first line, up
 * to a bound, and classifies each line by its first character; its state carries over between
 * calls, so a line may be split anywhere. Answer then uses the line counts for an enumeration and
 * the kept first line for the other problems.
 */
#include "batch/SolverAnswer.h"

#include <algorithm>

namespace velmora {

namespace {

// The count of CE is written in full: a megabyte of digits is far beyond
// any benchmark, and bounds what one row holds.
constexpr std::size_t kMaxAnswerLine = std::size_t{1} << 20;

// How much of an output that is no answer its row quotes.
constexpr std::size_t kQuoted = 80;

bool IsNumber(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The start of an output, on one line.
std::string Quoted(std::string_view text) {
    std::string quoted(text.substr(0, kQuoted));
    std::replace_if(
        quoted.begin(), quoted.end(), [](char c) { return static_cast<unsigned char>(c) < 32; },
        '?');
    return text.size() > kQuoted ? quoted + "..." : quoted;
}

bool IsWitness(std::string_view line) {
    return line == "w" || line.starts_with("w ");
}

} // namespace

// An empty line counts as neither kind; Read sets AtLineStart again on that same newline.
void TSolverAnswer::ReadLineStart(char c) {
    AtLineStart = false;
    if (c == 'w')
        ++Witnesses;
    else if (c != '\n')
        ++OtherLines;
}

void TSolverAnswer::Read(std::string_view bytes) {
    if (!FirstLineEnded && !FirstLineTooLong) {
        const std::size_t end = bytes.find('\n');
        // One character past the bound is kept, which is how the next lines know that the line is
        // too long. Without a newline `end` is npos, so the bound decides. The subtraction cannot
        // wrap, as this branch is not entered again once the line is too long.
        FirstLine.append(bytes.substr(0, std::min(end, kMaxAnswerLine + 1 - FirstLine.size())));
        FirstLineEnded = end != std::string_view::npos;
        FirstLineTooLong = FirstLine.size() > kMaxAnswerLine;
    }
    for (char c : bytes) {
        if (AtLineStart)
            ReadLineStart(c);
        if (c == '\n')
            AtLineStart = true;
    }
}

std::optional<std::string> TSolverAnswer::Answer(std::string& error) const {
    if (FirstLineTooLong && Problem != TProblem::Enumerate) {
        error = "the answer's first line is longer than 1 MB";
        return std::nullopt;
    }
    const std::string_view line = FirstLine;
    switch (Problem) {
    case TProblem::Credulous:
    case TProblem::Sceptical:
        if (line == "YES" || line == "NO")
            return FirstLine;
        break;
    case TProblem::Count:
        if (IsNumber(line))
            return FirstLine;
        break;
    case TProblem::Some:
        if (line == "NO")
            return FirstLine;
        if (IsWitness(line))
            return "found";
        break;
    case TProblem::Enumerate:
        // A single line of another kind spoils the whole enumeration; an output with no lines at
        // all gives "0".
        if (OtherLines == 0)
            return std::to_string(Witnesses);
        break;
    }
    error = FirstLine.empty() && Witnesses == 0
                ? "the run printed no answer"
                : "the run printed no answer of its task: \"" + Quoted(FirstLine) + "\"";
    return std::nullopt;
}

} // namespace velmora
