#pragma once
// A colouring of the attack graph: the label that a labeling gives every
// argument. It is read from a labeling record or from a labeling's display
// text as the panes write it ("a c (b)").

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

class TProofLabeling;
class TTheory;
struct TWrittenLabelling;

enum class TNodeLabel : std::uint8_t {
    Undecided, // neither IN nor OUT
    In,
    Out,
    InAndOut, // a labeling may hold a name on both sides (a self-attacker's option)
    Undec,    // UNDEC in a three-valued labelling: the extension neither holds nor attacks it
};

// One label per argument, at the argument's Id; empty means "not coloured".
using TColouring = std::vector<TNodeLabel>;

// The label of every argument under `labeling`. A labeling's name sets
// ignore letter case, so "A" is IN wherever "a" is.
TColouring ColouringOf(const TTheory& theory, const TProofLabeling& labeling);

// The three-valued colouring of an extension held as the ids of its IN
// arguments: what they attack OUT, every other argument UNDEC.
TColouring ThreeValuedColouringOf(const TTheory& theory, std::span<const std::uint32_t> in);
// The same for a labelling line as read: its IN and OUT parts, the rest
// UNDEC.
TColouring ThreeValuedColouringOf(const TTheory& theory, const TWrittenLabelling& labelling);

// The colouring of a display text such as "a c (b)", "(b)" or "<Empty>";
// names are looked up exactly. On failure `error` says what is wrong.
std::optional<TColouring> ColouringOfText(const TTheory& theory, std::string_view text,
                                          std::string& error);

} // namespace velmora
