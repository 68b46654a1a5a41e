#include <gtest/gtest.h>

#include <random>

#include "FrameworkShape.h"
#include "formats/Apx.h"
#include "formats/TheoryFile.h"

namespace velmora {
namespace {

using Lines = std::vector<std::string>;

const TFormat kFormats[] = {TFormat::Notation, TFormat::Apx, TFormat::Tgf, TFormat::Iccma};

// ICCMA'23 numbers the arguments in their order: the shape it keeps.
std::string Numbered(const TFramework& framework) {
    TFramework numbered = framework;
    for (std::size_t i = 0; i < numbered.Count(); ++i)
        numbered.Names[i] = std::to_string(i + 1);
    return test::Shape(numbered);
}

std::string Kept(const TFramework& framework, TFormat format) {
    return format == TFormat::Iccma ? Numbered(framework) : test::Shape(framework);
}

// Theories as typed, awkward ones among them.
const Lines kTheories[] = {
    {"a b c", "b d e z", "c f g h i"},
    {"a b, b c"},
    {"a c", "b", "c a b"},
    {"x x", "y x", "z"},
    {"t u v", "u", "v t", "w u t"},
    {"#x \xC3\xA9t\xC3\xA9 A(1)", "A(1) a",
     "a\x01"
     "b #x",
     "not 012"},
    {"  a  b  ", "", "b  a c,", "c"},
    {"\xEF\xBB\xBF"
     "a b",
     "b"}, // a first name that begins with a byte order mark
    {},
};

TEST(TheoryFile, EveryFormatKeepsArgumentsOrderAndAttackers) {
    for (const Lines& lines : kTheories) {
        TFramework typed = FrameworkOfLines(lines);
        for (TFormat format : kFormats) {
            SCOPED_TRACE(std::string(FormatName(format)) + ": " + test::Shape(typed));
            std::string file = WriteTheoryFile(lines, format);
            EXPECT_EQ(Kept(ReadFramework(file, format), format), Kept(typed, format));
            EXPECT_EQ(test::TypedShape(ReadTheoryFile(file, format)), Kept(typed, format));
        }
    }
}

TEST(TheoryFile, ConversionsBetweenFormatsKeepTheFramework) {
    // A framework whose arguments the notation alone would create out of
    // order, taken through every format and back.
    const std::string apx = "arg(a). arg(b). arg(c). arg(d).\n"
                            "att(d,a). att(c,a). att(a,b). att(b,d). att(d,d).\n";
    const std::string start = test::Shape(ReadApx(apx));
    ASSERT_EQ(start, "a(d c) b(a) c d(b d)");
    std::string text = apx;
    TFormat from = TFormat::Apx;
    for (TFormat to : {TFormat::Tgf, TFormat::Notation, TFormat::Apx, TFormat::Tgf}) {
        SCOPED_TRACE(std::string(FormatName(from)) + " to " + std::string(FormatName(to)));
        text = WriteTheoryFile(ReadTheoryFile(text, from), to);
        from = to;
        EXPECT_EQ(test::Shape(ReadFramework(text, to)), start);
    }
    EXPECT_EQ(WriteTheoryFile(ReadTheoryFile(text, TFormat::Tgf), TFormat::Apx),
              "arg(a).\narg(b).\narg(c).\narg(d).\n"
              "att(d,a).\natt(c,a).\natt(a,b).\natt(b,d).\natt(d,d).\n");
}

TEST(TheoryFile, AFaultyFileGivesNoLines) {
    // The fault is on the last line: nothing of what came before is given.
    std::string apx;
    for (int i = 0; i < 1000; ++i)
        apx += "arg(a" + std::to_string(i) + ").\n";
    apx += "att(a1,b).\n";
    try {
        Lines lines = ReadTheoryFile(apx, TFormat::Apx);
        ADD_FAILURE() << lines.size() << " lines";
    } catch (const TFormatError& error) {
        EXPECT_EQ(error.Line, 1001);
    }
}

// Random texts made of the characters that matter to the formats, and valid
// files with a byte changed: every reader either refuses the text with a
// message or gives lines that type in as the framework it read.
TEST(TheoryFile, AnyTextIsReadOrRefused) {
    const std::string alphabet = "arg(att)., \"\\%*#p af 0123\t\r\n\n\n\x01\xC3\xA9";
    const std::string seeds[] = {
        "arg(a).\narg(\"b c\").\natt(a,\"b c\").\n%* x *%\n",
        "a\nb\n#\na b\nb a\n",
        "p af 3\n# c\n1 2\n2 3\n",
    };
    std::mt19937 random(7);
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        if (round % 2 == 0) {
            for (std::size_t n = random() % 40; n > 0; --n)
                text += alphabet[random() % alphabet.size()];
        } else {
            text = seeds[random() % 3];
            for (int k = 0; k < 3; ++k)
                text[random() % text.size()] = alphabet[random() % alphabet.size()];
        }
        for (TFormat format : kFormats) {
            try {
                TFramework framework = ReadFramework(text, format);
                ASSERT_EQ(test::TypedShape(ReadTheoryFile(text, format)), test::Shape(framework))
                    << FormatName(format) << ": " << QuotedName(text);
            } catch (const TFormatError& error) {
                ASSERT_FALSE(error.Message.empty());
                ASSERT_GE(error.Line, 0);
            }
        }
    }
}

// A faulty word of 10 MB is quoted by its first 80 characters: the message
// stays one short line wherever the word stands.
TEST(TheoryFile, AHugeFaultyWordIsQuotedShort) {
    const std::string huge = "q" + std::string(10 << 20, '9') + "x";
    struct Case {
        TFormat Format;
        std::string Text;
    };
    const Case cases[] = {
        {TFormat::Iccma, "p af " + huge + "\n"},
        {TFormat::Iccma, "p af 2\n1 " + huge + "\n"},
        {TFormat::Iccma, huge + "\n"},
        {TFormat::Tgf, "a\n#\na " + huge + "\n"},
        {TFormat::Apx, "arg(a).\natt(a," + huge + ").\n"},
        {TFormat::Apx, huge + "\n"},
    };
    for (const Case& c : cases) {
        try {
            ReadFramework(c.Text, c.Format);
            ADD_FAILURE() << FormatName(c.Format) << " read it";
        } catch (const TFormatError& error) {
            const std::string message = error.what();
            EXPECT_LT(message.size(), 300U)
                << FormatName(c.Format) << ": " << message.substr(0, 300);
            EXPECT_NE(message.find("q999"), std::string::npos) << message;
            EXPECT_NE(message.find("\u2026\""), std::string::npos)
                << FormatName(c.Format) << ": " << message;
        }
    }
}

} // namespace
} // namespace velmora
