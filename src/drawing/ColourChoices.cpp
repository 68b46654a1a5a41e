#include "drawing/ColourChoices.h"

#include <charconv>

#include "base/Pane.h"
#include "base/VisibleText.h"
#include "drawing/NodeText.h"
#include "model/Labeling.h"
#include "model/Theory.h"

namespace velmora {

namespace {

struct TSection {
    std::string_view Heading; // as the Extensions pane writes it
    TChoiceKind Kind;
    std::string_view Title;
    std::string_view Request; // the command line's word
    std::string_view Counted; // in "the theory has 2 preferred extensions"
};

constexpr TSection kSections[] = {
    {"Grounded extension", TChoiceKind::Grounded, "Grounded extension", "grounded",
     "grounded extension"},
    {"Preferred extensions", TChoiceKind::Preferred, "Preferred extension", "preferred",
     "preferred extension"},
    {"Semi-stable extensions", TChoiceKind::SemiStable, "Semi-stable extension", "semi-stable",
     "semi-stable extension"},
    {"Stable extensions", TChoiceKind::Stable, "Stable extension", "stable", "stable extension"},
};

bool IsLabelingLine(const std::string& line) {
    return line.size() > 2 && line.starts_with("  ") && line != "  <None>";
}

// Calls `visit(index, section, number, line)` for each extension among the
// first `count` lines of the extensions pane, numbered from 1 within its
// section, until `visit` returns true.
template <typename TVisit>
void VisitExtensionLines(const Pane& extensions, std::size_t count, TVisit visit) {
    const TSection* section = nullptr;
    std::size_t number = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& line = extensions.Line(i);
        if (!line.starts_with(" ")) {
            // A heading opens a section; a timing line or an empty one
            // lists nothing.
            for (const TSection& candidate : kSections)
                if (line == candidate.Heading) {
                    section = &candidate;
                    number = 0;
                }
            continue;
        }
        if (section == nullptr || !IsLabelingLine(line))
            continue;
        if (visit(i, *section, ++number, line))
            return;
    }
}

} // namespace

std::vector<TColourChoice> ColourChoices(const TTheory& theory, const Pane& extensions) {
    std::vector<TColourChoice> choices;
    VisitExtensionLines(extensions, extensions.Count(),
                        [&choices](std::size_t, const TSection& section, std::size_t number,
                                   const std::string& line) {
                            TColourChoice choice;
                            choice.Kind = section.Kind;
                            choice.Number = number;
                            choice.Text = line.substr(2);
                            choice.Title = std::string(section.Title);
                            if (section.Kind != TChoiceKind::Grounded)
                                choice.Title += " " + std::to_string(number);
                            choices.push_back(std::move(choice));
                            return false;
                        });
    for (const TArg* arg : theory.Args) {
        std::size_t proofs = 0;
        std::size_t refutations = 0;
        for (std::size_t i = 0; i < arg->Options.size(); ++i) {
            const TProofLabeling& option = *arg->Options[i];
            // A proof search starts with its argument IN and never drops it.
            const bool proof = option.InSet.Contains(*arg);
            TColourChoice choice;
            choice.Kind = proof ? TChoiceKind::Proof : TChoiceKind::Refutation;
            choice.Number = proof ? ++proofs : ++refutations;
            choice.Arg = arg->Id;
            choice.Option = i;
            choice.Text = option.DisplayText();
            choice.Title = std::string(proof ? "Proof option " : "Refutation option ") +
                           std::to_string(choice.Number) + " of " + FullName(arg->Name);
            choices.push_back(std::move(choice));
        }
    }
    return choices;
}

std::optional<TExtensionLine> ExtensionOfLine(const Pane& extensions, std::size_t index) {
    if (index >= extensions.Count())
        return std::nullopt;
    std::optional<TExtensionLine> found;
    VisitExtensionLines(
        extensions, index + 1,
        [&](std::size_t i, const TSection& section, std::size_t number, const std::string&) {
            if (i == index)
                found = TExtensionLine{section.Kind, number};
            return found.has_value();
        });
    return found;
}

std::optional<TOptionLine> OptionOfLine(const Pane& options, std::size_t index) {
    if (index >= options.Count() || !IsLabelingLine(options.Line(index)))
        return std::nullopt;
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

TColouring ColouringOfChoice(const TTheory& theory, const TColourChoice& choice) {
    if (choice.Kind == TChoiceKind::Proof || choice.Kind == TChoiceKind::Refutation) {
        const TArg& arg = *theory.Args[choice.Arg];
        return ColouringOf(theory, *arg.Options.at(choice.Option));
    }
    std::string error;
    return ColouringOfText(theory, choice.Text, error).value_or(TColouring{});
}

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
        const bool digits = end == rest.data() + rest.size() && end != rest.data();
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

std::optional<TColouring> ColouringOfRequest(const TTheory& theory, const Pane& extensions,
                                             const TColourRequest& request, std::string& error) {
    if (!request.Kind) {
        auto colouring = ColouringOfText(theory, request.Given, error);
        if (!colouring)
            error = QuotedText(request.Given) + ": " + error;
        return colouring;
    }
    std::size_t count = 0;
    for (const TColourChoice& choice : ColourChoices(theory, extensions))
        if (choice.Kind == *request.Kind && ++count == request.Number)
            return ColouringOfChoice(theory, choice);
    for (const TSection& section : kSections)
        if (section.Kind == *request.Kind)
            error = QuotedText(request.Given) + ": the theory has " + std::to_string(count) + " " +
                    std::string(section.Counted) + (count == 1 ? "" : "s");
    return std::nullopt;
}

} // namespace velmora
