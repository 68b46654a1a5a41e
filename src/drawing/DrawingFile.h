#pragma once
// The drawing of a theory as a file of any format the program writes:
// Graphviz's renderings (SVG, PNG, PDF, DOT) or the TikZ picture made from
// the same layout.

#include <iosfwd>
#include <string>

#include "base/RunControl.h"
#include "drawing/AttackGraph.h"
#include "drawing/Colouring.h"

namespace velmora {

class TTheory;

// Written to `out`; throws LayoutError (and DrawingBound) as Render and
// TikzPicture do.
void DrawingFile(const TTheory& theory, const TColouring& colouring, TDrawFormat format,
                 std::ostream& out, const TRunControl& control = {});
// The same file as a string; a PNG at `pngScale` (see Render).
std::string DrawingFile(const TTheory& theory, const TColouring& colouring, TDrawFormat format,
                        double pngScale = 1);

} // namespace velmora
