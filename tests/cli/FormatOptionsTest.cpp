/*
 * Checks that theories in notation, APX, TGF and ICCMA form are read, converted and refused
 * consistently by the command line. Reports are compared with one another after their timings are
 * removed, so two spellings of one theory must agree line by line. Conversions are compared with
 * exact text and also fed back in as input, so that a loss in one writer or reader shows up later
 * in the chain. Failures must give the right status, a message on standard error and no output.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "cli/CommandLine.h"
#include "support/CommandLine.h"
#include "support/RunText.h"
#include "support/TempFolder.h"

namespace velmora {
namespace {

using test::Command;
using test::CommandResult;

// Timings differ between two runs of the same theory, so they are taken out before reports are
// compared. A failed run is recorded here, with its error text, instead of showing up merely as a
// difference between lines.
std::vector<std::string> Report(const CommandResult& result) {
    EXPECT_EQ(result.Status, kExitOk) << result.Err;
    return test::WithoutTimings(test::SplitLines(result.Out));
}

// The folder comes from a macro set by the build, so the tests do not depend on the directory they
// are started in.
std::string Data(const char* name) {
    return std::string(VELMORA_FORMATS_DATA) + "/" + name;
}

using test::TempFolder;

// The format comes from the extension, or from --format.
TEST(FormatOptions, ReportTakesTheFormatFromTheExtension) {
    auto expected = Report(Command({"--report", Data("mixed.txt")}));
    // Guards the comparisons below: four reports that were all empty would be equal as well.
    ASSERT_GT(expected.size(), 20u);
    for (const char* name : {"mixed.apx", "mixed.tgf", "mixed.af"})
        EXPECT_EQ(Report(Command({"--report", Data(name)})), expected) << name;

    TempFolder folder;
    // With no extension to go by, --format has to decide. att(2,1) says that 2 attacks 1, which
    // notation writes the other way round: "1 2" is 1 followed by its attacker.
    std::string apxWithoutExtension = folder.Write("theory", "arg(1).arg(2).att(2,1).");
    EXPECT_EQ(Report(Command({"--report", apxWithoutExtension, "--format", "apx"})),
              Report(Command({"--report"}, "1 2")));
    // The name of a format is accepted in capitals, and the report runs without --report being
    // given. In TGF the line "2 1" after "#" runs from attacker to target, so it is again the
    // attack written "1 2" in notation.
    EXPECT_EQ(Report(Command({"--format", "TGF", "--pane", "options"}, "1\n2\n#\n2 1\n")),
              Report(Command({"--pane", "options"}, "1 2")));
    // An explicit notation reads an .apx file word by word.
    EXPECT_EQ(Report(Command({"--report", Data("reinstatement.apx"), "--format", "notation",
                              "--pane", "rephrased"}))[1],
              "arg(a). ");
}

// The rule of conversion: a file and its notation give the same report.
TEST(FormatOptions, AFileAndItsConvertedNotationGiveTheSameReport) {
    for (const char* name : {"mixed.apx", "mixed.tgf", "mixed.af", "reinstatement.apx"}) {
        SCOPED_TRACE(name);
        auto notation = Command({"--convert", Data(name), "--to", "notation"});
        ASSERT_EQ(notation.Status, kExitOk) << notation.Err;
        EXPECT_EQ(Report(Command({"--report", "-"}, notation.Out)),
                  Report(Command({"--report", Data(name)})));
    }
    // One line per argument, its attackers after it; c has none but keeps a line of its own.
    EXPECT_EQ(Command({"--convert", Data("reinstatement.apx"), "--to", "notation"}).Out,
              "a b\nb c\nc\n");
}

TEST(FormatOptions, ConvertPrintsEveryFormat) {
    struct Case {
        const char* to;
        const char* out;
    };
    // Arguments stand in the order they are first named: a, c, b. The other formats write the
    // attacker first, so "a c b" becomes c on a and b on a. ICCMA numbers the three 1, 2, 3, which
    // turns c on a into "2 1", and keeps the names in comment lines.
    const Case cases[] = {
        {"apx", "arg(a).\narg(c).\narg(b).\natt(c,a).\natt(b,a).\natt(a,b).\n"},
        {"tgf", "a\nc\nb\n#\nc a\nb a\na b\n"},
        {"iccma", "p af 3\n# 1 a\n# 2 c\n# 3 b\n2 1\n3 1\n1 3\n"},
        {"af", "p af 3\n# 1 a\n# 2 c\n# 3 b\n2 1\n3 1\n1 3\n"},
        {"notation", "a c b, b a\n"},
    };
    for (const Case& c : cases) {
        auto result = Command({"--convert", "-", "--to", c.to}, "a c b, b a\n");
        EXPECT_EQ(result.Status, kExitOk) << result.Err;
        EXPECT_EQ(result.Out, c.out) << c.to;
        EXPECT_EQ(result.Err, "");
    }
    // A conversion through every format and back keeps the framework.
    std::string text = Command({"--convert", Data("mixed.txt"), "--to", "apx"}).Out;
    // Each step reads standard input, which has no extension, so --format must repeat the format
    // the step before wrote.
    text = Command({"--convert", "--format", "apx", "--to", "tgf"}, text).Out;
    text = Command({"--convert", "--format", "tgf", "--to", "iccma"}, text).Out;
    text = Command({"--convert", "--format", "iccma", "--to", "notation"}, text).Out;
    // The self-attack of 5 and the argument 6, which has no attackers, must both survive all four
    // writers.
    EXPECT_EQ(text, "1 2\n2 3 4\n3 4\n4 3\n5 5\n6\n");
}

TEST(FormatOptions, FaultsAndBadUsage) {
    TempFolder folder;
    std::string undeclared = folder.Write("bad.apx", "arg(a).\n\natt(b,a).\n");
    std::string blank = folder.Write("blank.tgf", "a\nmy arg\n#\n");
    struct Case {
        std::vector<std::string> args;
        std::string input;
        int status;
        std::string message; // part of what standard error says
    };
    const Case cases[] = {
        {{"--report", undeclared},
         "",
         kExitInputError,
         "cannot read \"" + undeclared +
             "\" as APX: line 3: the attack names \"b\", which no arg fact declares"},
        {{"--convert", blank, "--to", "apx"},
         "",
         kExitInputError,
         "as TGF: line 2: the input notation cannot hold the name \"my arg\": it holds a blank"},
        {{"--format", "iccma"},
         "p af 2\n1 3\n",
         kExitInputError,
         "cannot read standard input as ICCMA'23: line 2: the attack names argument 3"},
        {{"--convert", "--to", "tgf"},
         "a #\n",
         kExitInputError,
         "the argument \"#\" cannot be written in TGF"},
        {{"--convert", "--to", "apx"}, "a b, \n", kExitInputError, "an empty statement"},
        {{"--report", "--format", "dot"}, "", kExitUsage, "unknown format \"dot\""},
        {{"--report", "--format"}, "", kExitUsage, "option --format needs a value"},
        {{"--convert", "x.apx"}, "", kExitUsage, "--convert needs --to FORMAT"},
        {{"--report", "--to", "apx"}, "", kExitUsage, "--to goes with --convert"},
        {{"--convert", "--to", "apx", "--pane", "trace"}, "", kExitUsage, "belong to the report"},
        {{"--report", "--convert", "--to", "apx"}, "", kExitUsage, "not both"},
    };
    for (const Case& c : cases) {
        auto result = Command(c.args, c.input);
        EXPECT_EQ(result.Status, c.status) << c.message;
        // Even when the theory is read before the fault is found, nothing may reach standard
        // output, where a script could take it for a result.
        EXPECT_EQ(result.Out, "") << c.message;
        EXPECT_NE(result.Err.find(c.message), std::string::npos) << result.Err;
    }
}

TEST(FormatOptions, HelpNamesTheFormats) {
    auto help = Command({"--help"});
    for (const char* word :
         {"--convert [FILE] --to FORMAT", "--format NAME", ".apx", ".tgf", ".af or .i23"})
        EXPECT_NE(help.Out.find(word), std::string::npos) << word;
}

} // namespace
} // namespace velmora
