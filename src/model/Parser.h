#pragma once
// The input notation: statements of words separated by blanks. The first word
// names an argument, every further word an argument that attacks it ("a b c":
// b and c attack a). Statements stand one to a line or are separated by
// commas. Every text is accepted.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmora {

class TRunControl;
class TTheory;

// The first word of `text` as a name (with its closing blank) and the rest,
// untrimmed. An empty or blank text gives the name " " and an empty rest.
std::pair<std::string, std::string_view> SplitFirstWord(std::string_view text);

// Records one statement in the theory.
void ParseStatement(TTheory& theory, std::string_view statement);

// Reads every line of the Input pane into the theory, without emptying it
// first. Lines are handed over whole, however long.
void ReadInput(const std::vector<std::string>& lines, TTheory& theory);

// The same, polling the stop request every few thousand words; false
// when it stopped before the end (the theory then holds what was read).
bool ReadInput(const std::vector<std::string>& lines, TTheory& theory, const TRunControl& control);

} // namespace velmora
