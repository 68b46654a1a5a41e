#pragma once
// How each label looks, in the drawings Graphviz renders and in the window
// alike. Every label has a colour and a second cue that needs none: IN is
// filled dark, OUT is an outline with a dashed border, an argument labelled
// neither is a thin plain outline, and UNDEC (an extension's third label)
// is filled light with a thick plain border. So the labels read in greyscale and for
// readers who do not tell the colours apart; the colours are from the
// Okabe-Ito palette, chosen for colour-blind readers.

#include <string_view>

#include "drawing/Colouring.h"

namespace velmora {

struct TLabelStyle {
    std::string_view Legend; // the legend's word for the label
    std::string_view Fill;   // "#rrggbb"
    std::string_view Border;
    std::string_view Text;
    bool Dashed;
    double BorderWidth; // in points
};

inline constexpr TLabelStyle kUndecidedStyle{"neither", "#ffffff", "#555555",
                                             "#000000", false,     1.0};
inline constexpr TLabelStyle kInStyle{"IN", "#0072b2", "#003a5c", "#ffffff", false, 2.0};
inline constexpr TLabelStyle kOutStyle{"OUT", "#fbe3d4", "#d55e00", "#000000", true, 2.5};
inline constexpr TLabelStyle kUndecStyle{"UNDEC", "#f0e442", "#555555", "#000000", false, 2.0};
inline constexpr TLabelStyle kInAndOutStyle{"IN and OUT", "#cc79a7", "#d55e00",
                                            "#000000",    true,      2.5};

constexpr const TLabelStyle& StyleOf(TNodeLabel label) {
    switch (label) {
    case TNodeLabel::In:
        return kInStyle;
    case TNodeLabel::Out:
        return kOutStyle;
    case TNodeLabel::InAndOut:
        return kInAndOutStyle;
    case TNodeLabel::Undec:
        return kUndecStyle;
    case TNodeLabel::Undecided:
        break;
    }
    return kUndecidedStyle;
}

} // namespace velmora
