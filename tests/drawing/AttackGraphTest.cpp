#include "drawing/AttackGraph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include <graphviz/cgraph.h>
#include <pugixml.hpp>

#include "DrawingTheories.h"
#include "drawing/LabelStyle.h"
#include "drawing/NodeText.h"

namespace velmora {
namespace {

using TAttack = std::pair<std::uint32_t, std::uint32_t>;

std::multiset<TAttack> AttacksOf(const TTheory& theory) {
    std::multiset<TAttack> attacks;
    for (const TArg* target : theory.Args)
        for (const TArg* attacker : target->Attackers)
            attacks.emplace(attacker->Id, target->Id);
    return attacks;
}

std::uint32_t IdOfKey(std::string_view key) {
    EXPECT_TRUE(key.starts_with("a")) << key;
    return static_cast<std::uint32_t>(std::stoul(std::string(key.substr(1))));
}

// Every third argument IN, every third OUT, the rest neither; one both.
TColouring SomeColouring(const TTheory& theory) {
    TColouring colouring(theory.Args.Count());
    for (std::size_t i = 0; i < colouring.size(); ++i)
        colouring[i] = static_cast<TNodeLabel>(i % 3);
    if (!colouring.empty())
        colouring.back() = TNodeLabel::InAndOut;
    return colouring;
}

struct GraphClose {
    void operator()(Agraph_t* graph) const { agclose(graph); }
};

// What Graphviz's own parser reads back from a DOT file.
struct DotContents {
    std::map<std::uint32_t, std::string> Fill; // by argument Id
    std::multiset<TAttack> Attacks;
    bool Positions = true;
};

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
        const char* pos = agget(node, const_cast<char*>("pos"));
        contents.Positions = contents.Positions && pos != nullptr && *pos != '\0';
        for (Agedge_t* edge = agfstout(graph.get(), node); edge != nullptr;
             edge = agnxtout(graph.get(), edge))
            contents.Attacks.emplace(id, IdOfKey(agnameof(aghead(edge))));
    }
    return contents;
}

// The fill colour of a node group of Graphviz's SVG: that of its shape.
std::string FillOf(const pugi::xml_node& group) {
    for (const char* shape : {"path", "polygon", "ellipse"})
        if (pugi::xml_node found = group.find_node(
                [&](const pugi::xml_node& n) { return std::string_view(n.name()) == shape; }))
            return found.attribute("fill").value();
    return {};
}

class RandomTheories : public ::testing::TestWithParam<std::tuple<unsigned, int, int>> {
protected:
    void SetUp() override {
        auto [seed, args, attacks] = GetParam();
        Theory = test::RandomTheory(seed, args, attacks);
        Colouring = SomeColouring(*Theory);
    }
    std::unique_ptr<TTheory> Theory;
    TColouring Colouring;
};

TEST_P(RandomTheories, layout_has_one_node_per_argument_and_one_edge_per_attack) {
    TDrawing drawing = LayOut(*Theory);
    ASSERT_EQ(drawing.Nodes.size(), Theory->Args.Count());
    for (std::size_t i = 0; i < drawing.Nodes.size(); ++i) {
        const TDrawnNode& node = drawing.Nodes[i];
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
    ASSERT_TRUE(document.load_buffer(svg.data(), svg.size())) << svg.substr(0, 200);
    std::set<std::uint32_t> nodes;
    std::multiset<TAttack> attacks;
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
            const std::size_t dash = id.find('-');
            attacks.emplace(std::stoul(std::string(id.substr(1, dash - 1))),
                            std::stoul(std::string(id.substr(dash + 1))));
        }
    }
    EXPECT_EQ(nodes.size(), Theory->Args.Count());
    EXPECT_EQ(attacks, AttacksOf(*Theory));
}

INSTANTIATE_TEST_SUITE_P(Sizes, RandomTheories,
                         ::testing::Values(std::make_tuple(1U, 1, 0), std::make_tuple(2U, 6, 9),
                                           std::make_tuple(3U, 30, 60),
                                           std::make_tuple(4U, 40, 200),
                                           std::make_tuple(6U, 50, 150),
                                           // beyond kDotMaxArgs: laid out by sfdp
                                           std::make_tuple(5U, 400, 1200)));

TEST(AttackGraph, empty_theory_draws_an_empty_graph) {
    auto theory = test::TheoryOf({});
    TDrawing drawing = LayOut(*theory);
    EXPECT_TRUE(drawing.Nodes.empty());
    EXPECT_TRUE(drawing.Edges.empty());
    EXPECT_TRUE(ReadDot(Render(*theory, {}, TDrawFormat::Dot)).Fill.empty());
}

TEST(AttackGraph, self_attack_is_a_loop_and_mutual_attacks_are_two_distinct_arrows) {
    for (const char* text : {"a a", "a b, b a", "a b c, b a, c c"}) {
        auto theory = test::TheoryOf({text});
        TDrawing drawing = LayOut(*theory);
        std::map<TAttack, const TDrawnEdge*> edges;
        for (const TDrawnEdge& edge : drawing.Edges)
            edges[{edge.Attacker, edge.Target}] = &edge;
        for (auto [key, edge] : edges) {
            auto [attacker, target] = key;
            const TDrawnNode& from = drawing.Nodes[attacker];
            if (attacker == target) {
                // A loop leaves its node and comes back to it.
                const TPoint mid = edge->Curve[edge->Curve.size() / 2];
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
            const TPoint m2 = back->second->Curve[back->second->Curve.size() / 2];
            EXPECT_GT(std::abs(m1.X - m2.X) + std::abs(m1.Y - m2.Y), 4.0) << text;
        }
    }
}

TEST(AttackGraph, mutual_arrows_stay_apart_in_the_force_directed_layout) {
    std::vector<std::string> lines;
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
        const TDrawnEdge* back = edges.at({key.second, key.first});
        const TPoint m1 = edge->Curve[edge->Curve.size() / 2];
        const TPoint m2 = back->Curve[back->Curve.size() / 2];
        EXPECT_GT(std::abs(m1.X - m2.X) + std::abs(m1.Y - m2.Y), 2.0);
    }
}

TEST(AttackGraph, names_of_any_alphabet_and_case_are_nodes_of_their_own) {
    const std::string longName(60, 'w');
    auto theory = test::TheoryOf(
        {"a A", "\xce\xb1 \xe8\xab\x96", "back\\slash " + longName, "caf\xe9 <b&c>"});
    const std::string svg = Render(*theory, {}, TDrawFormat::Svg);
    pugi::xml_document document;
    ASSERT_TRUE(document.load_buffer(svg.data(), svg.size()));
    std::map<std::string, std::string> titles; // node key -> tooltip
    std::set<std::string> texts;
    for (pugi::xpath_node found : document.select_nodes("//*[local-name()='g'][@class='node']")) {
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
    EXPECT_TRUE(texts.contains("caf\xc3\xa9"));
    EXPECT_TRUE(texts.contains("<b&c>"));
    EXPECT_TRUE(texts.contains(ShownName(longName + " ")));
}

TEST(AttackGraph, renders_png_and_pdf_and_a_legend_when_coloured) {
    auto theory = test::TheoryOf({"a b", "b c"});
    const TColouring colouring{TNodeLabel::In, TNodeLabel::Out, TNodeLabel::In};
    EXPECT_TRUE(Render(*theory, colouring, TDrawFormat::Png).starts_with("\x89PNG\r\n"));
    EXPECT_TRUE(Render(*theory, colouring, TDrawFormat::Pdf).starts_with("%PDF-"));
    const std::string coloured = Render(*theory, colouring, TDrawFormat::Svg);
    const std::string plain = Render(*theory, {}, TDrawFormat::Svg);
    for (const TLabelStyle* style : {&kInStyle, &kOutStyle, &kUndecidedStyle})
        EXPECT_NE(coloured.find(">" + std::string(style->Legend) + "<"), std::string::npos)
            << style->Legend;
    EXPECT_EQ(plain.find(">OUT<"), std::string::npos);
    // The second cue: OUT borders are dashed.
    EXPECT_NE(coloured.find("stroke-dasharray"), std::string::npos);
}

TEST(AttackGraph, beyond_the_limit_only_dot_is_written_without_positions) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i <= kMaxLayoutArgs; ++i)
        lines.push_back("n" + std::to_string(i) + " n" + std::to_string((i * 7 + 1) % 50));
    auto theory = test::TheoryOf(lines);
    ASSERT_FALSE(WithinLayoutLimit(*theory));
    EXPECT_THROW(LayOut(*theory), LayoutError);
    EXPECT_THROW(Render(*theory, {}, TDrawFormat::Svg), LayoutError);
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
    const auto start = std::chrono::steady_clock::now();
    const TDrawing drawing = LayOut(*theory);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_LT(took, kManyPartsLayOut);
    ASSERT_EQ(drawing.Nodes.size(), 4000U);
    // No two nodes overlap, and every node is within the drawing: the
    // parts stand in rows and columns, by their sweep from left to right.
    std::vector<const TDrawnNode*> byLeft;
    for (const TDrawnNode& node : drawing.Nodes) {
        EXPECT_GE(node.Centre.X - node.Width / 2, -0.5);
        EXPECT_LE(node.Centre.X + node.Width / 2, drawing.Width + 0.5);
        EXPECT_GE(node.Centre.Y - node.Height / 2, -0.5);
        EXPECT_LE(node.Centre.Y + node.Height / 2, drawing.Height + 0.5);
        byLeft.push_back(&node);
    }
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
            if (std::abs(a.Centre.Y - b.Centre.Y) < (a.Height + b.Height) / 2)
                ++overlaps;
        }
    EXPECT_EQ(overlaps, 0U);
}

TEST(AttackGraph, format_names_read_back) {
    for (TDrawFormat format :
         {TDrawFormat::Svg, TDrawFormat::Png, TDrawFormat::Pdf, TDrawFormat::Dot})
        EXPECT_EQ(DrawFormatOfName(DrawFormatName(format)), format);
    EXPECT_FALSE(DrawFormatOfName("jpeg").has_value());
    EXPECT_FALSE(DrawFormatOfName("SVG").has_value());
}

} // namespace
} // namespace velmora
