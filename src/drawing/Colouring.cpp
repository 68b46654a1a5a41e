/*
 * Turns labelings into one label per argument, and a written display text back into such labels. A
 * colouring is indexed by argument Id, so Ids must run from 0 to Args.Count() - 1. A proof
 * labeling leaves what it does not mention Undecided, while the three-valued forms use Undec. Text
 * is trimmed, split into words and tried with the OUT names opening at one word after another,
 * until a reading finds its names in the theory.
 */
#include "drawing/Colouring.h"

#include <cstddef>

#include "base/VisibleText.h"
#include "model/Labeling.h"
#include "model/Theory.h"
#include "model/ThreeValued.h"

namespace velmora {

namespace {

// Splits at blanks and drops the empty pieces between them, so "a  (b)" gives "a" and "(b)".
// ColouringOfText relies on no word being empty when it looks at first and last characters. The
// words are views into `text`.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string_view::npos)
            end = text.size();
        if (end > start)
            words.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

// The argument of a word of a display text: names are stored with their
// trailing blank.
const TArg* ArgOfWord(const TTheory& theory, std::string_view word) {
    std::string name(word);
    name += ' ';
    return theory.ArgOfName(name);
}

// Splits the words into IN and OUT at `outStart`, the word that opens the
// parenthesis (words.size() for none); false when a name is unknown, with
// the first unknown name in `unknown`.
bool Resolve(const TTheory& theory, const std::vector<std::string_view>& words,
             std::size_t outStart, TProofLabeling& labeling, std::string& unknown) {
    // On failure the names before the unknown one stay in `labeling`, so the caller clears it
    // before each try. A word that is only a parenthesis becomes empty and counts as unknown.
    for (std::size_t i = 0; i < words.size(); ++i) {
        std::string_view word = words[i];
        const bool out = i >= outStart;
        if (i == outStart)
            word.remove_prefix(1);
        if (out && i + 1 == words.size())
            word.remove_suffix(1);
        const TArg* arg = word.empty() ? nullptr : ArgOfWord(theory, word);
        if (arg == nullptr) {
            unknown = std::string(word);
            return false;
        }
        (out ? labeling.OutSet : labeling.InSet).Add(*arg);
    }
    return true;
}

} // namespace

TColouring ColouringOf(const TTheory& theory, const TProofLabeling& labeling) {
    TColouring colouring(theory.Args.Count(), TNodeLabel::Undecided);
    for (const TArg* arg : theory.Args) {
        const bool in = labeling.InSet.Contains(*arg);
        const bool out = labeling.OutSet.Contains(*arg);
        // An argument may be in both sets, which has a label of its own rather than one set
        // winning.
        colouring[arg->Id] = in && out ? TNodeLabel::InAndOut
                             : in      ? TNodeLabel::In
                             : out     ? TNodeLabel::Out
                                       : TNodeLabel::Undecided;
    }
    return colouring;
}

// Derives OUT from the attacks: if a attacks b, b attacks c and only a is IN, then b is Out and c
// stays Undec. Only an Undec target is turned Out, so an IN argument that is attacked by another
// keeps its label.
TColouring ThreeValuedColouringOf(const TTheory& theory, std::span<const std::uint32_t> in) {
    TColouring colouring(theory.Args.Count(), TNodeLabel::Undec);
    for (std::uint32_t id : in)
        colouring[id] = TNodeLabel::In;
    for (std::uint32_t id : in)
        for (const TArg* target : theory.Args[id]->Targets)
            if (colouring[target->Id] == TNodeLabel::Undec)
                colouring[target->Id] = TNodeLabel::Out;
    return colouring;
}

// Takes OUT as written instead of deriving it from the attacks. The IN names go first, because the
// second loop looks for them to find arguments that are in both.
TColouring ThreeValuedColouringOf(const TTheory& theory, const TWrittenLabelling& labelling) {
    TColouring colouring(theory.Args.Count(), TNodeLabel::Undec);
    for (const TArg* arg : labelling.In)
        colouring[arg->Id] = TNodeLabel::In;
    for (const TArg* arg : labelling.Out)
        colouring[arg->Id] =
            colouring[arg->Id] == TNodeLabel::In ? TNodeLabel::InAndOut : TNodeLabel::Out;
    return colouring;
}

std::optional<TColouring> ColouringOfText(const TTheory& theory, std::string_view text,
                                          std::string& error) {
    // The cast keeps the bytes of UTF-8 names from comparing as negative, which would trim them as
    // if they were blanks.
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ')
        text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ')
        text.remove_suffix(1);
    TProofLabeling labeling(theory);
    if (text == "<Empty>")
        return ColouringOf(theory, labeling);
    const std::vector<std::string_view> words = Words(text);
    if (words.empty()) {
        error = "an empty labeling is written \"<Empty>\"";
        return std::nullopt;
    }
    // Names may hold parentheses themselves, so every word that could open
    // the OUT names is tried, leftmost first, before reading all as IN.
    std::string unknown;
    std::string firstUnknown;
    const bool closes = words.back().back() == ')';
    // With an argument named "(x)", the text "(x) a (b)" fails at the first word, as "x)" is
    // unknown, and succeeds at the third with (x) and a IN and b OUT.
    for (std::size_t start = 0; closes && start < words.size(); ++start) {
        if (words[start].front() != '(')
            continue;
        labeling.InSet.Clear();
        labeling.OutSet.Clear();
        if (Resolve(theory, words, start, labeling, unknown))
            return ColouringOf(theory, labeling);
        if (firstUnknown.empty())
            firstUnknown = unknown;
    }
    labeling.InSet.Clear();
    labeling.OutSet.Clear();
    if (Resolve(theory, words, words.size(), labeling, unknown))
        return ColouringOf(theory, labeling);
    // The first failed try names the culprit best: for "a (z)" with z unknown it reports "z",
    // where the last reading would report "(z)".
    error = "no argument named " + QuotedText(firstUnknown.empty() ? unknown : firstUnknown) +
            " in the theory";
    return std::nullopt;
}

} // namespace velmora
