#pragma once
// Tables of files in one format: good files with the framework they hold,
// bad ones with the line and the words of their message.

#include <gtest/gtest.h>

#include <string>

#include "FrameworkShape.h"
#include "formats/TheoryFile.h"
#include "formats/TheoryFormat.h"

namespace velmora::test {

struct GoodFile {
    const char* label;
    std::string text;
    std::string shape; // see Shape
};

struct BadFile {
    const char* label;
    std::string text;
    int line;
    std::string message; // part of the message
};

// The file gives the framework, and the Input pane's lines that reading it
// gives type in as that framework, in the same order of creation.
inline void ExpectGood(TFormat format, const GoodFile& file) {
    SCOPED_TRACE(file.label);
    try {
        EXPECT_EQ(Shape(ReadFramework(file.text, format)), file.shape);
        EXPECT_EQ(TypedShape(ReadTheoryFile(file.text, format)), file.shape);
    } catch (const TFormatError& error) {
        ADD_FAILURE() << "refused: " << error.what();
    }
}

inline void ExpectBad(TFormat format, const BadFile& file) {
    SCOPED_TRACE(file.label);
    try {
        auto lines = ReadTheoryFile(file.text, format);
        ADD_FAILURE() << "accepted, " << lines.size() << " lines";
    } catch (const TFormatError& error) {
        EXPECT_EQ(error.Line, file.line) << error.what();
        EXPECT_NE(error.Message.find(file.message), std::string::npos) << error.what();
    }
}

} // namespace velmora::test
