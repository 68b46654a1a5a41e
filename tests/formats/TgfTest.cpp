/*
 * Checks the TGF reader and writer, a format that lists one name a line, then a "#" line, then
 * attacks as attacker and target. Good and bad files go through the shared tables, and the writer
 * is tested for its exact text and for refusing names that its own lines could not carry.
 */
#include <gtest/gtest.h>

#include "FormatCases.h"
#include "formats/Tgf.h"

namespace velmora {
namespace {

using test::BadFile;
using test::GoodFile;

TEST(ReadTgf, GoodFiles) {
    // Only a "#" that stands alone on its line ends the names, blanks around it aside, so "#x" is
    // an ordinary name. Without that line the whole file is names.
    const GoodFile files[] = {
        {"arguments, #, attacks", "a\nb\nc\n#\nb a\nc b\n", "a(b) b(c) c"},
        {"tabs, blanks and CR LF", " a \r\n\tb\r\n # \r\nb\ta\r\n  a   b  \r\n", "a(b) b(a)"},
        {"no attacks and no #", "x\ny\n", "x y"},
        {"nothing after #", "x\n#\n", "x"},
        {"blank lines anywhere", "\na\n\nb\n\n#\n\nb a\n\n", "a(b) b"},
        {"attack from a later argument", "a\nb\nc\n#\nc a\n", "a(c) b c"},
        {"repeated lines count once", "a\nb\na\n#\nb a\nb a\na a\n", "a(b a) b"},
        {"names TGF allows and the notation holds",
         "#x\n\xC3\xA9t\xC3\xA9\nA(1)\n-\n#\n#x A(1)\n\xC3\xA9t\xC3\xA9 -\n",
         "#x \xC3\xA9t\xC3\xA9 A(1)(#x) -(\xC3\xA9t\xC3\xA9)"},
        {"no final line feed", "a\n#\na a", "a(a)"},
        {"empty file", "", ""},
    };
    for (const GoodFile& file : files)
        test::ExpectGood(TFormat::Tgf, file);
}

TEST(ReadTgf, BadFiles) {
    // Below the "#" line a tab parts two names, so above it a tab inside a name is refused,
    // although the notation could hold it. A second "#" is read as an attack line with a single
    // name, hence "holds 1".
    const BadFile files[] = {
        {"name with a blank", "a\nmy arg\n#\n", 2,
         "the input notation cannot hold the name \"my arg\": it holds a blank"},
        {"an id and a label", "1 first\n2 second\n#\n1 2\n", 1, "\"1 first\": it holds a blank"},
        {"name with a comma", "a,b\n", 1, "\"a,b\": it holds a comma"},
        {"name with a tab", "a\tb\n", 1, "\"a\\tb\" holds a tab"},
        {"undeclared attacker", "a\n#\nb a\n", 3,
         "the attack names \"b\", which is not listed above the \"#\" line"},
        {"undeclared target", "a\n#\na a\na c\n", 4, "\"c\""},
        {"attack with one name", "a\n#\na\n", 3,
         "holds two names, ATTACKER TARGET; this one "
         "holds 1"},
        {"attack with a label", "a\nb\n#\na b label\n", 4, "this one holds more"},
        {"a second #", "a\n#\na a\n#\n", 4, "this one holds 1"},
        {"NUL inside a name", std::string("a\0b\n", 4), 1, "NUL"},
    };
    for (const BadFile& file : files)
        test::ExpectBad(TFormat::Tgf, file);
}

TEST(WriteTgf, WritesNamesThenAttacks) {
    // Creation order is a, c, b, d, #x. The attacks follow that order by target, so "d #x", where
    // d is the attacker, comes last.
    auto framework = FrameworkOfLines({"a c b", "b c", "d", "#x d"});
    EXPECT_EQ(WriteTgf(framework), "a\nc\nb\nd\n#x\n#\nc a\nb a\nc b\nd #x\n");
}

TEST(WriteTgf, RefusesNamesItCannotWriteBack) {
    struct Case {
        std::vector<std::string> lines;
        const char* message;
    };
    // An argument "#" would read back as the line that ends the names, and "a\tb" as two names in
    // an attack. The last case is the empty name left by a blank statement.
    const Case cases[] = {
        {{"a #"}, "the argument \"#\" cannot be written in TGF"},
        {{"a\tb c"}, "the argument \"a\\tb\" cannot be written in TGF: it holds a tab"},
        {{"a b, "}, "the argument \" \" of an empty statement"},
    };
    // ADD_FAILURE does not end the test, so one name that is wrongly written does not hide the
    // cases after it.
    for (const Case& c : cases) {
        try {
            WriteTgf(FrameworkOfLines(c.lines));
            ADD_FAILURE() << c.lines[0] << " was written";
        } catch (const TFormatError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

} // namespace
} // namespace velmora
