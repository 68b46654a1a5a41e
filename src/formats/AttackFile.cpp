/*
 * Hands the text and control unchanged to the one reader the format selects; ICCMA'23 is the
 * return after the switch, so every path ends.
 */
#include "formats/AttackFile.h"

#include "formats/Apx.h"
#include "formats/Iccma.h"
#include "formats/Tgf.h"

namespace velmora {

TFramework ReadAttackFile(std::string_view text, TFormat format, const TRunControl& control) {
    switch (format) {
    case TFormat::Apx:
        return ReadApx(text, control);
    case TFormat::Tgf:
        return ReadTgf(text, control);
    case TFormat::Iccma:
    case TFormat::Notation:
        break;
    }
    return ReadIccma(text, control);
}

} // namespace velmora
