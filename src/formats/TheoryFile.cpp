#include "formats/TheoryFile.h"

#include "formats/Apx.h"
#include "formats/AttackFile.h"
#include "formats/Iccma.h"
#include "formats/Notation.h"
#include "formats/Tgf.h"
#include "model/Parser.h"
#include "model/Theory.h"

namespace velmora {

TFramework ReadFramework(std::string_view text, TFormat format, const TRunControl& control) {
    if (format != TFormat::Notation)
        return ReadAttackFile(text, format, control);
    return FrameworkOfLines(NotationLines(text, control), control);
}

std::vector<std::string> ReadTheoryFile(std::string_view text, TFormat format,
                                        const TRunControl& control) {
    if (format == TFormat::Notation)
        return NotationLines(text, control);
    return NotationOfFramework(ReadFramework(text, format, control));
}

TFramework FrameworkOfLines(const std::vector<std::string>& lines, const TRunControl& control) {
    // The collation locale does not matter here: only names and attacks are
    // taken from the theory.
    TTheory theory("en");
    if (!ReadInput(lines, theory, control))
        throw TReadStopped();
    return FrameworkOfTheory(theory);
}

namespace {

// Readers drop a byte order mark at the very start of a file, so a text that
// begins with one (a first name that does) gets one more to be dropped.
std::string KeepingLeadingMark(std::string text) {
    constexpr std::string_view kMark = "\xEF\xBB\xBF";
    if (std::string_view(text).starts_with(kMark))
        text.insert(0, kMark);
    return text;
}

} // namespace

std::string WriteTheoryFile(const std::vector<std::string>& lines, TFormat format,
                            const TRunControl& control) {
    if (format == TFormat::Notation)
        return KeepingLeadingMark(NotationText(lines));
    return WriteFramework(FrameworkOfLines(lines, control), format);
}

std::string WriteFramework(const TFramework& framework, TFormat format) {
    switch (format) {
    case TFormat::Apx:
        return KeepingLeadingMark(WriteApx(framework));
    case TFormat::Tgf:
        return KeepingLeadingMark(WriteTgf(framework));
    case TFormat::Iccma:
        return KeepingLeadingMark(WriteIccma(framework));
    case TFormat::Notation:
        break;
    }
    RequireHoldableNames(framework, FormatTitle(TFormat::Notation));
    return KeepingLeadingMark(NotationText(NotationOfFramework(framework)));
}

} // namespace velmora
