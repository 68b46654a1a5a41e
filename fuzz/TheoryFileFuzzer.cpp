// Any bytes as a theory file in each format: a file is either refused with
// a format error or read into lines whose framework writes back and reads
// again as the same framework.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "formats/TheoryFile.h"
#include "formats/TheoryFormat.h"
#include "model/Framework.h"

namespace {

bool SameFramework(const velmora::TFramework& a, const velmora::TFramework& b) {
    return a.Names == b.Names && a.Attackers == b.Attackers;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using velmora::TFormat;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    // A short header can declare more arguments than memory holds: the
    // readers keep to a bound, as every mode's do.
    const velmora::TRunControl bounded = velmora::TRunControl::WithRoom(std::size_t{64} << 20);
    for (TFormat format : {TFormat::Apx, TFormat::Tgf, TFormat::Iccma}) {
        velmora::TFramework framework;
        try {
            framework = velmora::ReadFramework(text, format, bounded);
        } catch (const velmora::TFormatError&) {
            continue;
        } catch (const velmora::TReadStopped&) {
            if (format != TFormat::Iccma)
                std::abort(); // only a header can ask for more than the bound
            continue;
        }
        // Reading a million arguments is the cost checked, writing them all
        // again adds nothing.
        if (framework.Count() > 20000)
            continue;
        // The framework survives a round trip through its own format; the
        // competition format keeps only the attack structure, 1 to N.
        std::string written = velmora::WriteFramework(framework, format);
        velmora::TFramework again = velmora::ReadFramework(written, format);
        if (format != TFormat::Iccma && !SameFramework(framework, again))
            std::abort();
        if (again.Attackers != framework.Attackers)
            std::abort();
        // Its notation gives the same framework back.
        auto lines = velmora::ReadTheoryFile(text, format);
        if (format != TFormat::Iccma && !SameFramework(velmora::FrameworkOfLines(lines), framework))
            std::abort();
    }
    return 0;
}
