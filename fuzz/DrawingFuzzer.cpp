// Any bytes as the Input pane's text of a small theory, drawn as DOT, SVG
// and TikZ: every drawing is made, and the SVG is well-formed XML of the
// characters XML allows, with no script and no event handler, whatever the
// names hold.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "base/Lines.h"
#include "drawing/AttackGraph.h"
#include "drawing/TikzPicture.h"
#include "model/Parser.h"
#include "model/Theory.h"

namespace {

void Require(bool holds) {
    if (!holds)
        std::abort();
}

// Well-formed UTF-8 of the characters XML 1.0 allows.
bool IsXmlText(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        std::uint32_t code = lead;
        std::size_t length = 1;
        if (lead >= 0xF8 || (lead >= 0x80 && lead < 0xC2))
            return false;
        if (lead >= 0xF0) {
            code = lead & 0x07;
            length = 4;
        } else if (lead >= 0xE0) {
            code = lead & 0x0F;
            length = 3;
        } else if (lead >= 0xC0) {
            code = lead & 0x1F;
            length = 2;
        }
        if (at + length > text.size())
            return false;
        for (std::size_t i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(text[at + i]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        const bool allowed =
            code == 0x09 || code == 0x0A || code == 0x0D || (code >= 0x20 && code <= 0xD7FF) ||
            (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
        if (!allowed)
            return false;
        at += length;
    }
    return true;
}

void CheckSvg(const std::string& svg) {
    Require(IsXmlText(svg));
    pugi::xml_document document;
    Require(static_cast<bool>(document.load_buffer(svg.data(), svg.size())));
    for (pugi::xpath_node found : document.select_nodes("//*")) {
        const pugi::xml_node element = found.node();
        Require(std::string_view(element.name()) != "script");
        Require(IsXmlText(element.child_value()));
        for (const pugi::xml_attribute attribute : element.attributes()) {
            Require(!std::string_view(attribute.name()).starts_with("on"));
            Require(IsXmlText(attribute.value()));
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    velmora::TTheory theory("C");
    velmora::ReadInput(velmora::SplitLines(text, velmora::TLineBreaks::LineFeed), theory);
    // Small theories: laid out by dot, each in a few milliseconds.
    if (theory.Args.Count() > velmora::kDotMaxArgs ||
        velmora::AttackCount(theory) > velmora::kDotMaxAttacks)
        return 0;
    velmora::TColouring colouring(theory.Args.Count());
    for (std::size_t i = 0; i < colouring.size(); ++i)
        colouring[i] = static_cast<velmora::TNodeLabel>(i % 4);
    CheckSvg(velmora::Render(theory, colouring, velmora::TDrawFormat::Svg));
    Require(velmora::Render(theory, {}, velmora::TDrawFormat::Dot).starts_with("digraph"));
    Require(!velmora::TikzPicture(theory, colouring).empty());
    return 0;
}
