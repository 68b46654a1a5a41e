/*
 * Keeps one table that pairs each semantics with its word, and derives from it the list of
 * semantics, the lookups in both directions and the joined text for usage messages. A new row
 * therefore reaches all of them at once. The noun and the number of extensions are decided apart
 * from the table, and ExtensionsText puts the pieces together.
 */
#include "exercises/ExerciseSemantics.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace velmora {

namespace {

struct TWord {
    TSemantics Semantics;
    std::string_view Word;
};

// The order of the rows is the order shown to users. Both lookups stop at the first match, so each
// semantics and each word should have one row.
constexpr std::array kWords = {
    TWord{TSemantics::Grounded, "grounded"},
    TWord{TSemantics::Complete, "complete"},
    TWord{TSemantics::Preferred, "preferred"},
    TWord{TSemantics::Stable, "stable"},
    TWord{TSemantics::SemiStable, "semi-stable"},
    TWord{TSemantics::Stage, "stage"},
    TWord{TSemantics::Ideal, "ideal"},
    TWord{TSemantics::Admissible, "admissible"},
    TWord{TSemantics::Naive, "naive"},
};

// Computed at compile time from kWords, so the two cannot differ in order. Its static storage
// keeps the span that ExerciseSemantics returns valid for the whole run.
constexpr std::array kOrder = [] {
    std::array<TSemantics, kWords.size()> order{};
    for (std::size_t i = 0; i < kWords.size(); ++i)
        order[i] = kWords[i].Semantics;
    return order;
}();

} // namespace

std::span<const TSemantics> ExerciseSemantics() {
    return kOrder;
}

std::optional<TSemantics> SemanticsOfWord(std::string_view word) {
    const auto found = std::find_if(kWords.begin(), kWords.end(),
                                    [word](const TWord& entry) { return entry.Word == word; });
    if (found == kWords.end())
        return std::nullopt;
    return found->Semantics;
}

// A semantics without a row, such as Eager or CF2, gives an empty view.
std::string_view SemanticsWord(TSemantics semantics) {
    const auto found = std::find_if(kWords.begin(), kWords.end(), [semantics](const TWord& entry) {
        return entry.Semantics == semantics;
    });
    return found == kWords.end() ? std::string_view() : found->Word;
}

std::string SemanticsWords() {
    std::string words;
    for (std::size_t i = 0; i < kWords.size(); ++i) {
        // The separator goes before a word, and " or " only before the last: three words would
        // read "x, y or z".
        if (i > 0)
            words += i + 1 == kWords.size() ? " or " : ", ";
        words += kWords[i].Word;
    }
    return words;
}

bool HasOneExtension(TSemantics semantics) {
    return semantics == TSemantics::Grounded || semantics == TSemantics::Ideal;
}

std::string_view MemberNoun(TSemantics semantics) {
    return semantics == TSemantics::Admissible || semantics == TSemantics::Naive ? "set"
                                                                                 : "extension";
}

std::string ExtensionsText(const TBigCount& count, TSemantics semantics) {
    const std::string word(SemanticsWord(semantics));
    const std::string noun(MemberNoun(semantics));
    // Only a semantics with exactly one extension gets "the"; a single stable one is "1 stable
    // extension". A count of 0 takes the plural.
    if (count == 1 && HasOneExtension(semantics))
        return "the " + word + " " + noun;
    return count.Decimal() + " " + word + " " + noun + (count == 1 ? "" : "s");
}

} // namespace velmora
