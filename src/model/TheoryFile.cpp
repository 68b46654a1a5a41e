/*
 * Converts theories between file text in four formats, notation lines and a framework. Apx, Tgf
 * and Iccma text passes through a framework in both directions, while notation text converts to
 * and from lines directly. FrameworkOfLines is the bridge from lines to a framework and parses
 * them into a temporary theory.
 */
#include "model/TheoryFile.h"

#include "model/Apx.h"
#include "model/Iccma.h"
#include "model/Notation.h"
#include "model/Parser.h"
#include "model/Tgf.h"
#include "model/Theory.h"

namespace velmora {

TFramework ReadFramework(std::string_view text, TFormat format) {
    switch (format) {
    case TFormat::Apx:
        return ReadApx(text);
    case TFormat::Tgf:
        return ReadTgf(text);
    case TFormat::Iccma:
        return ReadIccma(text);
    case TFormat::Notation:
        break;
    }
    return FrameworkOfLines(NotationLines(text));
}

std::vector<std::string> ReadTheoryFile(std::string_view text, TFormat format) {
    // Notation skips the framework, so its lines are not rebuilt from names and attacks alone.
    if (format == TFormat::Notation)
        return NotationLines(text);
    return NotationOfFramework(ReadFramework(text, format));
}

TFramework FrameworkOfLines(const std::vector<std::string>& lines) {
    // The collation locale does not matter here: only names and attacks are
    // taken from the theory.
    TTheory theory("en");
    ReadInput(lines, theory);
    // The theory dies on return, so the framework must hold nothing that points into it.
    return FrameworkOfTheory(theory);
}

std::string WriteTheoryFile(const std::vector<std::string>& lines, TFormat format) {
    if (format == TFormat::Notation)
        return NotationText(lines);
    return WriteFramework(FrameworkOfLines(lines), format);
}

std::string WriteFramework(const TFramework& framework, TFormat format) {
    switch (format) {
    case TFormat::Apx:
        return WriteApx(framework);
    case TFormat::Tgf:
        return WriteTgf(framework);
    case TFormat::Iccma:
        return WriteIccma(framework);
    case TFormat::Notation:
        break;
    }
    // The names are checked before any notation is built from them.
    RequireHoldableNames(framework, FormatTitle(TFormat::Notation));
    return NotationText(NotationOfFramework(framework));
}

} // namespace velmora
