#pragma once
// The semantics that an exercise asks about, by the words the command line
// and the window take for them ("grounded", "semi-stable", ...).

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "solver/Extension.h"

namespace velmora {

// Every semantics an exercise can ask about, in the order in which usage
// texts and the window list them.
std::span<const TSemantics> ExerciseSemantics();

// The semantics of a word, exactly as listed ("semi-stable"); none if the
// word names none.
std::optional<TSemantics> SemanticsOfWord(std::string_view word);

// The word of a semantics: "grounded", "semi-stable", ...
std::string_view SemanticsWord(TSemantics semantics);

// The words of every semantics, joined as "grounded, complete, ... or naive".
std::string SemanticsWords();

// True for the semantics that give every theory exactly one extension
// (grounded, ideal).
bool HasOneExtension(TSemantics semantics);

// What the semantics calls its members: "extension", or "set" for the
// admissible and the naive sets.
std::string_view MemberNoun(TSemantics semantics);

// "1 preferred extension", "2 preferred extensions", "the grounded
// extension" (for a count of 1 under a semantics with one extension), "3
// admissible sets".
std::string ExtensionsText(const TBigCount& count, TSemantics semantics);

} // namespace velmora
