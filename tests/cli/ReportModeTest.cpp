#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

#include "cli/CommandLine.h"
#include "cli/ReportMode.h"
#include "cli/Usage.h"
#include "formats/BoundedRead.h"
#include "run/Limits.h"
#include "support/CommandLine.h"
#include "support/HostileTheories.h"
#include "support/Reinstatement.h"
#include "support/RunText.h"
#include "support/TempFolder.h"

namespace velmora {
namespace {

using test::Command;
using test::CommandResult;

std::vector<std::string> OutLines(const CommandResult& result) {
    return test::WithoutTimings(test::SplitLines(result.Out));
}

TEST(SplitLines, BreaksAtLineFeedsOnly) {
    using L = std::vector<std::string>;
    EXPECT_EQ(test::SplitLines(""), L{});
    EXPECT_EQ(test::SplitLines("a b\n"), L{"a b"});
    EXPECT_EQ(test::SplitLines("a b\r\nc\n\nd"), (L{"a b", "c", "", "d"}));
    EXPECT_EQ(test::SplitLines("a\rb\n"), L{"a\rb"});
    EXPECT_EQ(test::SplitLines("\n"), L{""});
    EXPECT_EQ(test::SplitLines("a\r\r\n"), L{"a\r"});
}

TEST(ReportMode, PrintsFourPanesFromStandardInput) {
    auto result = Command({"--report"}, "a b, b c\n");
    EXPECT_EQ(result.Status, kExitOk);
    EXPECT_TRUE(std::regex_match(
        result.Err, std::regex("Extensions: 1 preferred, 1 semi-stable, 1 stable; [0-9]+ ms\n")))
        << result.Err;
    auto lines = OutLines(result);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "[rephrased]");
    auto at = [&](const char* heading) {
        return std::find(lines.begin(), lines.end(), heading) - lines.begin();
    };
    EXPECT_EQ(at("[rephrased]"), 0);
    EXPECT_EQ(at("[trace]"), 1 + 18);
    EXPECT_LT(at("[trace]"), at("[options]"));
    EXPECT_LT(at("[options]"), at("[extensions]"));
    EXPECT_EQ(std::vector<std::string>(lines.begin() + at("[options]") + 1,
                                       lines.begin() + at("[extensions]")),
              (std::vector<std::string>{"a :", "  a c (b)", "b :", "  c (b)", "c :", "  c", "",
                                        "# ms elapsed"}));
    EXPECT_EQ(lines.back(), "# ms elapsed");
}

TEST(ReportMode, ExitsWithThreeWhenALimitCutTheResults) {
    struct Case {
        std::vector<std::string> args;
        std::string input;
        int status;
        std::string limit; // how the summary line ends
        // how it starts: past 32 ambiguous arguments the lists come
        // directly from the attacks
        std::string start = "Extensions: ";
    } cases[] = {
        {{"--report", "--depth", "100"}, "a b, b c", kExitOk, "ms"},
        {{"--report", "--depth", "2", "--pane", "options"},
         "a b c, b d",
         kExitResultsCut,
         "; Depth 2 was not sufficient for a search of a: raise Depth"},
        {{"--report", "--no-trace"},
         "a b1 b2 b3 b4 b5 b6 b7 b8 b9 b10 b11 b12 b13 b14 b15 b16 b17 b18, "
         "b1 a, b2 a, b3 a, b4 a, b5 a, b6 a, b7 a, b8 a, b9 a, b10 a, b11 a, b12 a, b13 a, "
         "b14 a, b15 a, b16 a, b17 a, b18 a, c d, d c, e f, f e, g h, h g, i j, j i, k l, l k, "
         "m n, n m, o p, p o",
         kExitResultsCut,
         "; 33 dialectically ambiguous arguments are too many for the preferred extensions (at "
         "most 32)",
         "Extensions computed directly from the attacks: 256 preferred, 256 semi-stable, 256 "
         "stable; "},
    };
    for (const Case& c : cases) {
        auto result = Command(c.args, c.input);
        EXPECT_EQ(result.Status, c.status) << c.input;
        EXPECT_FALSE(result.Out.empty());
        // The summary is the last line of standard error.
        ASSERT_FALSE(result.Err.empty());
        EXPECT_EQ(result.Err.back(), '\n');
        std::string last = result.Err.substr(result.Err.rfind('\n', result.Err.size() - 2) + 1);
        EXPECT_TRUE(last.ends_with(c.limit + "\n")) << last;
        EXPECT_TRUE(last.starts_with(c.start)) << last;
    }
}

TEST(ReportMode, OnePaneAloneWithOptions) {
    auto result = Command({"--pane", "trace", "--no-trace", "--depth", "0x64", "-"}, "a b, b c");
    EXPECT_EQ(result.Status, kExitOk);
    EXPECT_EQ(OutLines(result), test::kReinstatementStopLines);
    auto shallow = Command({"--report", "--pane", "rephrased", "--depth", "2"}, "a b, b c");
    EXPECT_EQ(test::SplitLines(shallow.Out).size(), 18u + 6);
}

TEST(ReportMode, ReadsAFile) {
    test::TempFolder folder;
    auto path = folder.Write("theory.txt", "a b\r\nb c\r\n");
    auto fromFile = Command({"--report", path, "--pane", "extensions"});
    auto fromInput = Command({"--pane", "extensions"}, "a b, b c");
    EXPECT_EQ(fromFile.Status, kExitOk);
    EXPECT_EQ(OutLines(fromFile), OutLines(fromInput));
}

TEST(ReportMode, BadUsageAndInput) {
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string message; // part of what standard error says
    };
    const Case cases[] = {
        {{"--frobnicate"}, kExitUsage, "unknown option \"--frobnicate\""},
        // The depth field would keep the depth in force for these; the
        // command line has none to keep, so it says so rather than guess.
        {{"--report", "--depth", "abc"},
         kExitUsage,
         "--depth \"abc\" is not a depth: the depth field would keep the previous depth"},
        {{"--report", "--depth", "100 "},
         kExitUsage,
         "--depth \"100 \" is not a depth: the depth field would keep the previous depth"},
        {{"--report", "--depth"}, kExitUsage, "option --depth needs a value"},
        {{"--pane", "graph"}, kExitUsage, "unknown pane \"graph\""},
        {{"--report", "a.txt", "b.txt"}, kExitUsage, "unexpected argument \"b.txt\""},
        {{"--report", "a.txt", "--report", "b.txt"}, kExitUsage, "option --report is given twice"},
        {{"--report", "--pane", "trace", "--pane", "options"},
         kExitUsage,
         "option --pane is given twice"},
        {{"--report", "--format", "apx", "--format", "tgf"},
         kExitUsage,
         "option --format is given twice"},
        {{"--report", "--depth", "3", "--depth", "4"}, kExitUsage, "option --depth is given twice"},
        {{"--convert", "--to", "apx", "--to", "tgf"}, kExitUsage, "option --to is given twice"},
        {{"--report", "--", "a.txt", "b.txt"}, kExitUsage, "unexpected argument \"b.txt\""},
        {{"--report", "/nonexistent/theory.txt"},
         kExitInputError,
         "cannot read \"/nonexistent/theory.txt\": No such file or directory"},
        {{"--report", "/"}, kExitInputError, "cannot read \"/\": it is a folder"},
        // The solver interface's options say what they go with.
        {{"-f", "theory.af"}, kExitUsage, "-f goes with -p TASK"},
        {{"--pane", "options", "-a", "1"}, kExitUsage, "-a goes with -p TASK"},
        {{"--convert", "--to", "tgf", "-fo", "apx"}, kExitUsage, "-fo goes with -p TASK"},
        // A long word is quoted by its first 80 characters.
        {{"--pane", std::string(100000, 'p')},
         kExitUsage,
         "unknown pane \"" + std::string(80, 'p') + "\u2026\" (choose"},
        {{"--report", "/dev/zero"},
         kExitInputError,
         "cannot read \"/dev/zero\": it is not a regular file"},
    };
    for (const Case& c : cases) {
        auto result = Command(c.args);
        EXPECT_EQ(result.Status, c.status) << c.args[0];
        EXPECT_EQ(result.Out, "") << c.args[0];
        EXPECT_NE(result.Err.find(c.message), std::string::npos) << result.Err.substr(0, 400);
        EXPECT_LT(result.Err.size(), 400U);
    }
}

// A faulty word of 10 MB in the input is quoted short on standard error.
TEST(ReportMode, AHugeFaultyWordIsQuotedShort) {
    const std::string word(10 << 20, 'w');
    auto result = Command({"--report", "--format", "iccma"}, "p af " + word + "\n");
    EXPECT_EQ(result.Status, kExitInputError);
    EXPECT_LT(result.Err.size(), 300U);
    EXPECT_NE(result.Err.find("\"" + std::string(80, 'w') + "\u2026\""), std::string::npos)
        << result.Err.substr(0, 300);
}

TEST(ReportMode, KeepsToTheMemoryBound) {
    // A report whose one attack step would take over a GB, and a conversion
    // of a theory whose reading takes some hundred MB, under a bound of
    // 64 MB: both stop at the bound, say so, and exit with 3.
    const std::size_t bound = std::size_t{64} << 20;
    std::string wide;
    for (const std::string& line : test::WideDefenceTheory(5000, 13))
        wide += line + "\n";
    auto report = test::CommandWithin(bound, {"--report", "--pane", "options"}, wide);
    EXPECT_EQ(report.Status, kExitResultsCut);
    EXPECT_TRUE(report.Out.starts_with("t :\n")) << report.Out.substr(0, 100);
    EXPECT_TRUE(report.Err.ends_with("; stopped at the memory bound\n")) << report.Err;

    std::string many;
    for (int i = 0; i < 400'000; ++i)
        many += "x" + std::to_string(i) + " y" + std::to_string(i) + "\n";
    auto converted = test::CommandWithin(bound, {"--convert", "--to", "apx"}, many);
    EXPECT_EQ(converted.Status, kExitResultsCut);
    EXPECT_EQ(converted.Out, "");
    EXPECT_EQ(converted.Err,
              "velmora: the conversion was stopped at the memory bound of 64 MB; nothing was "
              "written\n");
    // Within the usual bound the same theory converts.
    auto whole = test::Command({"--convert", "--to", "apx"}, many);
    EXPECT_EQ(whole.Status, kExitOk);
    EXPECT_TRUE(whole.Out.starts_with("arg(x0).\n")) << whole.Out.substr(0, 100);
}

TEST(ReportMode, RefusesAnInputPastTheLimit) {
    auto result = Command({"--report", "-"}, std::string(kMaxTheoryBytes + 1, 'a'));
    EXPECT_EQ(result.Status, kExitInputError);
    EXPECT_EQ(result.Out, "");
    EXPECT_NE(result.Err.find("larger than 256 MB"), std::string::npos);
}

TEST(ReportMode, KeepsEveryByteOfAName) {
    // Control bytes and a long name go through unchanged; a line that is not
    // UTF-8 keeps every byte as the Latin-1 character of its code.
    std::string name = "x\x01" + std::string(100000, 'n');
    auto result = Command({"--pane", "options"}, name + " b\n");
    EXPECT_EQ(result.Status, kExitOk);
    EXPECT_EQ(test::SplitLines(result.Out)[0], name + " :");
    result = Command({"--pane", "options"}, name + "\xFF\xC3 b\n");
    EXPECT_EQ(test::SplitLines(result.Out)[0], name + "\xC3\xBF\xC3\x83 :");
}

TEST(ReportMode, ReadsEachLineOfAFileAsTheWindowDoes) {
    // One stray byte makes its own line Latin-1 and leaves the others UTF-8,
    // in a report and in a conversion alike, from a file or standard input.
    test::TempFolder folder;
    const std::string bytes = "caf\xC3\xA9 x\n\xFF y\n";
    const std::string path = (folder.Path / "t.txt").string();
    std::ofstream(path, std::ios::binary) << bytes;
    const std::vector<std::string> headings = {"caf\xC3\xA9 :", "x :", "\xC3\xBF :", "y :"};
    for (const auto& result : {Command({"--report", path, "--pane", "options"}),
                               Command({"--report", "--pane", "options"}, bytes)}) {
        EXPECT_EQ(result.Status, kExitOk);
        std::vector<std::string> names;
        for (const std::string& line : test::SplitLines(result.Out)) {
            if (line.ends_with(" :"))
                names.push_back(line);
        }
        EXPECT_EQ(names, headings);
    }
    auto converted = Command({"--convert", path, "--to", "tgf"});
    EXPECT_EQ(converted.Status, kExitOk);
    EXPECT_EQ(converted.Out, "caf\xC3\xA9\nx\n\xC3\xBF\ny\n#\nx caf\xC3\xA9\ny \xC3\xBF\n");
}

TEST(ReportMode, AValidNameReadsTheSameBesideAStrayByte) {
    // "\xFF" attacks the valid name "é": the stray byte is read as Latin-1
    // on its own, and "é" stays one argument with its own bytes.
    test::TempFolder folder;
    const std::string path = folder.Write("t.tgf", "\xC3\xA9\n\xFF\n#\n\xFF \xC3\xA9\n");
    auto converted = Command({"--convert", path, "--to", "tgf"});
    EXPECT_EQ(converted.Status, kExitOk) << converted.Err;
    EXPECT_EQ(converted.Out, "\xC3\xA9\n\xC3\xBF\n#\n\xC3\xBF \xC3\xA9\n");
    auto report = Command({"--report", path, "--pane", "options"});
    EXPECT_EQ(report.Status, kExitOk) << report.Err;
    EXPECT_EQ(OutLines(report).front(), "\xC3\xA9 :");
}

TEST(ReportMode, DoubleDashEndsTheOptions) {
    EXPECT_EQ(ParseArguments({"--report", "--", "--x"}).File, "--x");
    EXPECT_EQ(ParseArguments({"--report", "--pane", "options", "--", "-"}).File, "-");
    EXPECT_EQ(ParseArguments({"--", "-p"}).File, "-p");
    // A file named like an option is read, not taken for the option.
    test::TempFolder folder;
    folder.Write("--depth", "a b, b c\n");
    auto result =
        Command({"--report", "--pane", "options", "--", (folder.Path / "--depth").string()});
    EXPECT_EQ(result.Status, kExitOk) << result.Err;
    EXPECT_EQ(OutLines(result).front(), "a :");
    // Nor does a file named like a mode's option switch the mode: each of
    // these is a report of a file that does not exist.
    for (const char* name : {"--draw", "--convert", "-p", "--problems", "--help"}) {
        auto named = Command({"--report", "--", name});
        EXPECT_EQ(named.Status, kExitInputError) << name << ": " << named.Err;
        EXPECT_NE(named.Err.find(std::string("cannot read \"") + name + "\""), std::string::npos)
            << named.Err;
    }
}

TEST(ReportMode, AListCutAtItsCapIsACut) {
    // A hub of 25 ambiguous arguments and three pairs walk past the walk's
    // bound: the engine's lists, of 2^15 extensions each, stop at 1000.
    std::string text = "c";
    for (int i = 0; i < 12; ++i)
        text += " a" + std::to_string(i);
    for (int i = 0; i < 12; ++i)
        text += ", a" + std::to_string(i) + " b" + std::to_string(i) + ", b" + std::to_string(i) +
                " a" + std::to_string(i);
    for (int i = 0; i < 3; ++i)
        text += ", p" + std::to_string(i) + " q" + std::to_string(i) + ", q" + std::to_string(i) +
                " p" + std::to_string(i);
    auto result = Command({"--report", "--pane", "extensions"}, text);
    EXPECT_EQ(result.Status, kExitResultsCut) << result.Err;
    const std::vector<std::string> lines = OutLines(result);
    EXPECT_EQ(std::count(lines.begin(), lines.end(),
                         "The list stops at 1000 extensions: 1,000 of 32,768 shown."),
              3);
    EXPECT_NE(result.Err.find("32768 preferred, 32768 semi-stable, 32768 stable; "),
              std::string::npos)
        << result.Err;
    EXPECT_NE(result.Err.find("; the lists stop at their cap of 1000: 1,000 of 32,768 preferred, "
                              "1,000 of 32,768 semi-stable, 1,000 of 32,768 stable shown\n"),
              std::string::npos)
        << result.Err;
}

// On a terminal a name's control characters are escapes, in the panes and
// in the summary line; into a pipe or a file every byte goes as it is.
TEST(ReportMode, ShowsControlCharactersAsEscapesOnATerminal) {
    const std::string input = "e\x1B[2Jf x\x07y\n";
    for (const bool terminal : {true, false}) {
        const std::vector<std::string> args{"--report", "--depth", "0"};
        std::istringstream in(input);
        std::ostringstream out, err;
        RunCommandLine({args, in, out, err, kMemoryBudget, terminal, terminal});
        const std::string shown = out.str() + err.str();
        EXPECT_EQ(shown.find('\x1B') == std::string::npos, terminal) << shown;
        EXPECT_EQ(shown.find('\x07') == std::string::npos, terminal) << shown;
        EXPECT_EQ(out.str().find("e\\x1b[2Jf :") != std::string::npos, terminal) << out.str();
        EXPECT_EQ(err.str().find("e\\x1b[2Jf") != std::string::npos, terminal) << err.str();
    }
}

// Under a Turkish locale "i" and "İ" differ in letter case alone, as its
// collator says: they are one name in a labeling, as "a" and "A" are in
// any locale, so "i, x İ" there reads as "a, x A" does everywhere.
TEST(ReportMode, NameSetsIgnoreLetterCaseAsTheLocaleDoes) {
    const char* before = std::getenv("LANG");
    const std::string saved = before != nullptr ? before : "";
    const auto extensions = [](const char* locale, const std::string& theory) {
        ::setenv("LANG", locale, 1);
        return OutLines(Command({"--report", "--pane", "extensions"}, theory));
    };
    const std::vector<std::string> turkish = extensions("tr_TR.UTF-8", "i, x \xC4\xB0\n");
    const std::vector<std::string> cased = extensions("tr_TR.UTF-8", "a, x A\n");
    const std::vector<std::string> english = extensions("en_US.UTF-8", "i, x \xC4\xB0\n");
    ::setenv("LANG", saved.c_str(), 1);
    ASSERT_GE(turkish.size(), 7U);
    EXPECT_EQ(turkish[1], "  i");
    EXPECT_EQ(turkish[6], "  i (x)");
    EXPECT_EQ(cased[1], "  a");
    EXPECT_EQ(cased[6], "  a (x)");
    // Elsewhere İ is another letter than i.
    EXPECT_EQ(english[1], "  i \xC4\xB0 (x)");
}

// Output that goes nowhere, as into a full disk.
class FullBuffer final : public std::streambuf {
protected:
    int_type overflow(int_type) override { return traits_type::eof(); }
};

TEST(ReportMode, OutputThatCannotBeWrittenFails) {
    for (const char* arg : {"--help", "--version", "--report", "--convert"}) {
        std::vector<std::string> args{arg};
        if (std::string(arg) == "--convert")
            args.insert(args.end(), {"--to", "apx"});
        FullBuffer full;
        std::ostream out(&full);
        std::istringstream in("a b, b c");
        std::ostringstream err;
        EXPECT_EQ(RunCommandLine(args, in, out, err), kExitInputError) << arg;
        EXPECT_NE(err.str().find("velmora: cannot write the "), std::string::npos) << err.str();
    }
}

TEST(ReportMode, HelpAndVersion) {
    auto help = Command({"--help"});
    EXPECT_EQ(help.Status, kExitOk);
    EXPECT_NE(help.Out.find("--report [FILE]"), std::string::npos);
    auto version = Command({"--version"});
    EXPECT_EQ(version.Status, kExitOk);
    EXPECT_EQ(version.Out.rfind("velmora ", 0), 0u);
}

} // namespace
} // namespace velmora
