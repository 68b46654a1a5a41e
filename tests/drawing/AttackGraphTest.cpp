/*
 * Draws attack graphs and reads the results back to compare them with the theory they came from.
 * Random theories go through LayOut and Render, and the nodes, fills and attacks found in the
 * layout, in the DOT text (parsed by cgraph) or in the SVG (parsed by pugixml) must match the
 * theory's own. A parsed node is tied to its argument by its key, the letter a followed by the Id.
 * Fixed theories cover names that are hard to escape, mutual arrows, and limits on size, time and
 * memory. The parsing helpers hold expectations themselves, so a malformed file fails the test
 * that called them.
 */
#include "drawing/AttackGraph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include <unistd.h>

#include <graphviz/cgraph.h>
#include <graphviz/gvc.h>
#include <pugixml.hpp>

#include "DrawingTheories.h"
#include "drawing/LabelStyle.h"
#include "drawing/NodeText.h"
#include "support/PeakMemory.h"
#include "support/XmlText.h"

namespace velmora {
namespace {

using TAttack = std::pair<std::uint32_t, std::uint32_t>;
using test::IsXmlText;

// Pairs run attacker first, target second. A multiset keeps repeats, so an arrow drawn twice for
// one attack makes the comparison fail, where a set would hide it.
std::multiset<TAttack> AttacksOf(const TTheory& theory) {
    std::multiset<TAttack> attacks;
    for (const TArg* target : theory.Args)
        for (const TArg* attacker : target->Attackers)
            attacks.emplace(attacker->Id, target->Id);
    return attacks;
}

// Turns a node key such as "a12" into 12. The expectation does not stop the function: a key
// without digits after its first character makes std::stoul throw, which gtest reports as a
// failure of the running test.
std::uint32_t IdOfKey(std::string_view key) {
    EXPECT_TRUE(key.starts_with("a")) << key;
    return static_cast<std::uint32_t>(std::stoul(std::string(key.substr(1))));
}

// Every third argument IN, every third OUT, the rest neither; one both.
TColouring SomeColouring(const TTheory& theory) {
    TColouring colouring(theory.Args.Count());
    // With four arguments the values are 0, 1, 2 and 0, and the last is then replaced by InAndOut.
    // A theory of one argument therefore has InAndOut as its sole label.
    for (std::size_t i = 0; i < colouring.size(); ++i)
        colouring[i] = static_cast<TNodeLabel>(i % 3);
    // back() on an empty vector is undefined, so an empty theory has to be kept out.
    if (!colouring.empty())
        colouring.back() = TNodeLabel::InAndOut;
    return colouring;
}

// Lets a unique_ptr own a cgraph graph. unique_ptr does not call its deleter for null, so a failed
// parse needs no special case here.
struct GraphClose {
    void operator()(Agraph_t* graph) const { agclose(graph); }
};

// What Graphviz's own parser reads back from a DOT file.
struct DotContents {
    std::map<std::uint32_t, std::string> Fill; // by argument Id
    std::multiset<TAttack> Attacks;
    // Starts true and is and-ed over the nodes: one node without a position makes it false, and a
    // graph without nodes leaves it true.
    bool Positions = true;
};

// Returns a value, and gtest's ASSERT macros work only in functions returning void; hence the
// EXPECT on the graph followed by an explicit return of empty contents.
DotContents ReadDot(const std::string& dot) {
    std::unique_ptr<Agraph_t, GraphClose> graph(agmemread(dot.c_str()));
    EXPECT_NE(graph, nullptr);
    DotContents contents;
    if (!graph)
        return contents;
    for (Agnode_t* node = agfstnode(graph.get()); node != nullptr;
         node = agnxtnode(graph.get(), node)) {
        const std::uint32_t id = IdOfKey(agnameof(node));
        EXPECT_FALSE(contents.Fill.contains(id)) << "node twice: " << id;
        contents.Fill[id] = agget(node, const_cast<char*>("fillcolor"));
        // agget gives null when the graph declares no such attribute, and the declared default,
        // often empty text, when the node sets none. Both count as having no position.
        const char* pos = agget(node, const_cast<char*>("pos"));
        contents.Positions = contents.Positions && pos != nullptr && *pos != '\0';
        // Following just the out-edges of a node meets an edge once, at its tail, which is the
        // attacker. Walking in-edges as well would enter attacks twice.
        for (Agedge_t* edge = agfstout(graph.get(), node); edge != nullptr;
             edge = agnxtout(graph.get(), edge))
            contents.Attacks.emplace(id, IdOfKey(agnameof(aghead(edge))));
    }
    return contents;
}

// The fill colour of a node group of Graphviz's SVG: that of its shape.
std::string FillOf(const pugi::xml_node& group) {
    // The order of the names decides, not the order in the document: a path anywhere in the group
    // is taken before a polygon or an ellipse. A group with none of the three yields an empty
    // string.
    for (const char* shape : {"path", "polygon", "ellipse"})
        if (pugi::xml_node found = group.find_node(
                [&](const pugi::xml_node& n) { return std::string_view(n.name()) == shape; }))
            return found.attribute("fill").value();
    return {};
}

// The parameter is the seed, the number of arguments and the number of attacks, handed to
// RandomTheory in that order.
class RandomTheories : public ::testing::TestWithParam<std::tuple<unsigned, int, int>> {
protected:
    void SetUp() override {
        auto [seed, args, attacks] = GetParam();
        Theory = test::RandomTheory(seed, args, attacks);
        // The colouring has one entry per argument, so it can be made only once the theory exists.
        Colouring = SomeColouring(*Theory);
    }
    std::unique_ptr<TTheory> Theory;
    TColouring Colouring;
};

TEST_P(RandomTheories, layout_has_one_node_per_argument_and_one_edge_per_attack) {
    TDrawing drawing = LayOut(*Theory);
    // Fatal, because the loop below uses node indices on Theory->Args and would run past its end
    // if there were more nodes than arguments.
    ASSERT_EQ(drawing.Nodes.size(), Theory->Args.Count());
    for (std::size_t i = 0; i < drawing.Nodes.size(); ++i) {
        const TDrawnNode& node = drawing.Nodes[i];
        // Nodes stand in the order of the arguments. Other tests here rely on it when they index
        // Nodes by an attacker's Id.
        EXPECT_EQ(node.Arg, i);
        EXPECT_EQ(node.Text, ShownName(Theory->Args[i]->Name));
        EXPECT_GT(node.Width, 0);
        EXPECT_GE(node.Centre.X, 0);
        EXPECT_LE(node.Centre.X, drawing.Width);
        EXPECT_GE(node.Centre.Y, 0);
        EXPECT_LE(node.Centre.Y, drawing.Height);
    }
    std::multiset<TAttack> drawn;
    for (const TDrawnEdge& edge : drawing.Edges) {
        drawn.emplace(edge.Attacker, edge.Target);
        // A curve is a chain of cubic Bézier pieces: a starting point and three more points per
        // piece, so 4, 7, 10 and so on. The remainder modulo 3 is 1 for these, and the lower bound
        // rules out a lone point.
        ASSERT_GE(edge.Curve.size(), 4U);
        EXPECT_EQ(edge.Curve.size() % 3, 1U);
        EXPECT_TRUE(edge.Head.has_value());
    }
    EXPECT_EQ(drawn, AttacksOf(*Theory));
}

TEST_P(RandomTheories, dot_file_reads_back_with_every_node_edge_and_colour) {
    DotContents dot = ReadDot(Render(*Theory, Colouring, TDrawFormat::Dot));
    ASSERT_EQ(dot.Fill.size(), Theory->Args.Count());
    for (auto [id, fill] : dot.Fill)
        EXPECT_EQ(fill, StyleOf(Colouring[id]).Fill) << "argument " << id;
    EXPECT_EQ(dot.Attacks, AttacksOf(*Theory));
    EXPECT_TRUE(dot.Positions);
}

TEST_P(RandomTheories, svg_file_reads_back_with_every_node_edge_and_colour) {
    const std::string svg = Render(*Theory, Colouring, TDrawFormat::Svg);
    pugi::xml_document document;
    // On failure the message quotes the first 200 characters, enough to see what was written
    // without printing the whole drawing.
    ASSERT_TRUE(document.load_buffer(svg.data(), svg.size())) << svg.substr(0, 200);
    std::set<std::uint32_t> nodes;
    std::multiset<TAttack> attacks;
    // local-name() matches the element whatever namespace prefix it carries. Groups whose class is
    // neither node nor edge are passed over.
    for (pugi::xpath_node found : document.select_nodes("//*[local-name()='g']")) {
        const pugi::xml_node group = found.node();
        const std::string_view kind = group.attribute("class").value();
        const std::string_view id = group.attribute("id").value();
        if (kind == "node") {
            const std::uint32_t arg = IdOfKey(id);
            EXPECT_TRUE(nodes.insert(arg).second) << "node twice: " << id;
            EXPECT_EQ(FillOf(group), StyleOf(Colouring.at(arg)).Fill) << id;
        } else if (kind == "edge") {
            ASSERT_TRUE(id.starts_with("e")) << id;
            // An edge id holds both Ids. For "e3-12" the dash is at index 2, so substr(1, 1) gives
            // "3" as the attacker and substr(3) gives "12" as the target.
            const std::size_t dash = id.find('-');
            attacks.emplace(std::stoul(std::string(id.substr(1, dash - 1))),
                            std::stoul(std::string(id.substr(dash + 1))));
        }
    }
    EXPECT_EQ(nodes.size(), Theory->Args.Count());
    EXPECT_EQ(attacks, AttacksOf(*Theory));
}

// Each tuple is run through the three TEST_P bodies above, giving 18 tests. The first is the
// smallest drawing with a node: one argument and no attack.
INSTANTIATE_TEST_SUITE_P(Sizes, RandomTheories,
                         ::testing::Values(std::make_tuple(1U, 1, 0), std::make_tuple(2U, 6, 9),
                                           std::make_tuple(3U, 30, 60),
                                           std::make_tuple(4U, 40, 200),
                                           std::make_tuple(6U, 50, 150),
                                           // beyond kDotMaxArgs: laid out by sfdp
                                           std::make_tuple(5U, 400, 1200)));

TEST(AttackGraph, empty_theory_draws_an_empty_graph) {
    // No arguments at all must still give a layout and a DOT text that parses, rather than an
    // exception. The empty colouring passed to Render stands for a drawing without labels.
    auto theory = test::TheoryOf({});
    TDrawing drawing = LayOut(*theory);
    EXPECT_TRUE(drawing.Nodes.empty());
    EXPECT_TRUE(drawing.Edges.empty());
    EXPECT_TRUE(ReadDot(Render(*theory, {}, TDrawFormat::Dot)).Fill.empty());
}

TEST(AttackGraph, self_attack_is_a_loop_and_mutual_attacks_are_two_distinct_arrows) {
    // In a line the first name is the target and the names after it are its attackers; a comma
    // starts the next argument. So "a b c, b a, c c" has a mutual pair a and b, a one-way attack
    // of c on a, and a loop on c.
    for (const char* text : {"a a", "a b, b a", "a b c, b a, c c"}) {
        auto theory = test::TheoryOf({text});
        TDrawing drawing = LayOut(*theory);
        std::map<TAttack, const TDrawnEdge*> edges;
        // The map holds pointers into drawing.Edges, so the drawing must stay unchanged while the
        // map is in use.
        for (const TDrawnEdge& edge : drawing.Edges)
            edges[{edge.Attacker, edge.Target}] = &edge;
        for (auto [key, edge] : edges) {
            auto [attacker, target] = key;
            const TDrawnNode& from = drawing.Nodes[attacker];
            if (attacker == target) {
                // A loop leaves its node and comes back to it.
                const TPoint mid = edge->Curve[edge->Curve.size() / 2];
                // The middle element of the curve must lie further from the centre than half the
                // node's height, measured as the sum of the two coordinate distances. A loop
                // collapsed onto the centre would give 0.
                EXPECT_GT(std::abs(mid.X - from.Centre.X) + std::abs(mid.Y - from.Centre.Y),
                          from.Height / 2)
                    << text;
                continue;
            }
            auto back = edges.find({target, attacker});
            if (back == edges.end())
                continue;
            // The two arrows of a mutual attack take different ways.
            const TPoint m1 = edge->Curve[edge->Curve.size() / 2];
            // With seven points the middle index is 3 from either end, so two such arrows lying on
            // one another would give a distance of 0.
            const TPoint m2 = back->second->Curve[back->second->Curve.size() / 2];
            EXPECT_GT(std::abs(m1.X - m2.X) + std::abs(m1.Y - m2.Y), 4.0) << text;
        }
    }
}

TEST(AttackGraph, mutual_arrows_stay_apart_in_the_force_directed_layout) {
    std::vector<std::string> lines;
    // Each step adds two arguments and the bound is inclusive, which just exceeds the limit: were
    // it 100, i would take 51 values and make 102 arguments. That is what selects sfdp below.
    for (std::size_t i = 0; i <= kDotMaxArgs; i += 2)
        lines.push_back("p" + std::to_string(i) + " q" + std::to_string(i) + ", q" +
                        std::to_string(i) + " p" + std::to_string(i));
    auto theory = test::TheoryOf(lines);
    TDrawing drawing = LayOut(*theory);
    ASSERT_EQ(drawing.Engine, TLayoutEngine::Sfdp);
    std::map<TAttack, const TDrawnEdge*> edges;
    for (const TDrawnEdge& edge : drawing.Edges)
        edges[{edge.Attacker, edge.Target}] = &edge;
    for (auto [key, edge] : edges) {
        // at() throws when the opposite arrow is missing, so this also demands that both
        // directions of a pair were drawn.
        const TDrawnEdge* back = edges.at({key.second, key.first});
        const TPoint m1 = edge->Curve[edge->Curve.size() / 2];
        const TPoint m2 = back->Curve[back->Curve.size() / 2];
        EXPECT_GT(std::abs(m1.X - m2.X) + std::abs(m1.Y - m2.Y), 2.0);
    }
}

TEST(AttackGraph, names_of_any_alphabet_and_case_are_nodes_of_their_own) {
    const std::string longName(60, 'w');
    // Names are separated by spaces, so these four lines hold eight names, among them a and A, a
    // name of 60 letters and one with a lone Latin-1 byte.
    auto theory = test::TheoryOf(
        {"a A", "\xce\xb1 \xe8\xab\x96", "back\\slash " + longName, "caf\xe9 <b&c>"});
    const std::string svg = Render(*theory, {}, TDrawFormat::Svg);
    pugi::xml_document document;
    ASSERT_TRUE(document.load_buffer(svg.data(), svg.size()));
    std::map<std::string, std::string> titles; // node key -> tooltip
    std::set<std::string> texts;
    for (pugi::xpath_node found : document.select_nodes("//*[local-name()='g'][@class='node']")) {
        // The tooltip sits in a link element inside the node's group. Without that link the
        // tooltip is recorded as empty and the comparison with FullName below shows it.
        pugi::xml_node link = found.node().find_node(
            [](const pugi::xml_node& n) { return std::string_view(n.name()) == "a"; });
        std::string tooltip = link ? link.attribute("xlink:title").value() : "";
        titles[found.node().attribute("id").value()] = tooltip;
        for (pugi::xpath_node text : found.node().select_nodes(".//*[local-name()='text']"))
            texts.insert(text.node().child_value());
    }
    ASSERT_EQ(titles.size(), theory->Args.Count());
    for (const TArg* arg : theory->Args)
        EXPECT_EQ(titles["a" + std::to_string(arg->Id)], FullName(arg->Name));
    EXPECT_TRUE(texts.contains("a"));
    EXPECT_TRUE(texts.contains("A"));
    EXPECT_TRUE(texts.contains("\xce\xb1"));
    EXPECT_TRUE(texts.contains("back\\slash"));
    // The single byte E9 of the input comes out as the two bytes C3 A9, its UTF-8 form.
    EXPECT_TRUE(texts.contains("caf\xc3\xa9"));
    // pugixml turns entities back into characters, so the text is compared as typed and not in its
    // escaped form.
    EXPECT_TRUE(texts.contains("<b&c>"));
    EXPECT_TRUE(texts.contains(ShownName(longName + " ")));
}

// Names that Graphviz would read as escapes or entities, names with control
// characters and noncharacters, which XML cannot hold, and names that try to
// break out of the SVG: each with the text its node shows, as typed, a
// control character as its escape.
struct THostileName {
    std::string Name;
    std::string Shown;
};

// Tests find a name by its index, which is also its argument's Id, so HostileTheory must keep this
// order. An entry must hold no space or comma, as these separate names in a line, and its shown
// form must fit within kMaxShownChars, as the tests expect it uncut.
const std::vector<THostileName>& HostileNames() {
    // Some literals are split because a hex escape takes in all hex digits that follow: "\x01b"
    // would be read as one character, while the split gives the control character and then b.
    static const std::vector<THostileName> names{
        {"a\x01"
         "b",
         "a\\x01b"},
        {"c\x0B"
         "d",
         "c\\x0bd"},
        {"e\x1B[31mf", "e\\x1b[31mf"},
        {"g\tg", "g\\tg"},
        {"h\xEF\xBF\xBE\xEF\xBF\xBF", "h\\ufffe\\uffff"},
        {"&#x1F600;", "&#x1F600;"},
        {"&#1;", "&#1;"},
        {"&#xD800;", "&#xD800;"},
        {"&amp;", "&amp;"},
        {"&lt;b&gt;", "&lt;b&gt;"},
        {"\\N", "\\N"},
        {"\\G", "\\G"},
        {"\\E", "\\E"},
        {"\\L\\T\\H\\n\\l", "\\L\\T\\H\\n\\l"},
        {"\\\\", "\\\\"},
        {"<script>x()</script>", "<script>x()</script>"},
        {"\"/><svg/onload='x'>", "\"/><svg/onload='x'>"},
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
        {"caf\xE9", "caf\xC3\xA9"}, // not UTF-8: Latin-1
    };
    return names;
}

// The shown text and the tooltip of every node of an SVG drawing, by node
// id; fails the test unless the file is well-formed XML of allowed
// characters throughout, with no script or event handler in it.
struct TSvgNode {
    std::string Text, Tooltip;
};

std::map<std::string, TSvgNode> SvgNodes(const std::string& svg) {
    EXPECT_TRUE(IsXmlText(svg));
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(svg.data(), svg.size());
    EXPECT_TRUE(parsed) << parsed.description() << " at " << parsed.offset;
    std::map<std::string, TSvgNode> nodes;
    // The first pass covers the whole document, legend and background included; the second gathers
    // the nodes.
    for (pugi::xpath_node found : document.select_nodes("//*")) {
        const pugi::xml_node element = found.node();
        EXPECT_NE(std::string_view(element.name()), "script");
        // Checked again after parsing, since the parser expands character references: a reference
        // to a control character is plain ASCII in the raw file and becomes the character itself
        // only here.
        EXPECT_TRUE(IsXmlText(element.child_value()));
        for (const pugi::xml_attribute attribute : element.attributes()) {
            EXPECT_FALSE(std::string_view(attribute.name()).starts_with("on")) << attribute.name();
            EXPECT_TRUE(IsXmlText(attribute.value())) << attribute.name();
        }
    }
    for (pugi::xpath_node found : document.select_nodes("//*[local-name()='g'][@class='node']")) {
        TSvgNode& node = nodes[found.node().attribute("id").value()];
        if (pugi::xml_node link = found.node().find_node(
                [](const pugi::xml_node& n) { return std::string_view(n.name()) == "a"; }))
            node.Tooltip = link.attribute("xlink:title").value();
        // A node may hold several text elements; their contents are joined without a separator.
        for (pugi::xpath_node text : found.node().select_nodes(".//*[local-name()='text']"))
            node.Text += text.node().child_value();
    }
    return nodes;
}

// What the test process writes to its standard error while `draw` runs:
// Graphviz's libraries (Pango among them) warn there directly.
template <typename TDraw> std::string StandardErrorOf(TDraw draw) {
    // Empties the buffer while descriptor 2 is still the real one, so that earlier output does not
    // end up in the capture.
    std::fflush(stderr);
    FILE* capture = std::tmpfile();
    // Keeps a second descriptor for the real standard error, as dup2 closes what descriptor 2
    // referred to.
    const int saved = ::dup(2);
    ::dup2(::fileno(capture), 2);
    draw();
    // Has to come before descriptor 2 is restored, or text still buffered from draw() would go to
    // the real standard error and be missed.
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    std::string written;
    // Descriptor 2 and the capture share one file offset, which stands at the end after the
    // writes. Without rewinding, the loop would read nothing.
    std::rewind(capture);
    for (int c = std::fgetc(capture); c != EOF; c = std::fgetc(capture))
        written += static_cast<char>(c);
    std::fclose(capture);
    return written;
}

std::unique_ptr<TTheory> HostileTheory() {
    // One attack, between the first two; each argument's Id is its place.
    std::vector<std::string> lines{HostileNames()[0].Name + " " + HostileNames()[1].Name};
    // Starts at 2 because the first two names share the first line.
    for (std::size_t i = 2; i < HostileNames().size(); ++i)
        lines.push_back(HostileNames()[i].Name);
    return test::TheoryOf(lines);
}

TEST(AttackGraph, every_name_is_drawn_as_typed_in_well_formed_svg) {
    auto theory = HostileTheory();
    std::string svg;
    // StandardErrorOf hands back only the captured text, so the drawing leaves the lambda through
    // the captured svg.
    const std::string warnings =
        StandardErrorOf([&] { svg = Render(*theory, SomeColouring(*theory), TDrawFormat::Svg); });
    EXPECT_EQ(warnings, "");
    const auto nodes = SvgNodes(svg);
    ASSERT_EQ(nodes.size(), theory->Args.Count());
    for (std::size_t i = 0; i < HostileNames().size(); ++i) {
        const TSvgNode& node = nodes.at("a" + std::to_string(i));
        EXPECT_EQ(node.Text, HostileNames()[i].Shown) << i;
        EXPECT_EQ(node.Tooltip, HostileNames()[i].Shown) << i;
    }
}

TEST(AttackGraph, a_long_name_is_cut_on_its_node_and_whole_in_its_tooltip) {
    const std::string name = "\\N&amp;\x01" + std::string(40, 'w');
    auto theory = test::TheoryOf({name});
    const auto nodes = SvgNodes(Render(*theory, {}, TDrawFormat::Svg));
    // The control character is spelled out before the name is cut, so its escape counts as four
    // characters. The shown form is 7 + 4 + 40 = 51 characters, of which the node keeps the first
    // kMaxShownChars - 1 and an ellipsis.
    const std::string shown = "\\N&amp;\\x01" + std::string(40, 'w');
    EXPECT_EQ(nodes.at("a0").Text, shown.substr(0, kMaxShownChars - 1) + "\u2026");
    EXPECT_EQ(nodes.at("a0").Tooltip, shown);
    // The layout the window draws measures the cut name only.
    EXPECT_EQ(LayOut(*theory).Nodes.at(0).Text, shown.substr(0, kMaxShownChars - 1) + "\u2026");
}

// A DOT file is drawn by Graphviz as it stands: rendered again, it shows
// every name as typed.
TEST(AttackGraph, a_dot_file_draws_every_name_as_typed) {
    auto theory = HostileTheory();
    const std::string dot = Render(*theory, {}, TDrawFormat::Dot);
    EXPECT_TRUE(IsXmlText(dot));
    std::string svg;
    {
        std::unique_ptr<Agraph_t, GraphClose> graph(agmemread(dot.c_str()));
        ASSERT_NE(graph, nullptr);
        GVC_t* context = gvContext();
        // The nop engine keeps the positions written in the file instead of computing new ones, so
        // this depends on the DOT text carrying a position for its nodes.
        ASSERT_EQ(gvLayout(context, graph.get(), "nop"), 0);
        char* data = nullptr;
        unsigned int length = 0;
        ASSERT_EQ(gvRenderData(context, graph.get(), "svg", &data, &length), 0);
        svg.assign(data, length);
        // The rendered buffer belongs to Graphviz, so it is copied into svg first and then
        // released by Graphviz's own function.
        gvFreeRenderData(data);
        // The layout is freed while its graph and context still exist, then the graph is closed,
        // and the context goes last.
        gvFreeLayout(context, graph.get());
        graph.reset();
        gvFreeContext(context);
    }
    const auto nodes = SvgNodes(svg);
    for (std::size_t i = 0; i < HostileNames().size(); ++i) {
        EXPECT_EQ(nodes.at("a" + std::to_string(i)).Text, HostileNames()[i].Shown) << i;
        EXPECT_EQ(nodes.at("a" + std::to_string(i)).Tooltip, HostileNames()[i].Shown) << i;
    }
}

TEST(AttackGraph, png_and_pdf_of_any_name_draw_without_a_warning) {
    auto theory = HostileTheory();
    for (TDrawFormat format : {TDrawFormat::Png, TDrawFormat::Pdf}) {
        std::string file;
        EXPECT_EQ(StandardErrorOf([&] { file = Render(*theory, {}, format); }), "")
            << DrawFormatName(format);
        EXPECT_GT(file.size(), 100U);
    }
}

TEST(AttackGraph, renders_png_and_pdf_and_a_legend_when_coloured) {
    auto theory = test::TheoryOf({"a b", "b c"});
    // One label per argument in the order a, b, c. As c is unattacked it is IN, which puts b OUT
    // and a back IN.
    const TColouring colouring{TNodeLabel::In, TNodeLabel::Out, TNodeLabel::In};
    EXPECT_TRUE(Render(*theory, colouring, TDrawFormat::Png).starts_with("\x89PNG\r\n"));
    EXPECT_TRUE(Render(*theory, colouring, TDrawFormat::Pdf).starts_with("%PDF-"));
    const std::string coloured = Render(*theory, colouring, TDrawFormat::Svg);
    const std::string plain = Render(*theory, {}, TDrawFormat::Svg);
    // All three legend entries are looked for, although no argument here is undecided: the legend
    // does not depend on which labels occur. The angle brackets pin the match to the full text of
    // an element.
    for (const TLabelStyle* style : {&kInStyle, &kOutStyle, &kUndecidedStyle})
        EXPECT_NE(coloured.find(">" + std::string(style->Legend) + "<"), std::string::npos)
            << style->Legend;
    EXPECT_EQ(plain.find(">OUT<"), std::string::npos);
    // The second cue: OUT borders are dashed.
    EXPECT_NE(coloured.find("stroke-dasharray"), std::string::npos);
}

TEST(AttackGraph, beyond_the_limit_only_dot_is_written_without_positions) {
    std::vector<std::string> lines;
    // The inclusive bound gives one argument more than the limit. Attackers come from n0 to n49:
    // for i = 10, (70 + 1) % 50 = 21, so n10 is attacked by n21.
    for (std::size_t i = 0; i <= kMaxLayoutArgs; ++i)
        lines.push_back("n" + std::to_string(i) + " n" + std::to_string((i * 7 + 1) % 50));
    auto theory = test::TheoryOf(lines);
    ASSERT_FALSE(WithinLayoutLimit(*theory));
    EXPECT_THROW(LayOut(*theory), LayoutError);
    EXPECT_THROW(Render(*theory, {}, TDrawFormat::Svg), LayoutError);
    // The same theory that LayOut refuses is still written as DOT, with its colours and attacks
    // intact but no positions.
    DotContents dot = ReadDot(Render(*theory, SomeColouring(*theory), TDrawFormat::Dot));
    EXPECT_EQ(dot.Fill.size(), theory->Args.Count());
    EXPECT_EQ(dot.Attacks, AttacksOf(*theory));
    EXPECT_FALSE(dot.Positions);
}

// How long 2,000 separate parts may take to lay out. On an idle machine it
// takes about 0.3 s, and 2 s in a sanitizer build, whose own code runs
// several times slower; the bounds leave room for a machine busy with other
// tests and stay well below the 16 s of packing each part around the others.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr std::chrono::seconds kManyPartsLayOut(10);
#else
constexpr std::chrono::seconds kManyPartsLayOut(4);
#endif

TEST(AttackGraph, many_separate_parts_are_laid_out_quickly_and_apart) {
    // 2,000 pairs, each an argument attacked by one of its own: 2,000 parts
    // of the graph, which packing each around the others took 16 s over.
    std::vector<std::string> lines;
    for (int i = 0; i < 2000; ++i)
        lines.push_back("p" + std::to_string(i) + " q" + std::to_string(i));
    auto theory = test::TheoryOf(lines);
    // A steady clock, so that a change of the system time during the layout cannot distort the
    // measurement.
    const auto start = std::chrono::steady_clock::now();
    const TDrawing drawing = LayOut(*theory);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_LT(took, kManyPartsLayOut);
    ASSERT_EQ(drawing.Nodes.size(), 4000U);
    // No two nodes overlap, and every node is within the drawing: the
    // parts stand in rows and columns, by their sweep from left to right.
    std::vector<const TDrawnNode*> byLeft;
    for (const TDrawnNode& node : drawing.Nodes) {
        // Half a unit of tolerance at the borders absorbs rounding in the coordinates.
        EXPECT_GE(node.Centre.X - node.Width / 2, -0.5);
        EXPECT_LE(node.Centre.X + node.Width / 2, drawing.Width + 0.5);
        EXPECT_GE(node.Centre.Y - node.Height / 2, -0.5);
        EXPECT_LE(node.Centre.Y + node.Height / 2, drawing.Height + 0.5);
        byLeft.push_back(&node);
    }
    // Sorted by left edge, the inner loop can stop at the first node that begins at or beyond the
    // right edge of a, as later ones begin no further left. Without this, 4,000 nodes would mean
    // 7,998,000 comparisons.
    std::sort(byLeft.begin(), byLeft.end(), [](const TDrawnNode* a, const TDrawnNode* b) {
        return a->Centre.X - a->Width / 2 < b->Centre.X - b->Width / 2;
    });
    std::size_t overlaps = 0;
    for (std::size_t i = 0; i < byLeft.size(); ++i)
        for (std::size_t j = i + 1; j < byLeft.size(); ++j) {
            const TDrawnNode& a = *byLeft[i];
            const TDrawnNode& b = *byLeft[j];
            if (b.Centre.X - b.Width / 2 >= a.Centre.X + a.Width / 2)
                break;
            // The two already overlap horizontally, so the heights decide: two nodes 36 high
            // overlap with centres 30 apart, while at 36 they merely touch and are not counted.
            if (std::abs(a.Centre.Y - b.Centre.Y) < (a.Height + b.Height) / 2)
                ++overlaps;
        }
    EXPECT_EQ(overlaps, 0U);
}

// The window shows one layout and exports another, and the command line
// draws a third: all must be the same.
TEST(AttackGraph, a_theory_is_laid_out_the_same_way_every_time) {
    auto theory = test::RandomTheory(7, 120, 300); // sfdp, in several parts
    const TDrawing first = LayOut(*theory);
    ASSERT_EQ(first.Engine, TLayoutEngine::Sfdp);
    for (int again = 0; again < 2; ++again) {
        const TDrawing drawing = LayOut(*theory);
        ASSERT_EQ(drawing.Nodes.size(), first.Nodes.size());
        for (std::size_t i = 0; i < drawing.Nodes.size(); ++i) {
            // Compared exactly, without a tolerance, since a layout that differs slightly is
            // already a different one.
            EXPECT_EQ(drawing.Nodes[i].Centre.X, first.Nodes[i].Centre.X) << i;
            EXPECT_EQ(drawing.Nodes[i].Centre.Y, first.Nodes[i].Centre.Y) << i;
        }
    }
    EXPECT_EQ(Render(*theory, {}, TDrawFormat::Dot), Render(*theory, {}, TDrawFormat::Dot));
}

// A PNG of a large layout is drawn at a resolution that keeps its raster
// within kMaxRasterPixels and cairo's side: at Graphviz's own, this one would
// be 20,000 pixels square, 1.7 GB of raster.
TEST(AttackGraph, a_png_of_a_large_layout_keeps_to_its_pixels) {
    auto theory = test::RandomTheory(9, 1000, 3000);
    // When the peak cannot be reset or does not reflect held memory, just the memory bound at the
    // end is skipped; the checks of the pixel size still run.
    const bool measured = test::ResetPeakResident() && test::ResidentIsHeldMemory();
    const std::optional<std::size_t> before = test::PeakResidentBytes();
    const std::string png = Render(*theory, {}, TDrawFormat::Png);
    const std::optional<std::size_t> peak = test::PeakResidentBytes();
    // The height is read from bytes 20 to 23, so a shorter file must end the test first.
    ASSERT_GT(png.size(), 24U);
    ASSERT_TRUE(png.starts_with("\x89PNG\r\n\x1a\n"));
    // PNG stores integers with the high byte first: bytes 00 00 10 00 give 4096. The cast to
    // unsigned char keeps bytes above 7F from being sign-extended.
    const auto word = [&](std::size_t at) {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i)
            value = value << 8 | static_cast<unsigned char>(png[at + i]);
        return value;
    };
    // The file begins with 8 bytes of signature, then 4 of chunk length and 4 of chunk type, which
    // puts the width at 16 and the height at 20.
    const std::uint32_t width = word(16), height = word(20); // the IHDR chunk
    // Multiplied as double, because two 32-bit sides could overflow their product. The slack of 1%
    // allows for rounding of the sides, and the lower bound below catches a resolution reduced far
    // more than needed.
    EXPECT_LE(double(width) * height, kMaxRasterPixels * 1.01) << width << " x " << height;
    EXPECT_GT(double(width) * height, kMaxRasterPixels / 2) << width << " x " << height;
    EXPECT_LE(width, 32767U);
    EXPECT_LE(height, 32767U);
    if (measured && before && peak) {
        // The bound is 600 MiB over the level taken just before rendering.
        EXPECT_LT(*peak - *before, std::size_t{600} << 20);
    }
}

// A layout or a raster that the control has no room for is not begun.
TEST(AttackGraph, a_drawing_without_room_is_not_begun) {
    auto theory = test::RandomTheory(4, 400, 1200);
    // 1 MiB is too little for the layout itself, so the three formats below fail alike, whatever
    // they would need afterwards.
    const TRunControl tight = TRunControl::WithRoom(std::size_t{1} << 20);
    EXPECT_THROW(LayOut(*theory, tight), DrawingBound);
    for (TDrawFormat format : {TDrawFormat::Svg, TDrawFormat::Png, TDrawFormat::Pdf})
        EXPECT_THROW(Render(*theory, {}, format, tight), DrawingBound) << DrawFormatName(format);
    // Room for the layout but not for the raster of its PNG.
    const TRunControl noRaster = TRunControl::WithRoom(std::size_t{40} << 20);
    EXPECT_NO_THROW(Render(*theory, {}, TDrawFormat::Svg, noRaster));
    // Uses the larger theory of 1,000 arguments, whose raster does not fit into the 40 MiB.
    EXPECT_THROW(Render(*test::RandomTheory(9, 1000, 3000), {}, TDrawFormat::Png, noRaster),
                 DrawingBound);
    // DOT beyond the layout limit is written without a layout, and asks no room.
    std::vector<std::string> lines;
    for (std::size_t i = 0; i <= kMaxLayoutArgs; ++i)
        lines.push_back("n" + std::to_string(i));
    EXPECT_NO_THROW(Render(*test::TheoryOf(lines), {}, TDrawFormat::Dot, tight));
}

TEST(AttackGraph, format_names_read_back) {
    for (TDrawFormat format : {TDrawFormat::Svg, TDrawFormat::Png, TDrawFormat::Pdf,
                               TDrawFormat::Dot, TDrawFormat::Tikz})
        EXPECT_EQ(DrawFormatOfName(DrawFormatName(format)), format);
    // An unknown name gives no value instead of a default format, and matching is case-sensitive.
    EXPECT_FALSE(DrawFormatOfName("jpeg").has_value());
    EXPECT_FALSE(DrawFormatOfName("SVG").has_value());
}

} // namespace
} // namespace velmora
