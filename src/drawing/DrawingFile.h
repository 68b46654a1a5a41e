#pragma once
// The drawing of a theory as a file of any format the program writes:
// Graphviz's renderings (SVG, PNG, PDF, DOT) or the TikZ picture made from
// the same layout.

#include <string>

#include "drawing/AttackGraph.h"
#include "drawing/Colouring.h"

namespace velmora {

class TTheory;

// Throws LayoutError as Render and TikzPicture do.
std::string DrawingFile(const TTheory& theory, const TColouring& colouring, TDrawFormat format);

} // namespace velmora
