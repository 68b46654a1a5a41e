// The report's labellings: --semantics LIST lists each semantics' extensions
// as three-valued labellings under its heading, and a list that reaches the
// cap says how many there are and cuts the report's results.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "cli/CommandLine.h"
#include "cli/Usage.h"
#include "support/CommandLine.h"
#include "support/PeakMemory.h"
#include "support/RunText.h"

namespace velmora {
namespace {

using test::Command;
using test::CommandResult;
using TLines = std::vector<std::string>;

TLines OutLines(const CommandResult& result) {
    return test::WithoutTimings(test::SplitLines(result.Out));
}

// b attacks a, c attacks b, a attacks c: the odd cycle of three.
constexpr const char* kOddCycle = "a b\nb c\nc a\n";

TEST(LabellingsPane, lists_each_semantics_under_its_heading_in_the_order_asked) {
    const CommandResult result = Command(
        {"--report", "--pane", "labellings", "--semantics", "CO,CF2,ST,STG,CF2"}, kOddCycle);
    EXPECT_EQ(result.Status, kExitOk) << result.Err;
    EXPECT_EQ(OutLines(result), (TLines{"Complete extensions",
                                        "  <Empty> [a b c]",
                                        "",
                                        "# ms elapsed",
                                        "",
                                        "CF2 extensions",
                                        "  a (c) [b]",
                                        "  b (a) [c]",
                                        "  c (b) [a]",
                                        "",
                                        "# ms elapsed",
                                        "",
                                        "Stable extensions",
                                        "  <None>",
                                        "",
                                        "# ms elapsed",
                                        "",
                                        "Stage extensions",
                                        "  a (c) [b]",
                                        "  b (a) [c]",
                                        "  c (b) [a]",
                                        "",
                                        "# ms elapsed"}));
}

TEST(LabellingsPane, shows_in_out_and_undec_of_every_argument) {
    // The cycle feeding d (c attacks d): CF2 {a, d}, {b, d} and {c}, each
    // with what it attacks OUT and the rest UNDEC; the grounded extension
    // and the one admissible set decide nothing.
    const CommandResult result = Command(
        {"--report", "--pane", "labellings", "--semantics", "CF2,GR,AD"}, "a b\nb c\nc a\nd c\n");
    EXPECT_EQ(result.Status, kExitOk) << result.Err;
    EXPECT_EQ(
        OutLines(result),
        (TLines{"CF2 extensions", "  a d (c) [b]", "  b d (a) [c]", "  c (b d) [a]", "",
                "# ms elapsed", "", "Grounded extension", "  <Empty> [a b c d]", "", "# ms elapsed",
                "", "Admissible sets", "  <Empty> [a b c d]", "", "# ms elapsed"}));
}

TEST(LabellingsPane, all_gives_the_thirteen_headings_in_their_order) {
    const CommandResult result =
        Command({"--report", "--pane", "labellings", "--semantics", "all"}, "a b\n");
    EXPECT_EQ(result.Status, kExitOk) << result.Err;
    TLines headings;
    for (const std::string& line : OutLines(result))
        if (!line.empty() && line[0] != ' ' && line[0] != '#')
            headings.push_back(line);
    EXPECT_EQ(headings,
              (TLines{"Conflict-free sets", "Admissible sets", "Naive sets", "Complete extensions",
                      "Grounded extension", "Preferred extensions", "Stable extensions",
                      "Semi-stable extensions", "Stage extensions", "Ideal extension",
                      "Eager extension", "CF2 extensions", "Stage2 extensions"}));
}

TEST(LabellingsPane, an_empty_theory_gives_empty_alone) {
    const CommandResult result =
        Command({"--report", "--pane", "labellings", "--semantics", "PR,CF"}, "");
    EXPECT_EQ(result.Status, kExitOk) << result.Err;
    EXPECT_EQ(OutLines(result), (TLines{"Preferred extensions", "  <Empty>", "", "# ms elapsed", "",
                                        "Conflict-free sets", "  <Empty>", "", "# ms elapsed"}));
}

TEST(LabellingsPane, the_whole_report_gains_the_pane_only_when_asked) {
    const CommandResult plain = Command({"--report"}, kOddCycle);
    EXPECT_EQ(plain.Out.find("[labellings]"), std::string::npos);
    const CommandResult asked = Command({"--report", "--semantics", "GR"}, kOddCycle);
    const TLines lines = OutLines(asked);
    const auto at = std::find(lines.begin(), lines.end(), "[labellings]");
    ASSERT_NE(at, lines.end());
    EXPECT_LT(std::find(lines.begin(), lines.end(), "[extensions]"), at);
    EXPECT_EQ(TLines(at + 1, lines.end()),
              (TLines{"Grounded extension", "  <Empty> [a b c]", "", "# ms elapsed"}));
    // The other panes are those of the plain report.
    EXPECT_EQ(TLines(lines.begin(), at), OutLines(plain));
}

// Ten mutual attacks: 3^10 = 59,049 complete extensions.
TEST(LabellingsPane, stops_at_the_cap_with_the_exact_count_and_cuts_the_results) {
    std::string pairs;
    for (int i = 0; i < 10; ++i) {
        const std::string n = std::to_string(i);
        pairs += "a" + n + " b" + n + ", b" + n + " a" + n + "\n";
    }
    const CommandResult result =
        Command({"--report", "--pane", "labellings", "--semantics", "CO,GR"}, pairs);
    EXPECT_EQ(result.Status, kExitResultsCut);
    const TLines lines = OutLines(result);
    ASSERT_GT(lines.size(), 1002U);
    EXPECT_EQ(lines[0], "Complete extensions");
    for (std::size_t i = 1; i <= 1000; ++i)
        ASSERT_TRUE(lines[i].starts_with("  ")) << i << ": " << lines[i];
    EXPECT_EQ(lines[1001], "The list stops at 1000 extensions: 1,000 of 59,049 shown.");
    // Each labelling once, in the order of labellings.
    EXPECT_TRUE(std::is_sorted(lines.begin() + 1, lines.begin() + 1001));
    EXPECT_EQ(std::adjacent_find(lines.begin() + 1, lines.begin() + 1001), lines.begin() + 1001);
    // The list after it is whole.
    EXPECT_EQ(lines.back(), "# ms elapsed");
    EXPECT_NE(result.Err.find("1,000 of 59,049 CO labellings shown"), std::string::npos)
        << result.Err;
}

// Takes a report's text line by line without keeping it: per heading, how
// many labelling lines follow it and the line that ends them.
class TListTally final : public std::streambuf {
public:
    struct TList {
        std::size_t Labellings = 0;
        std::string After; // the start of the first line that is no labelling line
    };
    std::map<std::string, TList> Lists;

protected:
    int overflow(int c) override {
        if (c == traits_type::eof())
            return 0;
        if (c != '\n') {
            if (Line.size() < 64) // a labelling line is told by its start
                Line += static_cast<char>(c);
            return c;
        }
        if (Line.starts_with("  ")) {
            Lists[Heading].Labellings += Reading ? 1 : 0;
        } else if (Reading) {
            Lists[Heading].After = Line;
            Reading = false;
        } else if (!Line.empty() && !Line.ends_with("ms elapsed")) {
            Heading = Line;
            Reading = true;
        }
        Line.clear();
        return c;
    }

private:
    std::string Line, Heading;
    bool Reading = false;
};

// 2,500 disjoint mutual attacks: every list but those of the one grounded,
// ideal and eager extension stops at its cap, and each of its lines names
// all 5,000 arguments. The report without them peaks at about 270 MB. As
// name sets the thirteen lists took about 1 GB more, and the guard stopped
// them; as argument ids they take some 80 MB, and their 280 MB of text
// goes out a line at a time.
TEST(LabellingsPane, lists_of_long_lines_keep_to_the_memory_bound) {
    if (!test::ResidentIsHeldMemory())
        GTEST_SKIP() << "freed memory stays resident here; the test runs once more without that";
    std::string pairs;
    for (int i = 0; i < 2500; ++i) {
        const std::string n = std::to_string(i);
        pairs += "a" + n + " b" + n + ", b" + n + " a" + n + "\n";
    }
    const std::size_t bound = std::size_t{768} << 20;
    const bool measured = test::ResetPeakResident() && test::ResidentIsHeldMemory();
    const std::optional<std::size_t> before = test::PeakResidentBytes();
    TListTally tally;
    std::ostream out(&tally);
    std::istringstream in(pairs);
    std::ostringstream err;
    const int status = RunCommandLine({"--report", "--pane", "labellings", "--semantics", "all"},
                                      in, out, err, bound);
    const std::optional<std::size_t> peak = test::PeakResidentBytes();

    EXPECT_EQ(status, kExitResultsCut) << err.str().substr(0, 300);
    EXPECT_EQ(err.str().find("stopped"), std::string::npos) << err.str().substr(0, 300);
    ASSERT_EQ(tally.Lists.size(), 13U);
    for (const auto& [heading, list] : tally.Lists) {
        const bool one = !heading.ends_with('s');
        EXPECT_EQ(list.Labellings, one ? 1U : 1000U) << heading;
        EXPECT_TRUE(
            list.After.starts_with(one ? "" : "The list stops at 1000 extensions: 1,000 of "))
            << heading << ": " << list.After;
    }
    if (measured && before && peak) {
        EXPECT_LT(*peak > *before ? *peak - *before : 0, bound / 4 * 3)
            << "peak " << ((*peak - *before) >> 20) << " MB";
    }
}

TEST(LabellingsPane, refuses_what_it_cannot_list_as_bad_usage) {
    const std::vector<std::vector<std::string>> usage = {
        {"--report", "--semantics", "XY"},
        {"--report", "--semantics", "co"},
        {"--report", "--semantics", "CO,,PR"},
        {"--report", "--semantics", ""},
        {"--report", "--semantics"},
        {"--report", "--semantics", "CO", "--semantics", "PR"},
        {"--report", "--pane", "labellings"},
        {"--convert", "--to", "apx", "--semantics", "CO"},
    };
    for (const auto& args : usage) {
        const CommandResult result = Command(args, kOddCycle);
        EXPECT_EQ(result.Status, kExitUsage) << args.back();
        EXPECT_EQ(result.Out, "");
        EXPECT_TRUE(result.Err.starts_with("velmora: ")) << result.Err;
    }
}

} // namespace
} // namespace velmora
