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
#include "support/XmlText.h"

namespace {

using velmora::test::IsXmlText;

void Require(bool holds) {
    if (!holds)
        std::abort();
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
