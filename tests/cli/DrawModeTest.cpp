// The drawing mode through the command line's entry point.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <pugixml.hpp>

#include "drawing/LabelStyle.h"
#include "support/CommandLine.h"

namespace velmora {
namespace {

using test::Command;

// The fill of every argument's node in an SVG drawing, by node id.
std::map<std::string, std::string> NodeFills(const std::string& svg) {
    // A failed parse is recorded without ending the helper, so the map still comes back; callers
    // notice through their own checks on the fills.
    pugi::xml_document document;
    EXPECT_TRUE(document.load_buffer(svg.data(), svg.size()));
    std::map<std::string, std::string> fills;
    // local-name() compares the element name without a namespace prefix, and the class test must
    // equal "node" exactly, which leaves out the groups Graphviz writes for the edges and for the
    // whole graph.
    for (pugi::xpath_node node : document.select_nodes("//*[local-name()='g'][@class='node']")) {
        // The search goes depth first and stops at the first path or polygon below the group,
        // whichever of the two the shape was drawn as. With neither present the result is a null
        // node, whose fill reads as an empty string, so a comparison with a style's colour fails
        // instead of crashing.
        pugi::xml_node shape = node.node().find_node([](const pugi::xml_node& n) {
            return std::string_view(n.name()) == "path" || std::string_view(n.name()) == "polygon";
        });
        fills[node.node().attribute("id").value()] = shape.attribute("fill").value();
    }
    return fills;
}

// Both arguments attack each other, so the grounded extension is empty and there are two preferred
// extensions, which are also the stable ones. The expected fills fix their numbering: number 1 is
// {b}, number 2 is {a}.
TEST(DrawMode, colours_by_an_extension_of_the_run_or_by_a_labeling_text) {
    struct Case {
        std::vector<std::string> Args;
        std::string FillOfA, FillOfB;
    };
    // Fills are compared with the style constants, not with literal colours, so a change of
    // palette needs no change here.
    const std::string in(kInStyle.Fill), out(kOutStyle.Fill), neither(kUndecidedStyle.Fill);
    for (const Case& c : {
             // Without --color the nodes look as they do with the grounded extension of this
             // theory. In the last case the text "(b)" puts b OUT and does not mention a, so a
             // keeps the undecided fill. The options also stand in different orders, with and
             // without "-" for standard input.
             Case{{"--draw", "--to", "svg"}, neither, neither},
             Case{{"--draw", "--to", "svg", "--color", "grounded"}, neither, neither},
             Case{{"--draw", "-", "--to", "svg", "--color", "preferred:1"}, out, in},
             Case{{"--draw", "--color", "stable:2", "--to", "svg"}, in, out},
             Case{{"--draw", "--to", "svg", "--color", "(b)"}, neither, out},
         }) {
        auto result = Command(c.Args, "a b\nb a\n");
        ASSERT_EQ(result.Status, 0) << result.Err;
        auto fills = NodeFills(result.Out);
        // The count has to be taken before the lookups below: operator[] on a map adds a missing
        // id with an empty fill, which would hide a missing node from this check.
        EXPECT_EQ(fills.size(), 2U);
        // Ids follow the order in which the theory first names its arguments: a is a0 and b is a1.
        EXPECT_EQ(fills["a0"], c.FillOfA) << c.Args.back();
        EXPECT_EQ(fills["a1"], c.FillOfB) << c.Args.back();
    }
}

// Colours come from true extensions and counts are true: after a depth cut
// from the engine's list, saying so; past the cap with the real count; and
// a run that did not get to the extensions says it does not know them.
TEST(DrawMode, colours_by_true_extensions_and_gives_true_counts) {
    // x100 has no attacker, so it is IN, x99 is OUT, x98 is IN, and so on down to x0: even numbers
    // are IN and odd ones OUT. A chain without a cycle has exactly one preferred extension, which
    // is why asking for a second one below is an input error.
    std::string chain; // at the default depth the search lists one true, one false
    for (int i = 0; i < 100; ++i)
        chain += "x" + std::to_string(i) + " x" + std::to_string(i + 1) + "\n";
    // Every pair attacks itself both ways and touches no other pair, so a preferred extension
    // picks one argument from each of the 17 pairs: 2 * 2 * ... * 2 = 131,072, the count the
    // message must print.
    std::string pairs; // 2^17 preferred extensions, 1000 of them listed
    for (int i = 0; i < 17; ++i)
        pairs += "p" + std::to_string(i) + " q" + std::to_string(i) + ", q" + std::to_string(i) +
                 " p" + std::to_string(i) + "\n";
    const std::string engine = "velmora: --color \"preferred:1\": coloured by the preferred "
                               "extensions computed directly from the attacks: the depth cut the "
                               "dialectical search\n";
    struct Case {
        std::string Color, Theory;
        int Status;
        std::string Said;
    };
    // Each numbered request that fails is one past what can be had: 2 of 1, 3 of 2, and 1001 where
    // the extension exists but the list ends at 1,000. The first case succeeds and still writes a
    // notice to standard error.
    for (const Case& c : {
             Case{"preferred:1", chain, kExitOk, engine},
             Case{"preferred:2", chain, kExitInputError,
                  "velmora: --color \"preferred:2\": the theory has 1 preferred extension\n"},
             Case{"preferred:1001", pairs, kExitInputError,
                  "velmora: --color \"preferred:1001\": the theory has 131,072 preferred "
                  "extensions, of which the run lists the first 1,000\n"},
             Case{"stable:3", "a b\nb a\n", kExitInputError,
                  "velmora: --color \"stable:3\": the theory has 2 stable extensions\n"},
         }) {
        auto result = Command({"--draw", "--to", "dot", "--color", c.Color}, c.Theory);
        EXPECT_EQ(result.Status, c.Status) << c.Color << ": " << result.Err;
        // The whole of standard error is compared, so an extra notice fails the test as much as a
        // missing one.
        EXPECT_EQ(result.Err, c.Said) << c.Color;
        // Output is empty exactly when the status is not kExitOk: a refused colour must not leave
        // an uncoloured drawing behind.
        EXPECT_EQ(result.Out.empty(), c.Status != kExitOk) << c.Color;
    }
    // In the drawing by the engine's extension x1 is OUT: the false
    // labeling the search listed second had it IN.
    auto drawn = Command({"--draw", "--to", "svg", "--color", "preferred:1"}, chain);
    // a1 is x1, the second name in the chain. It is attacked by x2, which is IN because its number
    // is even, so x1 must be OUT.
    EXPECT_EQ(NodeFills(drawn.Out)["a1"], std::string(kOutStyle.Fill));

    // A run stopped at the memory bound while it read the theory knows no
    // extension, not even the grounded one that every theory has (the
    // reading stops first, as the bound counts the input).
    std::string large;
    // The text is 677,780 bytes, less than the bound of 2,097,152, so the run has to hold more
    // than the bare text before it stops.
    for (int i = 0; i < 50'000; ++i)
        large += "x" + std::to_string(i) + " y" + std::to_string(i) + "\n";
    for (const char* color : {"grounded", "preferred:1"}) {
        auto stopped = test::CommandWithin(std::size_t{2} << 20,
                                           {"--draw", "--to", "dot", "--color", color}, large);
        // Stopping at the bound counts as a cut result, not as an input error, although the
        // requested extension could not be given.
        EXPECT_EQ(stopped.Status, kExitResultsCut) << color << ": " << stopped.Err;
        EXPECT_NE(stopped.Err.find("stopped at the memory bound"), std::string::npos)
            << stopped.Err;
        // "the theory has" opens the message that states a number of extensions. It must be
        // absent, since a stopped run has no number to state.
        EXPECT_EQ(stopped.Err.find("the theory has"), std::string::npos) << stopped.Err;
    }
}

// A line that is not UTF-8 is read as Latin-1, as the window and the
// report read it: the drawing names "café", and a labeling text in UTF-8
// colours it.
TEST(DrawMode, reads_each_line_as_the_window_does) {
    // The byte E9 followed by a blank is not valid UTF-8, so the first line is read as Latin-1,
    // where E9 is é, and is written out as C3 A9. The option already holds those two bytes, so
    // both spellings name one argument.
    auto result =
        Command({"--draw", "--to", "svg", "--color", "caf\xC3\xA9 (x)"}, "caf\xE9 x\nx\n");
    ASSERT_EQ(result.Status, 0) << result.Err;
    EXPECT_NE(result.Out.find("caf\xC3\xA9"), std::string::npos);
    auto fills = NodeFills(result.Out);
    // x has no attacker, so an extension would have x IN and café OUT. The reverse is expected
    // here because the colours come from the labeling text as given.
    EXPECT_EQ(fills["a0"], std::string(kInStyle.Fill));
    EXPECT_EQ(fills["a1"], std::string(kOutStyle.Fill));
}

TEST(DrawMode, writes_a_tikz_picture_coloured_by_the_run) {
    // The same theory and choice as in the SVG test above: extension 1 is {b}, so a0 is OUT and a1
    // is IN, here shown by node styles instead of fills.
    auto result = Command({"--draw", "--to", "tikz", "--color", "preferred:1"}, "a b\nb a\n");
    ASSERT_EQ(result.Status, 0) << result.Err;
    EXPECT_NE(result.Out.find("\\begin{tikzpicture}"), std::string::npos);
    EXPECT_TRUE(result.Out.ends_with("\\end{tikzpicture}\n"));
    EXPECT_NE(result.Out.find("\\node[argument OUT] (a0)"), std::string::npos) << result.Out;
    EXPECT_NE(result.Out.find("\\node[argument IN] (a1)"), std::string::npos) << result.Out;
    EXPECT_TRUE(result.Err.empty()) << result.Err;
    // The refusal must list tikz beside the Graphviz formats, or a user could not learn of it from
    // the message.
    auto unknown = Command({"--draw", "--to", "jpg"}, "a\n");
    EXPECT_NE(unknown.Err.find("draw as svg, png, pdf, dot or tikz"), std::string::npos);
}

TEST(DrawMode, writes_every_format_from_graphviz) {
    struct Case {
        const char* Format;
        std::string Start;
    };
    // Each format is recognised by its first bytes alone, as the rest depends on the layout
    // Graphviz computes. In "\x89PNG" the escape ends before P, which is not a hexadecimal digit.
    for (const Case& c : {Case{"svg", "<?xml"}, Case{"png", "\x89PNG"}, Case{"pdf", "%PDF-"},
                          Case{"dot", "digraph attacks {"}}) {
        auto result = Command({"--draw", "--to", c.Format, "--color", "grounded"}, "a b, b c\n");
        ASSERT_EQ(result.Status, 0) << c.Format << ": " << result.Err;
        EXPECT_TRUE(result.Out.starts_with(c.Start)) << c.Format;
        EXPECT_TRUE(result.Err.empty()) << result.Err;
    }
}

TEST(DrawMode, bad_usage_exits_2_and_names_the_option) {
    struct Case {
        std::vector<std::string> Args;
        const char* Said;
    };
    // These cases are wrong whatever the theory says. Extensions are numbered from 1, so 0 is
    // refused here, and the long number is beyond 64 bits. A repeated --color is an error too, so
    // neither value silently wins.
    for (const Case& c : {
             Case{{"--draw"}, "--draw needs --to"},
             Case{{"--draw", "--to", "jpg"}, "--to \"jpg\""},
             Case{{"--draw", "--to"}, "option --to needs a value"},
             Case{{"--draw", "--to", "svg", "--color", "preferred:0"}, "--color \"preferred:0\""},
             Case{{"--draw", "--to", "svg", "--color", "a", "--color", "b"},
                  "option --color is given twice"},
             Case{{"--draw", "--to", "svg", "--pane", "trace"}, "unknown option \"--pane\""},
             Case{{"--draw", "--to", "svg", "-f", "a.af"}, "-f goes with -p TASK"},
             Case{{"--draw", "--to", "svg", "--color", "stable:99999999999999999999999"},
                  "\"stable:99999999999999999999999\": the number after \"stable:\" is too "
                  "large"},
             Case{{"--draw", "--to", "svg", "--depth", "x"}, "--depth \"x\" is not a depth"},
             Case{{"--draw", "a.txt", "--to", "svg", "b.txt"},
                  "unexpected argument \"b.txt\" (one file at most)"},
             Case{{"--draw", "--to", "svg", "--format", "csv"},
                  "unknown format \"csv\" (choose notation, apx, tgf or iccma)"},
         }) {
        // The theory itself is well formed, so the failure can come from the arguments alone.
        auto result = Command(c.Args, "a b\n");
        EXPECT_EQ(result.Status, 2) << c.Said;
        EXPECT_NE(result.Err.find(c.Said), std::string::npos) << result.Err;
        EXPECT_TRUE(result.Out.empty());
    }
}

TEST(DrawMode, input_that_does_not_fit_exits_1_and_says_why) {
    struct Case {
        std::vector<std::string> Args;
        const char* Said;
    };
    // The options are well formed here but do not fit the input, hence status 1 and not 2:
    // "preferred:3" would be valid for a theory with three preferred extensions, and "a (z)" for
    // one that names z.
    for (const Case& c : {
             Case{{"--draw", "--to", "svg", "--color", "preferred:3"},
                  "--color \"preferred:3\": the theory has 2 preferred extensions"},
             Case{{"--draw", "--to", "svg", "--color", "a (z)"}, "no argument named \"z\""},
             Case{{"--draw", "no-such-file.txt", "--to", "svg"},
                  "cannot read \"no-such-file.txt\""},
             Case{{"--draw", "--to", "svg", "--format", "apx"}, "as APX"},
         }) {
        auto result = Command(c.Args, "a b\nb a\n");
        EXPECT_EQ(result.Status, 1) << c.Said;
        EXPECT_NE(result.Err.find(c.Said), std::string::npos) << result.Err;
        EXPECT_TRUE(result.Out.empty());
    }
}

} // namespace
} // namespace velmora
