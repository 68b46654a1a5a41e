// The attack graph as a TikZ picture: read back for its nodes, places,
// arrows and styles, and compiled by pdflatex where it is installed.
#include "drawing/TikzPicture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <spawn.h>
#include <sys/wait.h>

#include "DrawingTheories.h"
#include "drawing/AttackGraph.h"
#include "drawing/DrawingFile.h"
#include "drawing/NodeText.h"
#include "support/TempFolder.h"

// POSIX leaves this declaration to the program. Compiled hands it to posix_spawn so that pdflatex
// runs with the test's own environment.
extern char** environ;

namespace velmora {
namespace {

namespace fs = std::filesystem;

// One argument's node, with its text still in LaTeX form and its place in TikZ coordinates, where
// y grows upwards.
struct TTikzNode {
    std::string Style, Text;
    double X = 0, Y = 0;
};

// One attack: From and To are node names such as a0, and Path is whatever stands between them,
// with its leading blank. It is empty for a straight arrow.
struct TTikzArrow {
    std::string From, Path, To;
};

struct TTikzPicture {
    std::string Head; // up to the first node: the comments and the styles
    std::map<std::string, TTikzNode> Nodes;
    std::vector<TTikzArrow> Arrows;
    std::vector<std::string> Legend; // the styles of the legend's samples
};

// Reads the picture line by line; a line it does not know fails the test.
TTikzPicture ReadPicture(const std::string& tikz) {
    // The groups are style, node name, x, y and text. The text group is greedy and runs to the
    // closing brace and semicolon that end the line, so braces inside a name's LaTeX form stay
    // part of the text.
    static const std::regex node(
        R"(\\node\[([^\]]+)\] \((a\d+)\) at \((-?[0-9.]+), (-?[0-9.]+)\) \{(.*)\};)");
    static const std::regex arrow(R"(\\draw\[attack\] \((a\d+)\)(.*) \((a\d+)\);)");
    // The style is taken up to the first comma. Legend samples are named legend and one digit, so
    // the pattern for argument nodes, which wants a and digits, cannot match them.
    static const std::regex legend(R"(\\node\[([^,]+), anchor=west\] \(legend\d\) at .*)");
    TTikzPicture picture;
    std::istringstream lines(tikz);
    // True until the first argument node. Up to there an unmatched line is collected as head;
    // after it, the only other lines accepted are the end of the picture and the comment above the
    // legend.
    bool inHead = true;
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (std::regex_match(line, match, node)) {
            picture.Nodes[match[2]] = {match[1], match[5], std::stod(match[3]),
                                       std::stod(match[4])};
            inHead = false;
        } else if (std::regex_match(line, match, arrow)) {
            picture.Arrows.push_back({match[1], match[2], match[3]});
        } else if (std::regex_match(line, match, legend)) {
            picture.Legend.push_back(match[1]);
        } else if (inHead) {
            picture.Head += line + '\n';
        } else {
            EXPECT_TRUE(line == "\\end{tikzpicture}" || line.starts_with("% The legend")) << line;
        }
    }
    EXPECT_TRUE(tikz.ends_with("\\end{tikzpicture}\n"));
    return picture;
}

class TikzOfRandomTheories : public ::testing::TestWithParam<std::pair<int, int>> {};

// The layout is computed here a second time, beside the one inside TikzPicture, so the comparison
// of places needs LayOut to give the same result for the same theory.
TEST_P(TikzOfRandomTheories, has_a_node_at_each_layout_place_and_an_arrow_per_attack) {
    const auto [args, attacks] = GetParam();
    auto theory = test::RandomTheory(7, args, attacks);
    const TDrawing drawing = LayOut(*theory);
    const TTikzPicture picture = ReadPicture(TikzPicture(*theory, {}));

    ASSERT_EQ(picture.Nodes.size(), theory->Args.Count());
    for (const TDrawnNode& placed : drawing.Nodes) {
        // Nodes are named by argument number, not by the argument's name, so characters special to
        // TikZ never reach a node name. at() throws when a node is not there.
        const TTikzNode& node = picture.Nodes.at("a" + std::to_string(placed.Arg));
        EXPECT_EQ(node.Style, "argument");
        EXPECT_EQ(node.Text, LatexText(ShownName(theory->Args[placed.Arg]->Name)));
        // The places went through decimal text, so they are compared with a small tolerance.
        EXPECT_NEAR(node.X, placed.Centre.X, 0.01);
        EXPECT_NEAR(node.Y, -placed.Centre.Y, 0.01); // TikZ's y grows upwards
    }
    // Multisets, so that an attack drawn twice is noticed as well as one left out. Each pair runs
    // from attacker to target, the direction of the arrow.
    std::multiset<std::pair<std::string, std::string>> expected, drawn;
    for (const TArg* target : theory->Args)
        for (const TArg* attacker : target->Attackers)
            expected.emplace("a" + std::to_string(attacker->Id), "a" + std::to_string(target->Id));
    // Keeps the path of each ordered pair, so that the arrow going the other way can be looked up
    // below.
    std::map<std::pair<std::string, std::string>, std::string> paths;
    for (const TTikzArrow& arrow : picture.Arrows) {
        drawn.emplace(arrow.From, arrow.To);
        paths[{arrow.From, arrow.To}] = arrow.Path;
        if (arrow.From == arrow.To) { // a loop leaves the node and comes back
            EXPECT_TRUE(arrow.Path.find(".. controls") != std::string::npos ||
                        arrow.Path == " to[loop above]")
                << arrow.Path;
        }
    }
    EXPECT_EQ(drawn, expected);
    std::size_t mutual = 0;
    // A mutual pair comes up twice, once from each end, and so adds two to the count. Self-attacks
    // are passed over, since a loop would be its own way back.
    for (const auto& [ends, path] : paths) {
        if (ends.first == ends.second || !paths.contains({ends.second, ends.first}))
            continue;
        ++mutual;
        // Apart: along curves of their own, or each bent to its own left.
        const std::string& back = paths.at({ends.second, ends.first});
        // Dot's curves are written out as coordinates, so two separate curves already differ near
        // the start of their paths. For sfdp both arrows carry the same words: a bend to the left
        // is relative to the arrow's direction, so opposite arrows bow to opposite sides.
        if (drawing.Engine == TLayoutEngine::Dot)
            EXPECT_NE(path.substr(0, 30), back.substr(0, 30)) << path;
        else
            EXPECT_EQ(path, " to[bend left=12]");
    }
    // Without a mutual pair in the random theory the loop above would check nothing and still
    // pass.
    EXPECT_GT(mutual, 0U);
}

// Small theories are laid out by dot, larger ones by sfdp.
INSTANTIATE_TEST_SUITE_P(Sizes, TikzOfRandomTheories,
                         ::testing::Values(std::pair{12, 30}, std::pair{120, 300}));

// The arguments a, b, c and d have the numbers 0 to 3, so the colouring gives each node a
// different label. Undecided is drawn with the style called neither, while Undec has a style of
// its own.
TEST(TikzPicture, each_label_is_a_style_defined_at_the_top_with_its_cue) {
    auto theory = test::TheoryOf({"a b", "b a", "c", "d d"});
    const TColouring colouring{TNodeLabel::In, TNodeLabel::Out, TNodeLabel::Undecided,
                               TNodeLabel::InAndOut};
    const TTikzPicture picture = ReadPicture(TikzPicture(*theory, colouring));
    EXPECT_EQ(picture.Nodes.at("a0").Style, "argument IN");
    EXPECT_EQ(picture.Nodes.at("a1").Style, "argument OUT");
    EXPECT_EQ(picture.Nodes.at("a2").Style, "argument neither");
    EXPECT_EQ(picture.Nodes.at("a3").Style, "argument IN and OUT");
    EXPECT_EQ(picture.Legend,
              (std::vector<std::string>{"argument IN", "argument OUT", "argument neither",
                                        "argument IN and OUT"}));
    // Every style at the top, each with its second cue: IN filled dark, OUT
    // dashed, neither a plain white outline, UNDEC filled light.
    std::map<std::string, std::string> styles;
    // The greedy group runs to the last closing brace and comma of the line, so the nested braces
    // of an rgb fill stay inside the style's definition.
    static const std::regex style(R"(  ([A-Za-z ]+)/\.style=\{(.*)\},)");
    std::istringstream head(picture.Head);
    for (std::string line; std::getline(head, line);) {
        std::smatch match;
        if (std::regex_match(line, match, style))
            styles[match[1]] = match[2];
    }
    // The seven are the plain argument, its five labelled forms and attack. The size is asserted
    // first because operator[] below gives an empty text for a name that is not defined.
    ASSERT_EQ(styles.size(), 7U) << picture.Head;
    EXPECT_NE(styles["argument IN"].find("fill={rgb,255:red,0;green,114;blue,178}"),
              std::string::npos);
    EXPECT_NE(styles["argument OUT"].find("dashed"), std::string::npos);
    // An empty definition would pass this check too; the fill checks that follow are what show
    // that both styles have content.
    for (const char* plain : {"argument UNDEC", "argument neither"})
        EXPECT_EQ(styles[plain].find("dashed"), std::string::npos) << plain;
    EXPECT_NE(styles["argument neither"].find("fill={rgb,255:red,255;green,255;blue,255}"),
              std::string::npos);
    EXPECT_NE(styles["argument UNDEC"].find("fill={rgb,255:red,240;green,228;blue,66}"),
              std::string::npos);
    EXPECT_NE(styles["attack"].find("->"), std::string::npos);
    // A three-valued colouring: UNDEC on its node, and in the legend in the
    // place of neither.
    const TTikzPicture three = ReadPicture(TikzPicture(
        *theory, {TNodeLabel::In, TNodeLabel::Out, TNodeLabel::Undec, TNodeLabel::Undec}));
    EXPECT_EQ(three.Nodes.at("a2").Style, "argument UNDEC");
    // IN and OUT stays in the legend although no node here has that label: the legend lists a
    // fixed set, not the labels in use.
    EXPECT_EQ(three.Legend, (std::vector<std::string>{"argument IN", "argument OUT",
                                                      "argument UNDEC", "argument IN and OUT"}));
    // Uncoloured: every node plain, and no legend.
    const TTikzPicture plain = ReadPicture(TikzPicture(*theory, {}));
    EXPECT_TRUE(plain.Legend.empty());
    for (const auto& [name, node] : plain.Nodes)
        EXPECT_EQ(node.Style, "argument") << name;
}

// The empty braces after a command end its name, so a following letter is not read as part of it;
// those between hyphens keep LaTeX from joining them into a dash. The numbers after char are
// character codes, such as 92 for the backslash. The case with x01 holds four typed characters,
// not a control character.
TEST(TikzPicture, latex_text_is_every_character_as_typed) {
    const struct {
        const char* Text;
        const char* Latex;
    } cases[] = {
        {"a1", "a1"},
        {"#$%&_{}", "\\#\\$\\%\\&\\_\\{\\}"},
        {"~^", "\\textasciitilde{}\\textasciicircum{}"},
        {"\\x01", "{\\fontencoding{T1}\\selectfont\\char92}x01"},
        {"<|>", "{\\fontencoding{T1}\\selectfont\\char60}{\\fontencoding{T1}\\selectfont\\char124}"
                "{\\fontencoding{T1}\\selectfont\\char62}"},
        {"\"'`", "{\\fontencoding{T1}\\selectfont\\char34}\\textquotesingle{}\\textasciigrave{}"},
        {"a--b---c", "a-{}-{}b-{}-{}-{}c"}, // no dashes made of hyphens
        {"a b", "a\\ b"},
        {"caf\xc3\xa9", "caf\xc3\xa9"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LatexText(c.Text), c.Latex) << c.Text;
}

// A theory one argument over the layout limit raises LayoutError instead of giving a partial
// picture.
TEST(TikzPicture, is_a_format_of_its_own_name_and_of_the_drawing_file) {
    EXPECT_EQ(DrawFormatOfName("tikz"), TDrawFormat::Tikz);
    EXPECT_EQ(DrawFormatName(TDrawFormat::Tikz), "tikz");
    auto theory = test::TheoryOf({"a b"});
    EXPECT_EQ(DrawingFile(*theory, {}, TDrawFormat::Tikz), TikzPicture(*theory, {}));
    EXPECT_THROW(TikzPicture(*test::RandomTheory(1, int(kMaxLayoutArgs) + 1, 10), {}), LayoutError);
}

// pdflatex, where it is on the path.
std::optional<std::string> Pdflatex() {
    // getenv gives null when PATH is not set; the empty text used instead has no folders, so the
    // result is nullopt and the compile test is skipped.
    const char* path = std::getenv("PATH");
    std::istringstream folders(path != nullptr ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');)
        if (!folder.empty() && fs::exists(fs::path(folder) / "pdflatex"))
            return (fs::path(folder) / "pdflatex").string();
    return std::nullopt;
}

// Whether a document of the picture alone, with \usepackage{tikz}, compiles;
// the log when it does not.
std::string Compiled(const std::string& pdflatex, const std::string& picture) {
    test::TempFolder folder;
    folder.Write("doc.tex", "\\documentclass{article}\n\\usepackage{tikz}\n\\begin{document}\n" +
                                picture + "\\end{document}\n");
    // The options keep a run from waiting for input, stop it at the first error and forbid the
    // document to start other programs. Output goes to the temporary folder, where the log and the
    // PDF are looked for below.
    std::vector<std::string> words{pdflatex,
                                   "-interaction=nonstopmode",
                                   "-halt-on-error",
                                   "-no-shell-escape",
                                   "-output-directory=" + folder.Path.string(),
                                   (folder.Path / "doc.tex").string()};
    // argv points into the strings of words, so it is filled only once words is complete and words
    // must outlive the spawn. The list ends with a null pointer, as the call requires.
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // With an empty standard input pdflatex meets end of file instead of the terminal. Its
    // standard output is dropped, since the same messages are in the log.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // Starts as a failure, so a spawn that does not succeed is not taken for a clean exit.
    int status = -1;
    // posix_spawn does not search PATH, which is why Pdflatex returns the full path. Waiting for
    // the child also ensures that the log and the PDF are finished before they are read.
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0)
        waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
    std::ifstream log(folder.Path / "doc.log");
    const std::string text{std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>()};
    if (status == 0 && fs::exists(folder.Path / "doc.pdf"))
        return "";
    // The result must not be empty on failure, because an empty text means that the picture
    // compiled.
    return text.empty() ? "pdflatex did not run" : text;
}

// The literal with the control character is broken in two after x01 because a hex escape takes in
// every hex digit that follows: with the b directly behind it, it would be read as the single
// character 0x1b.
TEST(TikzPicture, compiles_with_pdflatex_whatever_the_names) {
    const std::optional<std::string> pdflatex = Pdflatex();
    if (!pdflatex)
        GTEST_SKIP() << "pdflatex is not installed (Debian: texlive-latex-base and "
                        "texlive-pictures); the structure tests still ran";
    // LaTeX's special characters, control characters, dashes and quotes,
    // Latin letters beyond ASCII, a name cut with an ellipsis, and names
    // that are not UTF-8.
    auto hostile = test::TheoryOf({
        "plain #$%&_{}~^ \\\\back\\slash \\end{tikzpicture} <a|b> \"q\" 'q' `q`",
        "a--b---c a\x01"
        "b e\x1b[31mf caf\xc3\xa9 caf\xe9 \xc3\x9f\xe2\x82\xac " +
            std::string(40, 'w'),
        "self self",
        "x y",
        "y x",
    });
    // One label per argument, as many as the hostile lines happen to name. Four different labels
    // are used, so that their styles are compiled on nodes as well as defined.
    TColouring colouring(hostile->Args.Count(), TNodeLabel::Out);
    colouring[0] = TNodeLabel::In;
    colouring[2] = TNodeLabel::Undec;
    colouring[3] = TNodeLabel::InAndOut;
    // Comparing with the empty text makes a failure print the whole LaTeX log.
    EXPECT_EQ(Compiled(*pdflatex, TikzPicture(*hostile, colouring)), "");
    // Laid out by sfdp: straight arrows, bent where mutual, and loops.
    EXPECT_EQ(Compiled(*pdflatex, TikzPicture(*test::RandomTheory(3, 80, 200), {})), "");
}

} // namespace
} // namespace velmora
