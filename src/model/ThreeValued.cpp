/*
 * Writes three-valued labellings as one line of text and reads such lines back. Both writers, the
 * one for name sets and the one for ids, share AppendNames and AppendPart, which keeps their
 * format the same. Reading goes in steps: Words splits the text, CutParts sorts the words by
 * bracket, and ResolveParts looks the names up in the theory. The words are views into the
 * caller's text, so that text must stay alive until the names are resolved.
 */
#include "model/ThreeValued.h"

#include <cstdint>
#include <string_view>
#include <vector>

#include "base/Trim.h"
#include "base/VisibleText.h"
#include "model/Labeling.h"
#include "model/Theory.h"

namespace velmora {

namespace {

// The names of `args` (TArg pointers in order), each with its trailing
// blank, trimmed at both ends as a display text is, so the blank argument
// adds nothing. Past `most` bytes of the line the rest is left out: false
// then.
template <typename TNames>
bool AppendNames(const TNames& args, std::string& line, std::size_t most = SIZE_MAX) {
    const std::size_t start = line.size();
    bool whole = true;
    for (const TArg* arg : args) {
        // Tested before each name and against the whole line, so the last name added may
        // overshoot. With `most` 3 and an empty line, "ab ", "cd ", "e " gives "ab cd" and false.
        if (line.size() > most) {
            whole = false;
            break;
        }
        line += arg->Name;
    }
    const std::string_view trimmed = Trim(std::string_view(line).substr(start));
    // Copied first, because `trimmed` is a view into the very bytes that the resize cuts off.
    const std::string kept(trimmed);
    line.resize(start);
    line += kept;
    return whole;
}

template <typename TNames>
bool AppendPart(const TNames& args, char open, char close, std::string& line,
                std::size_t most = SIZE_MAX) {
    // Comes before the length test, so that an empty part never counts as left out, even on a line
    // already too long.
    if (args.begin() == args.end())
        return true;
    if (line.size() > most)
        return false;
    line += ' ';
    line += open;
    const bool whole = AppendNames(args, line, most);
    // Written even when names were left out, so the brackets stay balanced.
    line += close;
    return whole;
}

std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string_view::npos)
            end = text.size();
        // Two blanks in a row give end == start and add nothing. No word is ever empty, which
        // CutParts relies on when it calls front().
        if (end > start)
            words.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

// The words of a line cut into its parts, before any name is looked up.
struct TParts {
    std::vector<std::string_view> In, Out, Undec;
    // Tells "a ()", where the part is given but empty, from "a", where it is missing.
    bool OutGiven = false;
    bool UndecGiven = false;
};

// Takes the part whose opening bracket begins the word at `at`, up to the
// word that `close` ends, into `part` without the brackets; false when no
// word closes it.
bool TakePart(const std::vector<std::string_view>& words, std::size_t& at, char close,
              std::vector<std::string_view>& part) {
    const std::size_t first = at;
    for (; at < words.size(); ++at) {
        std::string_view word = words[at];
        if (at == first)
            word.remove_prefix(1);
        // The word may be empty here, after a lone opening bracket lost its only character. The
        // first word that ends in `close` ends the part, so "(b c)", "( b c )" and "(b c )" all
        // give b and c.
        const bool closes = !word.empty() && word.back() == close;
        if (closes)
            word.remove_suffix(1);
        if (!word.empty()) // "(" or ")" alone
            part.push_back(word);
        if (closes) {
            // Moves past the closing word, so that CutParts goes on with the next part.
            ++at;
            return true;
        }
    }
    return false;
}

// The parts as the brackets cut the line; none, with the reason, when they
// do not.
std::optional<TParts> CutParts(const std::vector<std::string_view>& words, std::string& error) {
    TParts parts;
    std::size_t at = 0;
    while (at < words.size() && words[at].front() != '(' && words[at].front() != '[')
        parts.In.push_back(words[at++]);
    // Only a lone "<Empty>" stands for no IN arguments; beside other words it is looked up as a
    // name.
    if (parts.In.size() == 1 && parts.In.front() == "<Empty>")
        parts.In.clear();
    if (at < words.size() && words[at].front() == '(') {
        parts.OutGiven = true;
        if (!TakePart(words, at, ')', parts.Out)) {
            error = "the OUT part has no closing \")\"";
            return std::nullopt;
        }
    }
    if (at < words.size() && words[at].front() == '[') {
        parts.UndecGiven = true;
        if (!TakePart(words, at, ']', parts.Undec)) {
            error = "the UNDEC part has no closing \"]\"";
            return std::nullopt;
        }
    }
    // OUT is looked for before UNDEC, and each once, so "a [d] (b)" stops here at "(b)" and "a (b)
    // c" at "c".
    if (at < words.size()) {
        error = QuotedText(words[at]) + " follows the parts in parentheses and brackets";
        return std::nullopt;
    }
    return parts;
}

// The arguments of `names`; false, with the reason, at the first name that
// the theory does not have.
bool Resolve(const TTheory& theory, const std::vector<std::string_view>& names,
             std::vector<const TArg*>& args, std::string& error) {
    std::string name;
    for (std::string_view word : names) {
        name.assign(word);
        // The theory's names end in one blank, which the split took away, and the lookup is exact.
        name += ' ';
        const TArg* arg = theory.ArgOfName(name);
        if (arg == nullptr) {
            error = "no argument named " + QuotedText(word) + " in the theory";
            return false;
        }
        args.push_back(arg);
    }
    return true;
}

std::optional<TWrittenLabelling> ResolveParts(const TTheory& theory, const TParts& parts,
                                              std::string& error) {
    TWrittenLabelling labelling;
    labelling.OutGiven = parts.OutGiven;
    labelling.UndecGiven = parts.UndecGiven;
    // The parts are resolved in the order of the line, so `error` tells of the first unknown name.
    // Repeated names are kept, and the parts are not compared with each other.
    if (!Resolve(theory, parts.In, labelling.In, error) ||
        !Resolve(theory, parts.Out, labelling.Out, error) ||
        !Resolve(theory, parts.Undec, labelling.Undec, error))
        return std::nullopt;
    return labelling;
}

} // namespace

TThreeValued ThreeValuedOf(const TProofLabeling& labeling) {
    TThreeValued labelling{labeling.InSet, labeling.OutSet, NameSet()};
    std::vector<const TArg*> undec;
    for (const TArg* arg : labeling.Theory->Args)
        if (!labeling.InSet.Contains(*arg) && !labeling.OutSet.Contains(*arg))
            undec.push_back(arg);
    labelling.Undec.AddInOrder(undec);
    return labelling;
}

void AppendThreeValuedText(const TThreeValued& labelling, std::string& line) {
    const std::size_t start = line.size();
    AppendNames(labelling.In, line);
    // Looks at the text, not the set: a lone blank argument is trimmed to nothing and shows as
    // "<Empty>" too.
    if (line.size() == start)
        line += "<Empty>";
    AppendPart(labelling.Out, '(', ')', line);
    AppendPart(labelling.Undec, '[', ']', line);
}

// Order and Labels are sized for the arguments present now, so the theory must not gain or lose
// any while this object is in use.
TThreeValuedLines::TThreeValuedLines(const TTheory& theory)
    : Theory(theory), Order(NameOrder(theory)), Labels(theory.Args.Count(), kUndec) {}

bool TThreeValuedLines::AppendText(std::span<const std::uint32_t> in, std::string& line,
                                   std::size_t most) {
    for (std::uint32_t id : in)
        Labels[id] = kIn;
    // Runs after all of `in` is marked, and changes only kUndec, so an IN label is never
    // overwritten. If a, b, c have ids 0, 1, 2 and a attacks b, then `in` {0} gives the labels 0,
    // 1, 2 and the line "a (b) [c]".
    for (std::uint32_t id : in)
        for (const TArg* target : Theory.Args[id]->Targets)
            if (Labels[target->Id] == kUndec)
                Labels[target->Id] = kOut;
    for (std::vector<const TArg*>& part : Parts)
        part.clear();
    // Going through the ids in name order fills each part already sorted, and the same pass puts
    // every label back to kUndec for the next call.
    for (std::uint32_t id : Order) {
        Parts[Labels[id]].push_back(Theory.Args[id]);
        Labels[id] = kUndec;
    }
    const std::size_t start = line.size();
    bool whole = AppendNames(Parts[kIn], line, most);
    if (line.size() == start)
        line += "<Empty>";
    // The call stands left of && so that it runs even after an earlier part was cut; the result
    // stays false all the same.
    whole = AppendPart(Parts[kOut], '(', ')', line, most) && whole;
    whole = AppendPart(Parts[kUndec], '[', ']', line, most) && whole;
    return whole;
}

std::string TThreeValuedLines::Line(std::span<const std::uint32_t> in) {
    std::string line = "  ";
    AppendText(in, line);
    return line;
}

std::string ThreeValuedText(const TThreeValued& labelling) {
    std::string text;
    AppendThreeValuedText(labelling, text);
    return text;
}

std::string ThreeValuedLine(const TThreeValued& labelling) {
    std::string line = "  ";
    AppendThreeValuedText(labelling, line);
    return line;
}

std::optional<TWrittenLabelling> ReadThreeValuedText(const TTheory& theory, std::string_view text,
                                                     std::string& error) {
    const std::vector<std::string_view> words = Words(Trim(text));
    std::string cutError;
    // A text without words cuts into empty parts and reads as an empty IN part, as "<Empty>" does.
    if (const std::optional<TParts> parts = CutParts(words, cutError)) {
        if (std::optional<TWrittenLabelling> labelling = ResolveParts(theory, *parts, error))
            return labelling;
    } else {
        error = cutError;
    }
    // Names may begin with a bracket themselves: the line may name IN
    // arguments only.
    TWrittenLabelling inOnly;
    std::string ignored;
    // Tried second, so brackets count as part marks whenever that reading works. With arguments
    // "(x" and "a", the line "(x a" has no closing bracket and is read here as two IN names.
    // `error` may still hold the first reading's reason then, so it means something only when none
    // is returned.
    if (!words.empty() && words.front() != "<Empty>" && Resolve(theory, words, inOnly.In, ignored))
        return inOnly;
    return std::nullopt;
}

} // namespace velmora
