#pragma once
// What can colour the attack graph once a run has ended: the extensions the
// Extensions pane lists, in its order, and every option of every argument.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/WorkEnd.h"
#include "drawing/Colouring.h"
#include "solver/Extension.h"

namespace velmora {

class Pane;
class TArg;
class TProofLabeling;
class TTheory;
struct TRunOutcome;

// Labelling: an extension of a semantics the run listed for the Semantics
// window, which colours UNDEC what it neither holds nor attacks.
enum class TChoiceKind { Grounded, Preferred, SemiStable, Stable, Proof, Refutation, Labelling };

struct TColourChoice {
    TChoiceKind Kind = TChoiceKind::Grounded;
    // From 1 within its kind, and for options within its argument.
    std::size_t Number = 1;
    // Options: the argument's Id and the option's position in its Options.
    std::uint32_t Arg = 0;
    std::size_t Option = 0;
    std::string Title; // "Preferred extension 2", "Proof option 1 of a"
    std::string Text;  // the display text, "a c (b)"; a Labelling's "a c (b) [d]"
};

// The extensions of the run that left `theory` with its options, in the
// Extensions pane's order, then those of the semantics it listed, then the
// options of every argument in theory
// order, proof options before refutation options.
std::vector<TColourChoice> ColourChoices(const TTheory& theory, const TRunOutcome& outcome);

// The extensions of those choices alone, without their texts, for a list
// that makes a choice's text only when it shows it: the labelings are the
// outcome's.
struct TExtensionChoice {
    TChoiceKind Kind = TChoiceKind::Grounded;
    std::size_t Number = 1;
    const TProofLabeling* Labeling = nullptr;    // none for a Labelling
    TSemantics Semantics = TSemantics::Grounded; // for a Labelling
    const TExtension* Extension = nullptr;       // a Labelling's IN arguments
};
std::vector<TExtensionChoice> ExtensionChoices(const TRunOutcome& outcome);

// Whether option `option` of `arg` comes from its proof search, and its
// number among the options of that search, from 1.
struct TOptionPlace {
    bool Proof = true;
    std::size_t Number = 1;
};
TOptionPlace PlaceOfOption(const TArg& arg, std::size_t option);

// A choice's title: "Grounded extension", "Preferred extension 2", "Proof
// option 1 of a" (`argName` as stored, for options).
std::string ChoiceTitle(TChoiceKind kind, std::size_t number, const std::string& argName = {});

// A labelling choice's title: "CF2 extension 2", "Eager extension".
std::string LabellingTitle(TSemantics semantics, std::size_t number);

// The colouring of a choice of `ColourChoices(theory, ...)`.
TColouring ColouringOfChoice(const TTheory& theory, const TColourChoice& choice);

// The extension that line `index` of the Extensions pane lists, by kind
// and number as ColourChoices numbers them; none for any other line.
struct TExtensionLine {
    TChoiceKind Kind = TChoiceKind::Grounded;
    std::size_t Number = 1;
};
std::optional<TExtensionLine> ExtensionOfLine(const Pane& extensions, std::size_t index);

// The option that line `index` of the Options pane lists: the argument's
// name (with its blank) from the name line above it, and the option's
// position in the argument's Options; none for any other line.
struct TOptionLine {
    std::string Name;
    std::size_t Option = 0;
};
std::optional<TOptionLine> OptionOfLine(const Pane& options, std::size_t index);

// What the command line's --color asks for: "grounded", "preferred:N",
// "semi-stable:N", "stable:N" (N from 1, in the pane's order), or else a
// display text such as "a c (b)".
struct TColourRequest {
    std::string Given;
    std::optional<TChoiceKind> Kind; // none: Text is a display text
    std::size_t Number = 1;
};

// Reads a request; none when it is malformed ("stable:0"), with `error`
// saying why. Whether it fits a theory is told by ColouringOfRequest.
std::optional<TColourRequest> ReadColourRequest(std::string_view request, std::string& error);

// What a request comes to, after a run.
struct TColourAnswer {
    TColouring Colouring; // once End is Complete
    // Complete; Failed, with the reason, when the theory has no such
    // extension or argument; Stopped or MemoryBound, with the reason, when a
    // limit kept the run from finding it out.
    TWorkEnd End;
    // Which extensions coloured it, where it is not the list the Extensions
    // pane shows.
    std::string Note;
};

// The colouring a request asks for, after the run that left `outcome`. An
// extension by number comes from the pane's list where that list is whole
// and true; where the depth cut it, or the run did not get to it, from the
// engine's list, with a note that says so; and the counts in the messages
// are the true ones.
TColourAnswer ColouringOfRequest(const TTheory& theory, const TRunOutcome& outcome,
                                 const TColourRequest& request);

} // namespace velmora
