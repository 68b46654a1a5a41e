#include "drawing/DrawingFile.h"

#include "drawing/TikzPicture.h"

namespace velmora {

std::string DrawingFile(const TTheory& theory, const TColouring& colouring, TDrawFormat format) {
    if (format == TDrawFormat::Tikz)
        return TikzPicture(theory, colouring);
    return Render(theory, colouring, format);
}

} // namespace velmora
