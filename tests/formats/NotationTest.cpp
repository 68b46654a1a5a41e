/*
 * Checks how frameworks become lines of the input notation and back, and the helpers for names,
 * formats and messages around it. The central promise is that typing the lines from
 * NotationOfFramework creates the same arguments in the same order with the same attackers. It is
 * tested on hand-made cases, on a long one whose lines must wrap, and on random frameworks. The
 * rest covers splitting text into lines, refusing names that could not be read back, and choosing
 * a format from a path or a name.
 */
#include <gtest/gtest.h>

#include <random>

#include "FrameworkShape.h"
#include "formats/Notation.h"
#include "formats/TheoryFile.h"
#include "formats/TheoryFormat.h"
#include "model/Framework.h"

namespace velmora {
namespace {

using Lines = std::vector<std::string>;

// Builds a framework directly, without the parser, so that a test can choose an order that typing
// would not give. The list at position i holds the indices of the attackers of names[i].
TFramework Make(Lines names, std::vector<std::vector<std::uint32_t>> attackers) {
    TFramework framework;
    framework.Names = std::move(names);
    framework.Attackers = std::move(attackers);
    // Gives arguments without a list an empty one, as Shape looks up a list for each name. The
    // size comes from framework.Names because names has been moved from.
    framework.Attackers.resize(framework.Names.size());
    return framework;
}

TEST(UnholdableReason, NamesWhatTheNotationCannotHold) {
    struct Case {
        std::string name;
        const char* reason; // nullptr: holdable
    };
    // A tab or other control character is refused only at the ends of a name; inside, as in
    // "a\tb", it is held. A blank, comma, line break or NUL is refused wherever it stands.
    const Case cases[] = {
        {"a", nullptr},
        {"#x", nullptr},
        {"a\tb", nullptr},
        {"\xC3\xA9t\xC3\xA9", nullptr},
        {"(a)", nullptr},
        {"", "it is empty"},
        {"a b", "it holds a blank"},
        {"a,b", "it holds a comma"},
        {"a\nb", "it holds a line break"},
        {"a\rb", "it holds a line break"},
        {std::string("a\0b", 3), "it holds a NUL character"},
        {"\ta", "it begins or ends with a control character"},
        {"a\t", "it begins or ends with a control character"},
        {"a\x01", "it begins or ends with a control character"},
    };
    for (const Case& c : cases) {
        // The reason is empty for a name that can be held. value_or below turns an unexpected
        // acceptance into a readable mismatch instead of reading an empty optional.
        auto reason = UnholdableReason(c.name);
        if (c.reason == nullptr)
            EXPECT_FALSE(reason) << QuotedName(c.name) << ": " << *reason;
        else
            EXPECT_EQ(reason.value_or("holdable"), c.reason) << QuotedName(c.name);
    }
}

TEST(NotationOfFramework, OneStatementPerArgumentInDeclarationOrder) {
    // b attacks a, c attacks b: every attacker is declared after its target
    // and created by its target's statement, in declaration order anyway.
    auto plain = Make({"a", "b", "c"}, {{1}, {2}, {}});
    // "a b" creates a and b, and "b c" then adds c, so no extra line is needed. The parentheses
    // around the list keep the macro from splitting it at its commas.
    EXPECT_EQ(NotationOfFramework(plain), (Lines{"a b", "b c", "c"}));

    // c attacks a: "a c" alone would create c before b, so a first line
    // names a and b.
    auto early = Make({"a", "b", "c"}, {{2}, {}, {}});
    // The comma separates statements: "a, b" creates both without attackers, and "a c" can then
    // add c in third place. The later "b" and "c" create nothing new.
    EXPECT_EQ(NotationOfFramework(early), (Lines{"a, b", "a c", "b", "c"}));
    EXPECT_EQ(test::TypedShape(NotationOfFramework(early)), "a(c) b c");

    // Self-attacks, attackers declared before their target, several attackers
    // in the file's order.
    auto mixed = Make({"x", "y", "z"}, {{0}, {2, 0}, {1}});
    // y lists z before x, and the statement keeps that order. z is still created third, because "x
    // x" has created x and "y z x" creates y before z.
    EXPECT_EQ(NotationOfFramework(mixed), (Lines{"x x", "y z x", "z y"}));
    EXPECT_EQ(test::TypedShape(NotationOfFramework(mixed)), "x(x) y(z x) z(y)");

    EXPECT_EQ(NotationOfFramework(TFramework{}), Lines{});
}

TEST(NotationOfFramework, LongOrderFixingLinesWrap) {
    // 300 arguments, each attacked by the last one: the last one would be
    // created second.
    Lines names;
    for (int i = 0; i < 300; ++i)
        names.push_back("arg" + std::to_string(i));
    // Index 299 is the last argument, so it also attacks itself.
    std::vector<std::vector<std::uint32_t>> attackers(300, std::vector<std::uint32_t>{299});
    auto framework = Make(names, attackers);
    Lines lines = NotationOfFramework(framework);
    // The 300 statements come last, after the lines that fix the order. Those must name arg0 to
    // arg298, 1684 characters even without separators, which at 80 a line takes at least 22 lines.
    ASSERT_GT(lines.size(), 300u + 20);
    // Looks only at the lines before the last 300. Adding 300 to i avoids a subtraction that would
    // wrap around in unsigned numbers if there were fewer lines.
    for (std::size_t i = 0; i + 300 < lines.size(); ++i)
        EXPECT_LE(lines[i].size(), 80u) << lines[i];
    EXPECT_EQ(test::TypedShape(lines), test::Shape(framework));
}

// The notation of any framework gives it back exactly: arguments created in
// declaration order, attackers in the file's order.
TEST(NotationOfFramework, TypingTheTextGivesTheFrameworkBack) {
    // The fixed seed makes each run draw the same frameworks, so the round named in a failure can
    // be repeated.
    std::mt19937 random(20240611);
    for (int round = 0; round < 300; ++round) {
        std::uint32_t count = 1 + random() % 12;
        Lines names;
        // The index at the end keeps the names distinct, whichever letter is drawn.
        for (std::uint32_t i = 0; i < count; ++i)
            names.push_back((random() % 2 ? "n" : "N") + std::to_string(i));
        std::vector<std::vector<std::uint32_t>> attackers(count);
        for (std::uint32_t target = 0; target < count; ++target) {
            // Keeps an attacker that is drawn twice from being listed twice. A target therefore
            // gets zero to three distinct attackers, possibly itself among them.
            std::vector<bool> used(count, false);
            for (std::uint32_t k = random() % 4; k > 0; --k) {
                std::uint32_t attacker = random() % count;
                if (!used[attacker])
                    attackers[target].push_back(attacker);
                used[attacker] = true;
            }
        }
        auto framework = Make(names, attackers);
        ASSERT_EQ(test::TypedShape(NotationOfFramework(framework)), test::Shape(framework))
            << "round " << round;
    }
}

TEST(NotationLines, SplitsAFileIntoThePanesLines) {
    EXPECT_EQ(NotationLines(""), Lines{});
    // A final line feed ends the last line and does not begin an empty one.
    EXPECT_EQ(NotationLines("a b\n"), Lines{"a b"});
    // Blank lines inside the text are kept, and a last line without a line feed counts.
    EXPECT_EQ(NotationLines("a b\r\nb c\r\n\r\nc"), (Lines{"a b", "b c", "", "c"}));
    EXPECT_EQ(NotationLines("\xEF\xBB\xBF"
                            "a b\n"),
              Lines{"a b"});
    // A carriage return is dropped only before a line feed; alone it stays in the line.
    EXPECT_EQ(NotationLines("a\rb"), Lines{"a\rb"});
    // Each line gets its line feed, the last one too, which is what lets the split below return
    // the same lines.
    EXPECT_EQ(NotationText({"a b", "", "c"}), "a b\n\nc\n");
    EXPECT_EQ(NotationLines(NotationText({"a b", "", "c"})), (Lines{"a b", "", "c"}));
}

TEST(RequireHoldableNames, RefusesWhatCouldNotBeReadBack) {
    // The blank statement after the comma makes the argument " ".
    auto blank = FrameworkOfLines({"a b, "});
    // The framework holds the name without its closing blank, so it is empty here.
    EXPECT_EQ(blank.Names, (Lines{"a", "b", ""}));
    try {
        RequireHoldableNames(blank, "APX");
        FAIL() << "the empty name was accepted";
    } catch (const TFormatError& error) {
        // The fault lies in the framework and not in a file, so there is no line to name.
        EXPECT_EQ(error.Line, 0);
        EXPECT_NE(error.Message.find("empty statement"), std::string::npos) << error.what();
    }
    // A tab typed before a blank stays at the end of the word.
    auto tab = FrameworkOfLines({"a\t b"});
    try {
        RequireHoldableNames(tab, "TGF");
        FAIL() << "the name ending in a tab was accepted";
    } catch (const TFormatError& error) {
        EXPECT_STREQ(error.what(), "the argument \"a\\t\" cannot be written in TGF: it begins "
                                   "or ends with a control character, so it could not be "
                                   "read back");
    }
    // A tab inside a name passes this shared check, though TGF refuses it by a rule of its own.
    EXPECT_NO_THROW(RequireHoldableNames(FrameworkOfLines({"a b c", "b\tx a"}), "APX"));
}

TEST(TheoryFormat, NamesAndExtensions) {
    struct Case {
        const char* path;
        TFormat format;
    };
    // Only the last extension of the last path part counts, in either case: "dir.tgf/THEORY.APX"
    // is APX. Where there is none, as in ".apx", or an unknown one, the format is the notation.
    const Case cases[] = {
        {"theory.apx", TFormat::Apx},
        {"dir.tgf/THEORY.APX", TFormat::Apx},
        {"a.tgf", TFormat::Tgf},
        {"a.af", TFormat::Iccma},
        {"a.I23", TFormat::Iccma},
        {"a.txt", TFormat::Notation},
        {"a", TFormat::Notation},
        {".apx", TFormat::Notation},
        {"a.apx.txt", TFormat::Notation},
        {"C:\\x\\y.tgf", TFormat::Tgf},
        {"folder.apx/theory", TFormat::Notation},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatOfPath(c.path), c.format) << c.path;
    for (TFormat format : {TFormat::Notation, TFormat::Apx, TFormat::Tgf, TFormat::Iccma}) {
        // The name and the extension each lead back to their format, so a file saved under its
        // format's extension is opened as that format.
        EXPECT_EQ(FormatOfName(FormatName(format)), format);
        EXPECT_EQ(FormatOfPath("x" + std::string(FormatExtension(format))), format);
    }
    EXPECT_EQ(FormatOfName("ICCMA"), TFormat::Iccma);
    EXPECT_EQ(FormatOfName("i23"), TFormat::Iccma);
    // An unknown name gives no format, while an unknown extension falls back to the notation.
    EXPECT_EQ(FormatOfName("dot"), std::nullopt);
    EXPECT_STREQ(TFormatError(3, "bad").what(), "line 3: bad");
    EXPECT_STREQ(TFormatError(0, "bad").what(), "bad");
    EXPECT_EQ(QuotedName("a\tb\x01\xC3\xA9"), "\"a\\tb\\x01\xC3\xA9\"");
}

} // namespace
} // namespace velmora
