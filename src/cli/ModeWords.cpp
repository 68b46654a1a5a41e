/*
 * Turns a mode's command-line words into checked values, throwing UsageError at the first bad one.
 * The caller loops over the words and owns the index; Value and FileAfter move it onto the word
 * they consume, so the loop's own step reaches the next unread one. Once is called as an option is
 * met, before its value is read.
 */
#include "cli/ModeWords.h"

#include <algorithm>
#include <charconv>

#include "base/VisibleText.h"
#include "cli/Usage.h"
#include "run/DepthText.h"

namespace velmora {

const std::string& TModeWords::Value(std::size_t& i) const {
    if (i + 1 >= Args.size())
        throw UsageError("option " + Args[i] + " needs a value");
    return Args[++i];
}

void TModeWords::Once(const std::string& option) {
    if (std::find(Given.begin(), Given.end(), option) != Given.end())
        throw UsageError("option " + option + " is given twice");
    Given.push_back(option);
}

void TModeWords::File(const std::string& name, std::optional<std::string>& file) {
    // The file may already have come from FileAfter: in "--report a b" it is "b" that is refused.
    if (file)
        throw UsageError("unexpected argument " + QuotedText(name) + " (one file at most)");
    file = name;
}

void TModeWords::FileAfter(std::size_t& i, std::optional<std::string>& file) const {
    // On a word beginning with "--" the index stays put, so the caller's loop reads that word
    // next.
    if (i + 1 < Args.size() && (Args[i + 1] == "-" || !Args[i + 1].starts_with("--")))
        File(Args[++i], file);
}

// Must be called before the general "unknown option" error, which would otherwise hide this hint.
void RefuseSolverOption(const std::string& arg) {
    if (arg == "-f" || arg == "-a" || arg == "-fo")
        throw UsageError(arg + " goes with -p TASK (velmora -p TASK -f FILE solves a task)");
}

TFormat FormatArgument(const std::string& name) {
    auto format = FormatOfName(name);
    if (!format)
        throw UsageError("unknown format " + QuotedText(name) +
                         " (choose notation, apx, tgf or iccma)");
    return *format;
}

std::size_t MemoryArgument(const std::string& text) {
    std::size_t megabytes = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), megabytes);
    // "12x" parses as 12 but stops at the "x", so the end test refuses it; a number too large sets
    // the error.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || megabytes < 1 ||
        megabytes > kMaxMemoryMb)
        throw UsageError("the memory bound " + QuotedText(text) +
                         " is not a whole number of MB from 1 to " + std::to_string(kMaxMemoryMb));
    return megabytes;
}

std::int32_t DepthArgument(const std::string& text) {
    // The command line takes what the depth field takes, and refuses the
    // rest rather than run with some other depth as the field would.
    const std::optional<std::int32_t> depth = ReadDepth(text);
    if (!depth)
        throw UsageError("--depth " + QuotedText(text) +
                         " is not a depth: the depth field would keep the previous depth");
    return *depth;
}

} // namespace velmora
