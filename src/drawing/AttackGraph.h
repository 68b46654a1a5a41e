#pragma once
// The attack graph of a theory, laid out and rendered by Graphviz: one node
// per argument, labelled by its name; one arrow per attack, from attacker to
// target; a self-attack is a loop, and the two arrows of a mutual attack are
// drawn apart. Nodes are keyed by argument Id, never by name, so names of
// any alphabet, and names that differ only in letter case, are nodes of
// their own.
//
// Thread safety: Graphviz keeps global state (its layout engines, its error
// reporting), so every function here that calls it takes one process-wide
// lock. Layouts and renderings run one at a time, from whichever thread.

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/RunControl.h"
#include "drawing/Colouring.h"

namespace velmora {

class TTheory;

enum class TLayoutEngine {
    Dot,  // layered: small theories, where the direction of attacks reads best
    Sfdp, // force-directed: large theories, which dot would take long over
};

// Theories of up to this many arguments and attacks are laid out by dot,
// larger ones by sfdp: dot's ranking grows steeply with the attacks (a
// random theory of 60 arguments and 300 attacks takes it 2 s, one of 100
// arguments and 500 attacks over 20 s).
inline constexpr std::size_t kDotMaxArgs = 50;
inline constexpr std::size_t kDotMaxAttacks = 150;

// Beyond these a theory is not laid out (a layout would take too long to
// wait for); its drawing can still be written as DOT, without positions.
inline constexpr std::size_t kMaxLayoutArgs = 5000;
inline constexpr std::size_t kMaxLayoutAttacks = 25000;

TLayoutEngine EngineFor(std::size_t argCount, std::size_t attackCount);
TLayoutEngine EngineFor(const TTheory& theory);
std::size_t AttackCount(const TTheory& theory);
bool WithinLayoutLimit(const TTheory& theory);

// A theory beyond the limit, or a layout that Graphviz could not make.
class LayoutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A drawing that would take Graphviz past the memory bound. Graphviz cannot
// be stopped once it has begun, so a drawing asks its control first
// (TRunControl::MayTake), with what the layout and a raster would take.
class DrawingBound : public LayoutError {
public:
    using LayoutError::LayoutError;
};

// The most pixels a PNG has: a larger drawing is drawn at a lower
// resolution, so that its raster of 4 bytes a pixel stays within 160 MB.
inline constexpr double kMaxRasterPixels = 40e6;

// Positions in points, with the origin at the top left and y growing
// downwards.
struct TPoint {
    double X = 0;
    double Y = 0;
};

struct TDrawnNode {
    std::uint32_t Arg = 0; // the argument's Id
    TPoint Centre;
    double Width = 0;
    double Height = 0;
    std::string Text; // the shown name, UTF-8 (see NodeText.h)
};

struct TDrawnEdge {
    std::uint32_t Attacker = 0;
    std::uint32_t Target = 0;
    // Cubic Bezier pieces: 3n + 1 points, from the attacker to the base of
    // the arrow head.
    std::vector<TPoint> Curve;
    std::optional<TPoint> Head; // the arrow head's tip
};

struct TDrawing {
    TLayoutEngine Engine = TLayoutEngine::Dot;
    double Width = 0;
    double Height = 0;
    std::vector<TDrawnNode> Nodes; // in theory order
    std::vector<TDrawnEdge> Edges; // by target in theory order, then by attacker
};

// Lays the theory out; throws LayoutError beyond the limit or when Graphviz
// fails, and DrawingBound when `control` has no room for the layout.
TDrawing LayOut(const TTheory& theory, const TRunControl& control = {});

enum class TDrawFormat { Svg, Png, Pdf, Dot, Tikz };

std::optional<TDrawFormat> DrawFormatOfName(std::string_view name);
std::string_view DrawFormatName(TDrawFormat format);

// The drawing as a file of `format` (any but Tikz, which TikzPicture.h
// writes from the layout; DrawingFile.h picks), rendered by Graphviz, its nodes
// styled by `colouring` (none when empty) with a legend below, written to
// `out` as Graphviz renders it. DOT carries the styles as attributes, and
// positions when the theory is within the layout limit; the other formats
// throw LayoutError beyond it. Throws DrawingBound as LayOut does, and
// when `control` has no room for a PNG's raster. A PNG has `pngScale` times
// the pixels of a screen at 96 dots per inch, as far as its raster bounds
// allow.
void Render(const TTheory& theory, const TColouring& colouring, TDrawFormat format,
            std::ostream& out, const TRunControl& control = {}, double pngScale = 1);
// The same file as a string.
std::string Render(const TTheory& theory, const TColouring& colouring, TDrawFormat format,
                   const TRunControl& control = {}, double pngScale = 1);

} // namespace velmora
