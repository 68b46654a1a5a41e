/*
 * Turns the outcome of a run into lines of text, and maps a line of the extensions pane back to
 * the list and place it shows. ExtensionLines decides whose lists appear, the engine's or the
 * search's, and both kinds are built from the same small helpers, which PreviewLines also uses.
 * The two long listings, ListAllOptions and WriteLabellingLines, hand their lines on as they go
 * and can be ended early through `more`. ListedExtensionOfLine works from the text alone, so the
 * headings and the two-space indentation written here are a format it depends on: change both
 * sides together.
 */
#include "run/Report.h"

#include <algorithm>

#include "base/Pane.h"
#include "model/Labeling.h"
#include "model/Theory.h"
#include "model/ThreeValued.h"
#include "semantics/Preferred.h"
#include "solver/SemanticsNames.h"

namespace velmora {

namespace {

// Whole multiples of 2^20 print as MB, anything else as an exact byte count, so no size is
// rounded: 134217728 gives "128 MB", 1500000 gives "1500000 bytes".
std::string SizeText(std::size_t bytes) {
    if (bytes % (std::size_t{1} << 20) == 0)
        return std::to_string(bytes >> 20) + " MB";
    return std::to_string(bytes) + " bytes";
}

std::string TimingLine(std::int64_t milliseconds) {
    return std::to_string(milliseconds) + " ms elapsed";
}

// Both word forms bring their own leading space, as in " argument.", because nothing is put
// between number and word.
std::string Plural(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + (n == 1 ? one : many);
}

// The line above the engine's lists, saying why they stand in.
std::string WhyEngineLine(const TRunOutcome& outcome) {
    // Kept without its full stop, since each reason continues the sentence in its own way; with no
    // reason given, the last return closes it.
    const std::string start = "The extensions below were computed directly from the attacks";
    switch (outcome.EngineReason) {
    case TEngineReason::SearchCut:
        // Where the grounded extension decides everything the search was
        // still cut, by a stop or a bound: say that, not "0 arguments".
        return start + ", because " +
               (outcome.Undecided == 0
                    ? std::string("a limit cut the dialectical search.")
                    : "the dialectical search could not decide " +
                          Plural(outcome.Undecided, " argument.", " arguments."));
    case TEngineReason::WalkTooLong:
        return start + ": deciding the " + std::to_string(outcome.AmbiguousArgs) +
               " dialectically ambiguous arguments one assignment at a time takes too long.";
    case TEngineReason::TooManyListed:
        return start + ": the depth cut the dialectical search, and the " +
               CountText(outcome.SearchCandidates) + " labelings it gives are more than the " +
               CountText(kMaxExactExtensions) + " a list shows.";
    case TEngineReason::None:
        break;
    }
    return start + ".";
}

// The line that ends a list cut at the cap: its exact length when the
// engine counted it.
std::string CapLine(const TExtensionList& list) {
    // For a counted list of 8192 this gives "The list stops at 1000 extensions: 1,000 of 8,192
    // shown."; without a total it can say only that there are more.
    std::string line = "The list stops at " + std::to_string(kMaxExactExtensions) + " extensions";
    if (list.Total)
        return line + ": " + CountText(kMaxExactExtensions) + " of " + CountText(*list.Total) +
               " shown.";
    return line + "; there are more.";
}

// `semantics` includes its article ("a stable"), to fit the sentence of the mark.
void AppendLabelings(const TExtensionList& list, const char* semantics,
                     std::vector<std::string>& lines) {
    for (std::size_t i = 0; i < list.Labelings.size(); ++i) {
        lines.push_back(list.Labelings[i]->DisplayLine());
        // Checks may be shorter than Labelings, or empty when nothing was checked: a labeling
        // without a verdict gets no mark. The mark starts with "^" rather than a space, so
        // ListedExtensionOfLine does not count it as an extension.
        if (i < list.Checks.size() && list.Checks[i] == TCheck::Refuted)
            lines.push_back(std::string("^ not ") + semantics +
                            " extension: the depth cut the search that gave it");
    }
}

// One list under its heading, with its timing.
void AppendList(const char* heading, const TExtensionList& list, const char* semantics, bool stable,
                std::vector<std::string>& lines) {
    // The heading must stay equal, letter for letter, to one of those in ListedExtensionOfLine, or
    // the lines below it would be counted under the list before.
    lines.insert(lines.end(), {"", heading});
    // Only the stable list states that it is empty; the other two then show just their heading and
    // timing.
    if (stable && list.Labelings.empty())
        lines.emplace_back("  <None>");
    AppendLabelings(list, semantics, lines);
    if (list.Capped)
        lines.push_back(CapLine(list));
    lines.emplace_back();
    lines.push_back(TimingLine(list.Milliseconds));
}

// The engine's three lists, each with the engine's time.
void AppendEngineLists(const TRunOutcome& outcome, std::vector<std::string>& lines) {
    lines.insert(lines.end(), {"", WhyEngineLine(outcome)});
    AppendList("Preferred extensions", outcome.Preferred, "a preferred", false, lines);
    AppendList("Semi-stable extensions", outcome.SemiStable, "a semi-stable", false, lines);
    AppendList("Stable extensions", outcome.Stable, "a stable", true, lines);
}

// What the preferred walk wrote itself, above its lists.
void AppendWalkLines(const TRunOutcome& outcome, std::vector<std::string>& lines) {
    if (outcome.Limit(TLimit::Ambiguous) != nullptr)
        lines.emplace_back(kTooManyAmbiguousLine);
    if (outcome.Walk == TWalkEnd::Stopped)
        lines.emplace_back(kPreferredStoppedLine);
}

// The search's lists: the preferred ones, and the others only once the walk
// went to its end.
void AppendSearchLists(const TRunOutcome& outcome, std::vector<std::string>& lines) {
    AppendList("Preferred extensions", outcome.Preferred, "a preferred", false, lines);
    // Until the other lists are made, the preferred one stands alone, without empty headings that
    // would read as results.
    if (!outcome.ExtensionsListed)
        return;
    AppendList("Semi-stable extensions", outcome.SemiStable, "a semi-stable", false, lines);
    // Spelled out instead of calling AppendList, because the line about hidden stable extensions
    // belongs between the labelings and the timing. It can follow "<None>", which it then
    // qualifies.
    lines.insert(lines.end(), {"", "Stable extensions"});
    if (outcome.Stable.Labelings.empty())
        lines.emplace_back("  <None>");
    AppendLabelings(outcome.Stable, "a stable", lines);
    if (outcome.StableHidden)
        lines.push_back(
            "^ there are stable extensions: the depth cut the searches that would have given them");
    lines.emplace_back();
    lines.push_back(TimingLine(outcome.Stable.Milliseconds));
}

} // namespace

namespace {

// Decimal digits with their thousands marked: "8,192".
std::string Grouped(const std::string& digits) {
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes before a digit when the digits left, itself included, are a multiple of
        // three: in "8192" that is at i = 1, with three left. The test on i keeps "123456" from
        // starting with a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            text += ',';
        text += digits[i];
    }
    return text;
}

} // namespace

std::string CountText(std::uint64_t count) {
    return Grouped(std::to_string(count));
}

std::string CountText(const TBigCount& count) {
    return Grouped(count.Decimal());
}

// Lists the options of the first `count` arguments, in slices. False means that the pane filled up
// or `more` asked to stop; true does not mean that every argument was listed, as `count` may have
// ended the loop.
bool ListAllOptions(const TTheory& theory, Pane& pane, const std::function<bool()>& more,
                    std::size_t count) {
    // A slice is small against any bound and large enough to keep the
    // pane's appends cheap.
    constexpr std::size_t kSliceBytes = std::size_t{1} << 20;
    std::vector<std::string> lines;
    std::size_t bytes = 0;
    // Gives true at once while the slice is small, so the pane and `more` are consulted only about
    // once per 2^20 bytes. The slice is appended before they are asked, so a false result loses
    // none of the lines added so far.
    auto add = [&](std::string line) {
        bytes += line.size() + 1;
        lines.push_back(std::move(line));
        if (bytes < kSliceBytes)
            return true;
        pane.AppendLines(std::move(lines));
        // Assigning an empty vector puts the moved-from one back into a known state before it is
        // filled again.
        lines = {};
        bytes = 0;
        return !pane.Full() && (!more || more());
    };
    for (const TArg* arg : theory.Args) {
        if (count-- == 0)
            break;
        if (!add(arg->Name + ":"))
            return false;
        for (const auto& option : arg->Options) {
            if (!add(option->DisplayLine()))
                return false;
        }
    }
    // The last, partly filled slice still has to go out; `more` is not asked about it.
    pane.AppendLines(std::move(lines));
    return !pane.Full();
}

// The outcome must already hold its grounded labeling, which is dereferenced without a test.
std::vector<std::string> GroundedLines(const TRunOutcome& outcome) {
    MemoryPane lines;
    lines.Append("Grounded extension");
    ListLabeling(*outcome.Grounded, lines);
    lines.Append("");
    lines.Append(TimingLine(outcome.GroundedMilliseconds));
    // The lines are a member of a local object, so without the move they would be copied.
    return std::move(lines.Lines);
}

std::vector<std::string> ExtensionLines(const TRunOutcome& outcome) {
    std::vector<std::string> lines;
    if (outcome.EngineReason == TEngineReason::SearchCut &&
        outcome.Limit(TLimit::Ambiguous) != nullptr)
        lines.emplace_back(kTooManyAmbiguousLine);
    if (outcome.Walked)
        AppendWalkLines(outcome, lines);
    // The engine's lists take precedence even when the walk ran; its own lines then stay above
    // them. With neither engine lists nor a walk, no list is written at all.
    if (outcome.ExtensionsListed && outcome.ExactExtensions())
        AppendEngineLists(outcome, lines);
    else if (outcome.Walked)
        AppendSearchLists(outcome, lines);
    // A stop is reported in preference to the engine running out of time, so at most one of these
    // two closing notes appears.
    if (outcome.Stopped()) {
        lines.emplace_back();
        lines.push_back(StoppedLine(outcome));
    } else if (outcome.Limit(TLimit::EngineTime) != nullptr) {
        lines.emplace_back();
        lines.push_back(
            "The extensions could not be computed directly from the attacks within " +
            std::to_string(outcome.EngineTime.count() / 1000) + " s: " +
            (outcome.ExtensionsListed ? "the lists above are unchecked." : "they are not listed."));
    }
    return lines;
}

// Returns false only when `more` ends the listing, which then breaks off in the middle of a list,
// without its timing or the closing stopped line. A caller must not take such output as whole.
bool WriteLabellingLines(const TTheory& theory, const TRunOutcome& outcome, const TLineSink& sink,
                         const std::function<bool()>& more) {
    if (outcome.Labellings.empty())
        return true;
    TThreeValuedLines labellings(theory);
    bool first = true;
    for (const TSemanticsList& list : outcome.Labellings) {
        if (!first)
            sink({});
        first = false;
        sink(std::string(NameOf(list.Semantics).Heading));
        // An empty list proves that there are no extensions only if the enumeration went to its
        // end; after a cut, "<None>" would be a false claim.
        if (list.Extensions.empty() && list.End == TEnd::Complete)
            sink("  <None>");
        for (const TExtension& extension : list.Extensions) {
            if (more && !more())
                return false;
            sink(labellings.Line(extension));
        }
        if (list.Capped) {
            std::string line =
                "The list stops at " + std::to_string(kMaxExactExtensions) + " extensions";
            sink(list.Total ? line + ": " + CountText(kMaxExactExtensions) + " of " +
                                  CountText(*list.Total) + " shown."
                            : line + "; there are more.");
        }
        sink({});
        sink(TimingLine(list.Milliseconds));
    }
    if (outcome.Stopped()) {
        sink({});
        sink(StoppedLine(outcome));
    }
    return true;
}

std::vector<std::string> PreviewLines(const std::vector<std::string>& grounded,
                                      const TExactResult& result) {
    TRunOutcome shown;
    shown.EngineReason = TEngineReason::SearchCut;
    std::vector<std::string> lines = grounded;
    lines.insert(lines.end(), {"", std::string(kSearchGoesOnLine)});
    const std::pair<const char*, const TExactList*> lists[] = {
        {"Preferred extensions", &result.Preferred},
        {"Semi-stable extensions", &result.SemiStable},
        {"Stable extensions", &result.Stable},
    };
    for (const auto& [heading, exact] : lists) {
        TExtensionList list;
        // These are borrowed pointers into `result`, good for this pass of the loop; the lines
        // returned hold text of their own.
        for (const auto& labeling : exact->Labelings)
            list.Labelings.push_back(labeling.get());
        list.Capped = exact->Capped;
        list.Total = exact->Total;
        // The engine has one time for its three lists together, so each shows the same figure.
        list.Milliseconds = result.Milliseconds;
        // The empty semantics name never reaches the text: the list has no checks, so no mark is
        // written.
        AppendList(heading, list, "", exact == &result.Stable, lines);
    }
    return lines;
}

// Does not test whether the run was stopped at all: callers ask Stopped() first, since a completed
// run would get the plain stopped line here.
std::string StoppedLine(const TRunOutcome& outcome) {
    if (outcome.MemoryExceeded())
        return std::string(kMemoryStoppedPrefix) + SizeText(outcome.MemoryBudget) +
               ": its results are partial.";
    return std::string(kRunStoppedLine);
}

void AppendRunWarnings(const TTheory& theory, const TRunOutcome& outcome, Pane& rephrased) {
    AppendSearchWarnings(theory, outcome.Searches, rephrased);
    // Only a run that went to its end, with no other limit cutting its
    // results, can say they are complete.
    if (outcome.Limit(TLimit::TraceCut) != nullptr)
        AppendWarning(
            rephrased,
            "The trace was cut at " + SizeText(outcome.TraceBytes) +
                (outcome.ResultsCut() ? "." : "; the options and extensions are complete"));
    if (outcome.Stopped())
        AppendWarning(rephrased, StoppedLine(outcome));
}

// Finds which extension, counted from 1 within its list, the line at `index` shows; none for
// headings, marks, timings, empty lines or an index past the end. With a heading at 0, a labeling
// at 1, its "^" mark at 2 and another labeling at 3, index 3 gives number 2.
std::optional<TListedExtension> ListedExtensionOfLine(const Pane& extensions, std::size_t index) {
    constexpr std::pair<std::string_view, TListKind> kHeadings[] = {
        {"Grounded extension", TListKind::Grounded},
        {"Preferred extensions", TListKind::Preferred},
        {"Semi-stable extensions", TListKind::SemiStable},
        {"Stable extensions", TListKind::Stable},
    };
    if (index >= extensions.Count())
        return std::nullopt;
    std::optional<TListKind> list;
    std::size_t number = 0;
    // The scan starts at the top each time, because a line's list and number follow only from the
    // lines above it.
    for (std::size_t i = 0; i <= index; ++i) {
        const std::string& line = extensions.Line(i);
        if (!line.starts_with(" ")) {
            // A heading opens a list; a timing line or an empty one lists
            // nothing.
            for (const auto& [heading, kind] : kHeadings)
                if (line == heading) {
                    list = kind;
                    number = 0;
                }
            // Only a heading changes the state, so a mark between two labelings leaves the count
            // as it was.
            continue;
        }
        // "<None>" is indented like a labeling and has to be ruled out by name, or an empty stable
        // list would seem to hold a first extension.
        const bool labeling = line.size() > 2 && line.starts_with("  ") && line != "  <None>";
        if (list && labeling)
            ++number;
        if (i == index && list && labeling)
            return TListedExtension{*list, number};
    }
    return std::nullopt;
}

} // namespace velmora
