#include "cli/InputTheory.h"

#include <ostream>

#include "base/Utf8.h"
#include "cli/InputFile.h"
#include "formats/TheoryFile.h"

namespace velmora {

std::optional<std::vector<std::string>> ReadModeTheory(const std::optional<std::string>& file,
                                                       const std::optional<TFormat>& format,
                                                       std::istream& in, std::ostream& err,
                                                       const TRunControl& control) {
    std::optional<std::string> text = ReadModeInput(file, in, err);
    if (!text)
        return std::nullopt;
    const TFormat read = InputFormat(format, file);
    std::vector<std::string> lines;
    try {
        lines = ReadTheoryFile(*text, read, control);
    } catch (const TFormatError& error) {
        err << "velmora: cannot read " << InputName(file) << " as " << FormatTitle(read) << ": "
            << error.what() << '\n';
        return std::nullopt;
    }
    text.reset(); // the lines hold it now
    // Each line as the window reads it, so that a file is the same theory in
    // every mode and in the window.
    for (std::string& line : lines)
        line = WordsAsUtf8(line);
    return lines;
}

} // namespace velmora
