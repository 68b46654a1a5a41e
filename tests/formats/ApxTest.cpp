/*
 * Checks the APX reader and writer on small texts. ExpectGood reads each good file twice, once as
 * a framework and once as Input pane lines that are then typed in, and wants the same compact
 * shape from both. ExpectBad wants a TFormatError with the given line and some words of its
 * message. The writer's tests compare the exact text, and the quoting test also feeds that text
 * back to the reader.
 */
#include <gtest/gtest.h>

#include "FormatCases.h"
#include "formats/Apx.h"

namespace velmora {
namespace {

using test::BadFile;
using test::GoodFile;

// In att(b,a) the first name attacks the second, so b lands in the parentheses after a. The order
// of the arg facts alone sets the order of the arguments, which is why att(c,a) on the first line
// still gives "a(c) b c".
TEST(ReadApx, GoodFiles) {
    // A repeated fact keeps its first place: att(y,t), att(x,t), att(y,t) give t(y x). The byte
    // order mark has a string literal of its own because a hex escape takes in each hex digit that
    // follows, here the "a" of "arg".
    const GoodFile files[] = {
        {"facts a line", "arg(a).\narg(b).\narg(c).\natt(b,a).\natt(c,b).\n", "a(b) b(c) c"},
        {"blanks around tokens, no final line feed", "  arg ( a ) .\narg(\tb\t).\r\natt( b , a ) .",
         "a(b) b"},
        {"comments",
         "% two arguments\narg(a). % the first\n%* a block\ncomment *% arg(b).\n"
         "att(a,b).%last",
         "a b(a)"},
        {"several facts on a line", "arg(a).arg(b). att(a,a). att(b,a).", "a(a b) b"},
        {"an attack before its declarations", "att(c,a).\narg(a).\narg(b).\narg(c).\n", "a(c) b c"},
        {"repeated facts count once", "arg(a).\narg(b).\narg(a).\natt(b,a).\natt(b,a).\n",
         "a(b) b"},
        {"attackers in the file's order", "arg(t).arg(x).arg(y).att(y,t).att(x,t).att(y,t).",
         "t(y x) x y"},
        {"numbers and mixed case", "arg(1).arg(a1B_2).arg(-3).att(-3,1).", "1(-3) a1B_2 -3"},
        {"quoted names with escapes",
         "arg(\"a\\\"q\").arg(\"back\\\\slash\").arg(\"#x\").att(\"#x\",\"a\\\"q\").",
         "a\"q(#x) back\\slash #x"},
        {"quoted and bare spellings are one name", "arg(a).arg(\"a\").arg(\"b\").att(b,\"a\").",
         "a(b) b"},
        {"names the notation holds but ASP does not quote",
         "arg(\"A(1)\").arg(\"\xC3\xA9t\xC3\xA9\").arg(\"x\ty\").att(\"x\ty\",\"A(1)\").",
         "A(1)(x\ty) \xC3\xA9t\xC3\xA9 x\ty"},
        {"byte order mark",
         "\xEF\xBB\xBF"
         "arg(a).",
         "a"},
        {"empty file", "", ""},
        {"only comments", "% nothing\n\n  \n", ""},
    };
    for (const GoodFile& file : files)
        test::ExpectGood(TFormat::Apx, file);
}

TEST(ReadApx, BadFiles) {
    const BadFile files[] = {
        {"missing dot", "arg(a).\narg(b)\natt(a,b).", 3,
         "expected \".\" at the end of the fact, "
         "found \"att\""},
        {"missing dot at the end", "arg(a)", 1, "found the end of the file"},
        {"unknown fact", "arg(a).\n\nedge(a,a).", 3,
         "expected a fact arg(NAME). or "
         "att(ATTACKER,TARGET)., found \"edge\""},
        {"no parenthesis", "arg a.", 1, "expected \"(\" after \"arg\""},
        {"attack with one name", "arg(a).\natt(a).", 2, "expected \",\" after the attacker's"},
        {"attack with three names", "arg(a).\natt(a,a,a).", 2,
         "expected \")\" after the "
         "attacked"},
        {"empty name", "arg().", 1, "expected a name, found \")\""},
        {"undeclared attacker", "arg(a).\n\natt(b,a).\n", 3,
         "the attack names \"b\", which no arg fact declares"},
        {"undeclared target", "arg(a).\natt(a,zz).\n", 2, "\"zz\""},
        {"quoted name with a blank", "arg(a).\narg(\"my arg\").\n", 2,
         "the input notation cannot hold the name \"my arg\": it holds a blank"},
        {"quoted name with a comma", "arg(\"a,b\").", 1, "\"a,b\": it holds a comma"},
        {"quoted empty name", "arg(a).\narg(\"\").", 2, "\"\": it is empty"},
        {"quoted line feed escape", "arg(\"a\\nb\").", 1, "it holds a line break"},
        {"quoted name with a tab at its end", "arg(\"a\t\").", 1, "\"a\\t\": it begins or ends"},
        {"unclosed quote", "arg(a).\narg(\"b).\narg(c).", 2, "the quoted name is not closed"},
        {"unknown escape", "arg(\"a\\tb\").", 1, "unknown escape \"\\t\""},
        {"unclosed block comment", "arg(a).\n%* open\n\nnever closed", 2,
         "the comment \"%*\" is not closed"},
        {"control character", "arg(a\x01).", 1,
         "expected \")\" after the argument's name, found "
         "\"\\x01\""},
        {"NUL in a quoted name", std::string("arg(\"a\0b\").", 11), 1, "NUL"},
        {"line counted past a block comment", "%* one\ntwo\nthree *% arg(a)\n.\nfoo", 5,
         "found \"foo\""},
    };
    for (const BadFile& file : files)
        test::ExpectBad(TFormat::Apx, file);
}

TEST(WriteApx, QuotesWhatIsNoBareConstant) {
    struct Case {
        std::string name, written;
    };
    // A number stays bare unless it has a leading zero, so 0 and 12 are bare and 012 is quoted.
    // "not" is spelled like a bare name but is a keyword in ASP, so it needs quotes too.
    const Case cases[] = {
        {"a", "a"},
        {"a1B_c", "a1B_c"},
        {"12", "12"},
        {"0", "0"},
        {"012", "\"012\""},
        {"not", "\"not\""},
        {"A", "\"A\""},
        {"_a", "\"_a\""},
        {"a-b", "\"a-b\""},
        {"x\"y", "\"x\\\"y\""},
        {"p\\q", "\"p\\\\q\""},
        {"\xC3\xA9", "\"\xC3\xA9\""},
        {"#x", "\"#x\""},
        {"a.b", "\"a.b\""},
        {"%c", "\"%c\""},
    };
    for (const Case& c : cases) {
        // One argument that attacks itself puts the name in all three places where it can be
        // written: the arg fact, the attacker and the target.
        TFramework framework;
        framework.Names = {c.name};
        framework.Attackers = {{0}};
        std::string text = WriteApx(framework);
        EXPECT_EQ(text, "arg(" + c.written + ").\natt(" + c.written + "," + c.written + ").\n");
        // The shape shows names without quotes or escapes, so this holds only if the reader undoes
        // exactly what the writer added.
        EXPECT_EQ(test::Shape(ReadApx(text)), c.name + "(" + c.name + ")") << text;
    }
}

TEST(WriteApx, AttacksFollowEachArgumentsAttackers) {
    // Names are created as they are first met, target before attackers: a, c, b, then d. The
    // attacks are then grouped by target in that order, so both attacks on a come before the one
    // on b.
    auto framework = FrameworkOfLines({"a c b", "b c", "d"});
    EXPECT_EQ(WriteApx(framework), "arg(a).\narg(c).\narg(b).\narg(d).\n"
                                   "att(c,a).\natt(b,a).\natt(c,b).\n");
}

} // namespace
} // namespace velmora
