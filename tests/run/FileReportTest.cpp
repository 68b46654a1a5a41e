/*
 * Runs the same framework through the report once from its notation text and once from each of
 * three file formats, and requires all four panes to match. Each file becomes statement lines that
 * take the same path as the reference text.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "formats/TheoryFile.h"
#include "formats/TheoryFormat.h"
#include "support/RunText.h"

namespace velmora {
namespace {

using Lines = std::vector<std::string>;

std::string Contents(const std::string& name) {
    std::ifstream file(std::string(VELMORA_FORMATS_DATA) + "/" + name, std::ios::binary);
    // EXPECT does not end the call: a file that fails to open is reported by name and reads as an
    // empty string.
    EXPECT_TRUE(file) << name;
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The same framework written by hand in each format gives the report of its
// notation, pane by pane.
TEST(TheoryFile, AFileGivesTheReportOfItsNotation) {
    TTheory theory;
    auto expected = test::RunReport(theory, Contents("mixed.txt"));
    // Without this, empty Options panes would match each other and prove nothing.
    ASSERT_FALSE(expected.Options.empty());
    for (const char* name : {"mixed.apx", "mixed.tgf", "mixed.af"}) {
        SCOPED_TRACE(name);
        Lines lines = ReadTheoryFile(Contents(name), FormatOfPath(name));
        std::string text;
        for (const std::string& line : lines)
            text += line + "\n";
        auto report = test::RunReport(theory, text);
        EXPECT_EQ(report.Rephrased, expected.Rephrased);
        EXPECT_EQ(report.Trace, expected.Trace);
        EXPECT_EQ(report.Options, expected.Options);
        EXPECT_EQ(report.Extensions, expected.Extensions);
    }
}

} // namespace
} // namespace velmora
