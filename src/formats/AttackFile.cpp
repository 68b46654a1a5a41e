#include "formats/AttackFile.h"

#include "formats/Apx.h"
#include "formats/Iccma.h"
#include "formats/Tgf.h"

namespace velmora {

TFramework ReadAttackFile(std::string_view text, TFormat format) {
    switch (format) {
    case TFormat::Apx:
        return ReadApx(text);
    case TFormat::Tgf:
        return ReadTgf(text);
    case TFormat::Iccma:
    case TFormat::Notation:
        break;
    }
    return ReadIccma(text);
}

} // namespace velmora
