/*
 * Maps formats to names, titles and extensions and back, and builds the error that readers throw
 * with its place. The switches leave the notation to the return after them, and both lookups
 * compare in lower case; an unknown name gives nothing, while an unknown extension gives the
 * notation.
 */
#include "formats/TheoryFormat.h"

#include <algorithm>

#include "base/VisibleText.h"

namespace velmora {

namespace {

std::string Lowered(std::string_view text) {
    // Maps ASCII letters only, so the result does not depend on the locale and other bytes stay as
    // they are.
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return out;
}

std::string WithLine(int line, const std::string& message) {
    return line > 0 ? "line " + std::to_string(line) + ": " + message : message;
}

} // namespace

std::string_view FormatName(TFormat format) {
    switch (format) {
    case TFormat::Apx:
        return "apx";
    case TFormat::Tgf:
        return "tgf";
    case TFormat::Iccma:
        return "iccma";
    case TFormat::Notation:
        break;
    }
    return "notation";
}

std::string_view FormatTitle(TFormat format) {
    switch (format) {
    case TFormat::Apx:
        return "APX";
    case TFormat::Tgf:
        return "TGF";
    case TFormat::Iccma:
        return "ICCMA'23";
    case TFormat::Notation:
        break;
    }
    return "the input notation";
}

std::optional<TFormat> FormatOfName(std::string_view name) {
    std::string lowered = Lowered(name);
    if (lowered == "notation")
        return TFormat::Notation;
    if (lowered == "apx")
        return TFormat::Apx;
    if (lowered == "tgf")
        return TFormat::Tgf;
    if (lowered == "iccma" || lowered == "af" || lowered == "i23")
        return TFormat::Iccma;
    return std::nullopt;
}

TFormat FormatOfPath(std::string_view path) {
    // Cut to the file name first, so that a dot in a directory does not count: "v1.tgf/list" has
    // no extension.
    std::size_t slash = path.find_last_of("/\\");
    std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
    std::size_t dot = file.rfind('.');
    // A leading dot alone starts no extension: ".apx" is taken as notation.
    if (dot == std::string_view::npos || dot == 0)
        return TFormat::Notation;
    std::string extension = Lowered(file.substr(dot + 1));
    if (extension == "apx")
        return TFormat::Apx;
    if (extension == "tgf")
        return TFormat::Tgf;
    if (extension == "af" || extension == "i23")
        return TFormat::Iccma;
    return TFormat::Notation;
}

std::string_view FormatExtension(TFormat format) {
    switch (format) {
    case TFormat::Apx:
        return ".apx";
    case TFormat::Tgf:
        return ".tgf";
    case TFormat::Iccma:
        return ".af";
    case TFormat::Notation:
        break;
    }
    return ".txt";
}

TFormatError::TFormatError(int line, const std::string& message)
    : std::runtime_error(WithLine(line, message)), Line(line), Message(message) {}

std::string QuotedName(std::string_view name) {
    return QuotedText(name);
}

} // namespace velmora
