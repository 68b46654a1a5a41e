#pragma once
// The attack graph as a TikZ picture, for papers: a `tikzpicture` that a
// LaTeX document with \usepackage{tikz} compiles as it is, placed by the
// same Graphviz layout as the other drawings. One node per argument,
// labelled by its name as the other drawings show it (control characters
// as visible escapes, LaTeX's special characters escaped), one arrow per
// attack, a loop for a self-attack, the two arrows of a mutual attack
// apart. Every look is a style defined at the top of the picture, so that
// an author restyles the whole picture in one place: "argument" for every
// node, "argument IN", "argument OUT", "argument UNDEC" and "argument
// neither" for a colouring's labels (IN filled, OUT dashed, UNDEC filled
// light, neither plain), and "attack" for the arrows.

#include <string>
#include <string_view>

#include "base/RunControl.h"
#include "drawing/Colouring.h"

namespace velmora {

class TTheory;

// The picture, with a legend below when `colouring` is not empty. Throws
// LayoutError beyond the layout limit or when Graphviz fails.
std::string TikzPicture(const TTheory& theory, const TColouring& colouring,
                        const TRunControl& control = {});

// `text` (UTF-8, without control characters) as LaTeX typesets it letter
// for letter: its special characters as commands, and no ligature, such
// as "--" for a dash, made of its characters.
std::string LatexText(std::string_view text);

} // namespace velmora
