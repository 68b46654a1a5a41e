/*
 * Chooses by format alone between the TikZ writer and Graphviz's renderer, once for output to a
 * stream and once for a returned string.
 */
#include "drawing/DrawingFile.h"

#include <ostream>

#include "drawing/TikzPicture.h"

namespace velmora {

void DrawingFile(const TTheory& theory, const TColouring& colouring, TDrawFormat format,
                 std::ostream& out, const TRunControl& control) {
    if (format == TDrawFormat::Tikz)
        out << TikzPicture(theory, colouring, control);
    else
        Render(theory, colouring, format, out, control);
}

std::string DrawingFile(const TTheory& theory, const TColouring& colouring, TDrawFormat format,
                        double pngScale) {
    // TikZ output is text, so `pngScale` plays no part in it.
    if (format == TDrawFormat::Tikz)
        return TikzPicture(theory, colouring);
    return Render(theory, colouring, format, {}, pngScale);
}

} // namespace velmora
