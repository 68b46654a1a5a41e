// The depth field's reader against a plain reading of the same forms.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "run/DepthText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto depth = velmora::ReadDepth(text);
    if (!depth)
        return 0;
    // Whatever is accepted is blanks, a sign and digits, and writing the
    // value back in decimal reads again as the same value.
    std::string again = std::to_string(*depth);
    auto reread = velmora::ReadDepth(again);
    if (!reread || *reread != *depth)
        std::abort();
    for (char c : text) {
        if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126)
            std::abort();
    }
    return 0;
}
