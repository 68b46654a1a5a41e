/*
 * Lists what can colour the attack graph after a run, gives each choice a title, and turns a
 * choice, a pane line or a command line word back into something that can be coloured.
 * ExtensionChoices walks the outcome's lists in order, and ColourChoices adds texts, titles and
 * the options held by the theory. A command line request takes its own path: ReadColourRequest
 * parses it without a run, then ColouringOfRequest answers it, if need be from the engine's lists
 * rather than the shown ones. Numbers count from 1 and positions from 0.
 */
#include "drawing/ColourChoices.h"

#include <charconv>
#include <span>

#include "base/Pane.h"
#include "base/VisibleText.h"
#include "drawing/NodeText.h"
#include "model/Labeling.h"
#include "model/Theory.h"
#include "model/ThreeValued.h"
#include "run/Report.h"
#include "run/RunOutcome.h"
#include "solver/SemanticsNames.h"

namespace velmora {

namespace {

// The words used for one kind of extension in titles, requests and messages. Counted is singular;
// the messages add the plural s themselves.
struct TSection {
    std::string_view Heading; // as the Extensions pane writes it
    TChoiceKind Kind;
    std::string_view Title;
    std::string_view Request; // the command line's word
    std::string_view Counted; // in "the theory has 2 preferred extensions"
};

// Grounded has to stay first: ChoiceTitle takes its title from entry 0, and ExtensionChoices skips
// that entry to reach the kinds that have a list. No Request word begins another, so the prefix
// test in ReadColourRequest matches at most one entry.
constexpr TSection kSections[] = {
    {"Grounded extension", TChoiceKind::Grounded, "Grounded extension", "grounded",
     "grounded extension"},
    {"Preferred extensions", TChoiceKind::Preferred, "Preferred extension", "preferred",
     "preferred extension"},
    {"Semi-stable extensions", TChoiceKind::SemiStable, "Semi-stable extension", "semi-stable",
     "semi-stable extension"},
    {"Stable extensions", TChoiceKind::Stable, "Stable extension", "stable", "stable extension"},
};

// A labeling is indented by two blanks with text after them, so "  a c (b)" passes, while a name
// line such as "a :" or a line of two blanks alone does not.
bool IsLabelingLine(const std::string& line) {
    return line.size() > 2 && line.starts_with("  ") && line != "  <None>";
}

// The outcome's list of a kind of extension.
const TExtensionList& ListOf(const TRunOutcome& outcome, TChoiceKind kind) {
    // Not to be asked for Grounded, which the outcome holds as a single labeling: the default
    // would answer with the preferred list.
    switch (kind) {
    case TChoiceKind::SemiStable:
        return outcome.SemiStable;
    case TChoiceKind::Stable:
        return outcome.Stable;
    default:
        return outcome.Preferred;
    }
}

const TExactList& EngineListOf(const TExactResult& engine, TChoiceKind kind) {
    switch (kind) {
    case TChoiceKind::SemiStable:
        return engine.SemiStable;
    case TChoiceKind::Stable:
        return engine.Stable;
    default:
        return engine.Preferred;
    }
}

// The labelings a request by number picks from, with their true count when
// known, and a note when they are not the pane's own list.
struct TPickList {
    // Borrowed from the outcome, which must outlive the pick.
    std::vector<const TProofLabeling*> Labelings;
    // Empty when the count is unknown; ByNumber then words it as more than the number listed.
    std::optional<std::uint64_t> Total;
    std::string Note;
};

// The pane's list where it is whole and true. After a depth cut the search's
// list may hold labelings that are no extensions, and a stopped run may
// list none: then the engine's list, when the run has it.
std::optional<TPickList> PickList(const TRunOutcome& outcome, const TSection& section) {
    const TExtensionList& shown = ListOf(outcome, section.Kind);
    // Only a list from the search can be doubtful. One from another source is kept even after a
    // depth cut, provided the run listed its extensions.
    const bool doubtful = shown.Source == TListSource::Search &&
                          (outcome.Limit(TLimit::Depth) != nullptr || !outcome.ExtensionsListed);
    TPickList pick;
    if (outcome.ExtensionsListed && !doubtful) {
        pick.Labelings = shown.Labelings;
        // An uncapped list is its own count, so 3 labelings mean a total of 3. A capped one relies
        // on the total recorded with it, which may be missing.
        pick.Total =
            shown.Capped ? shown.Total : std::optional<std::uint64_t>(shown.Labelings.size());
        return pick;
    }
    if (!outcome.Engine)
        return std::nullopt;
    const TExactList& exact = EngineListOf(*outcome.Engine, section.Kind);
    for (const auto& labeling : exact.Labelings)
        pick.Labelings.push_back(labeling.get());
    pick.Total = exact.Total;
    // The note tells the user that the number refers to the engine's list, as the same number in
    // the pane may be another labeling or none.
    pick.Note = "coloured by the " + std::string(section.Counted) +
                "s computed directly from the attacks: the " +
                (outcome.ExtensionsListed ? "depth cut the dialectical search"
                                          : "dialectical search did not list them");
    return pick;
}

// Why a run has no list of that kind to pick from.
std::string UnknownReason(const TRunOutcome& outcome, const TSection& section) {
    const bool one = section.Kind == TChoiceKind::Grounded;
    const std::string what =
        "the " + std::string(section.Counted) + (one ? " was known" : "s were known");
    // The memory bound is tested first, so that a run for which both tests hold gets the more
    // exact reason.
    if (outcome.MemoryExceeded())
        return "the run stopped at the memory bound before " + what;
    if (outcome.Stopped())
        return "the run was stopped before " + what;
    return "a limit cut the run before " + what + " (velmora --report says which)";
}

// No colouring, as the run did not find out: it stopped, or a limit cut it.
TColourAnswer Unknown(const TRunOutcome& outcome, std::string reason) {
    // A cut by some other limit also ends as Stopped; only the reason text tells it from a run
    // that was stopped.
    return {
        {}, {outcome.MemoryExceeded() ? TEnd::MemoryBound : TEnd::Stopped, std::move(reason)}, {}};
}

// Answers a request for extension N of a kind. The number must be at least 1, as it is lowered by
// 1 to index the list; ReadColourRequest refuses 0.
TColourAnswer ByNumber(const TTheory& theory, const TRunOutcome& outcome,
                       const TColourRequest& request, const TSection& section) {
    TColourAnswer answer;
    const std::string given = QuotedText(request.Given) + ": ";
    if (section.Kind == TChoiceKind::Grounded) {
        if (!outcome.Grounded)
            return Unknown(outcome, given + UnknownReason(outcome, section));
        answer.Colouring = ColouringOf(theory, *outcome.Grounded);
        return answer;
    }
    const std::optional<TPickList> pick = PickList(outcome, section);
    if (!pick)
        return Unknown(outcome, given + UnknownReason(outcome, section));
    if (request.Number <= pick->Labelings.size()) {
        answer.Colouring = ColouringOf(theory, *pick->Labelings[request.Number - 1]);
        answer.Note = pick->Note;
        return answer;
    }
    const std::string counted(section.Counted);
    // With 2 preferred extensions listed and a total of 2, "preferred:3" fails with "the theory
    // has 2 preferred extensions".
    if (pick->Total && *pick->Total == pick->Labelings.size()) {
        answer.End = TWorkEnd::Failure(given + "the theory has " + CountText(*pick->Total) + " " +
                                       counted + (*pick->Total == 1 ? "" : "s"));
    } else {
        // A list cut at its cap: the rest are not listed.
        const std::string error = given + "the theory has " +
                                  (pick->Total ? CountText(*pick->Total)
                                               : "more than " + CountText(pick->Labelings.size())) +
                                  " " + counted + "s, of which the run lists the first " +
                                  CountText(pick->Labelings.size());
        // With a known total the answer is a failure: of 5000 extensions with 1000 listed, number
        // 1200 exists but cannot be picked. Without a total nobody can say whether the number
        // exists, so the answer is Unknown.
        return pick->Total ? TColourAnswer{{}, TWorkEnd::Failure(error), {}}
                           : Unknown(outcome, error);
    }
    return answer;
}

} // namespace

// The choices point into `outcome`, which must outlive them.
std::vector<TExtensionChoice> ExtensionChoices(const TRunOutcome& outcome) {
    std::vector<TExtensionChoice> choices;
    if (outcome.Grounded)
        choices.push_back({TChoiceKind::Grounded, 1, outcome.Grounded.get()});
    // These are the lists as shown, even where PickList would turn to the engine's, so after a
    // depth cut a number here and the same number in a request can mean different labelings.
    if (outcome.ExtensionsListed || outcome.Walked)
        for (const TSection& section : std::span(kSections).subspan(1)) {
            const TExtensionList& list = ListOf(outcome, section.Kind);
            for (std::size_t i = 0; i < list.Labelings.size(); ++i)
                choices.push_back({section.Kind, i + 1, list.Labelings[i]});
        }
    // Numbers restart with each semantics, so a Labelling is identified by its Semantics and
    // Number together.
    for (const TSemanticsList& list : outcome.Labellings)
        for (std::size_t i = 0; i < list.Extensions.size(); ++i)
            choices.push_back(
                {TChoiceKind::Labelling, i + 1, nullptr, list.Semantics, &list.Extensions[i]});
    return choices;
}

// Counts the earlier options of the same kind: with two proof options and then two refutation
// options, option 3 is refutation 2. The running counters in ColourChoices must come to the same
// numbers.
TOptionPlace PlaceOfOption(const TArg& arg, std::size_t option) {
    // The proof options come first; a proof search starts with its argument
    // IN and never drops it.
    const bool proof = arg.Options[option]->InSet.Contains(arg);
    std::size_t number = 1;
    for (std::size_t i = 0; i < option; ++i)
        if (arg.Options[i]->InSet.Contains(arg) == proof)
            ++number;
    return {proof, number};
}

// A heading without the plural s names a single extension, and `number` is then ignored.
std::string LabellingTitle(TSemantics semantics, std::size_t number) {
    const std::string_view heading = NameOf(semantics).Heading;
    // "CF2 extensions" lists many, "Eager extension" one.
    if (!heading.ends_with('s'))
        return std::string(heading);
    return std::string(heading.substr(0, heading.size() - 1)) + " " + std::to_string(number);
}

std::string ChoiceTitle(TChoiceKind kind, std::size_t number, const std::string& argName) {
    switch (kind) {
    case TChoiceKind::Proof:
    case TChoiceKind::Refutation:
        return std::string(kind == TChoiceKind::Proof ? "Proof option " : "Refutation option ") +
               std::to_string(number) + " of " + FullName(argName);
    case TChoiceKind::Grounded:
        return std::string(kSections[0].Title);
    default:
        break;
    }
    // A Labelling has no entry in the table and would get an empty title; LabellingTitle makes its
    // title, as that needs the semantics.
    for (const TSection& section : kSections)
        if (section.Kind == kind)
            return std::string(section.Title) + " " + std::to_string(number);
    return {};
}

std::vector<TColourChoice> ColourChoices(const TTheory& theory, const TRunOutcome& outcome) {
    std::vector<TColourChoice> choices;
    TThreeValuedLines labellings(theory);
    for (const TExtensionChoice& extension : ExtensionChoices(outcome)) {
        TColourChoice choice;
        choice.Kind = extension.Kind;
        choice.Number = extension.Number;
        // A Labelling carries only Extension and the other kinds only Labeling, so the kind must
        // be tested before either pointer is followed.
        if (extension.Kind == TChoiceKind::Labelling) {
            labellings.AppendText(*extension.Extension, choice.Text);
            choice.Title = LabellingTitle(extension.Semantics, extension.Number);
        } else {
            choice.Text = extension.Labeling->DisplayText();
            choice.Title = ChoiceTitle(extension.Kind, extension.Number);
        }
        choices.push_back(std::move(choice));
    }
    for (const TArg* arg : theory.Args) {
        std::size_t proofs = 0;
        std::size_t refutations = 0;
        for (std::size_t i = 0; i < arg->Options.size(); ++i) {
            const TProofLabeling& option = *arg->Options[i];
            const bool proof = option.InSet.Contains(*arg);
            TColourChoice choice;
            choice.Kind = proof ? TChoiceKind::Proof : TChoiceKind::Refutation;
            // Number counts within one kind, while Option keeps the position across both: the
            // first refutation after two proofs has Number 1 and Option 2.
            choice.Number = proof ? ++proofs : ++refutations;
            choice.Arg = arg->Id;
            choice.Option = i;
            choice.Text = option.DisplayText();
            choice.Title = ChoiceTitle(choice.Kind, choice.Number, arg->Name);
            choices.push_back(std::move(choice));
        }
    }
    return choices;
}

std::optional<TExtensionLine> ExtensionOfLine(const Pane& extensions, std::size_t index) {
    const std::optional<TListedExtension> listed = ListedExtensionOfLine(extensions, index);
    if (!listed)
        return std::nullopt;
    // Indexed by the numeric value of the listed kind, so this order must match the order of that
    // enum.
    constexpr TChoiceKind kKinds[] = {TChoiceKind::Grounded, TChoiceKind::Preferred,
                                      TChoiceKind::SemiStable, TChoiceKind::Stable};
    return TExtensionLine{kKinds[static_cast<int>(listed->Kind)], listed->Number};
}

std::optional<TOptionLine> OptionOfLine(const Pane& options, std::size_t index) {
    if (index >= options.Count() || !IsLabelingLine(options.Line(index)))
        return std::nullopt;
    // Walks up past the indented lines to the nearest line that is not, which must be the name
    // line.
    for (std::size_t i = index; i-- > 0;) {
        const std::string& line = options.Line(i);
        if (line.starts_with("  "))
            continue;
        // The name line: the name, which ends with its blank, and ":".
        if (line.size() < 3 || !line.ends_with(" :"))
            return std::nullopt;
        return TOptionLine{line.substr(0, line.size() - 1), index - i - 1};
    }
    return std::nullopt;
}

// Options are found again by position, so the theory must still hold the options it had when the
// choice was made. Extensions are read back from their text and need no outcome; a text that
// cannot be read gives an empty colouring, which is drawn as none.
TColouring ColouringOfChoice(const TTheory& theory, const TColourChoice& choice) {
    if (choice.Kind == TChoiceKind::Proof || choice.Kind == TChoiceKind::Refutation) {
        const TArg& arg = *theory.Args[choice.Arg];
        return ColouringOf(theory, *arg.Options.at(choice.Option));
    }
    std::string error;
    if (choice.Kind == TChoiceKind::Labelling) {
        const std::optional<TWrittenLabelling> read =
            ReadThreeValuedText(theory, choice.Text, error);
        return read ? ThreeValuedColouringOf(theory, *read) : TColouring{};
    }
    return ColouringOfText(theory, choice.Text, error).value_or(TColouring{});
}

// A request that fits no entry is no error: Kind stays empty and the whole is later read as a
// display text, so a bare "preferred" can still name an argument.
std::optional<TColourRequest> ReadColourRequest(std::string_view request, std::string& error) {
    TColourRequest read;
    read.Given = std::string(request);
    for (const TSection& section : kSections) {
        if (!request.starts_with(section.Request))
            continue;
        std::string_view rest = request.substr(section.Request.size());
        if (section.Kind == TChoiceKind::Grounded) {
            if (!rest.empty())
                continue;
            read.Kind = section.Kind;
            return read;
        }
        if (!rest.starts_with(':'))
            continue;
        rest.remove_prefix(1);
        std::size_t number = 0;
        auto [end, status] = std::from_chars(rest.data(), rest.data() + rest.size(), number);
        // True when the number takes up the whole rest and has at least one digit; "12x", "-1" and
        // an empty rest fail.
        const bool digits = end == rest.data() + rest.size() && end != rest.data();
        // Tested before the general case, since from_chars leaves `number` at 0 on overflow and
        // the user would be told to count from 1.
        if (status == std::errc::result_out_of_range && digits) {
            error = QuotedText(read.Given) + ": the number after \"" +
                    std::string(section.Request) + ":\" is too large";
            return std::nullopt;
        }
        if (status != std::errc{} || !digits || number == 0) {
            error = QuotedText(read.Given) + ": the number after \"" +
                    std::string(section.Request) + ":\" counts from 1";
            return std::nullopt;
        }
        read.Kind = section.Kind;
        read.Number = number;
        return read;
    }
    return read;
}

TColourAnswer ColouringOfRequest(const TTheory& theory, const TRunOutcome& outcome,
                                 const TColourRequest& request) {
    // A display text is read against the theory alone, so it is answered even when the run was
    // stopped.
    if (!request.Kind) {
        TColourAnswer answer;
        std::string error;
        std::optional<TColouring> colouring = ColouringOfText(theory, request.Given, error);
        if (!colouring)
            answer.End = TWorkEnd::Failure(QuotedText(request.Given) + ": " + error);
        else
            answer.Colouring = std::move(*colouring);
        return answer;
    }
    for (const TSection& section : kSections)
        if (section.Kind == *request.Kind)
            return ByNumber(theory, outcome, request, section);
    return {};
}

} // namespace velmora
