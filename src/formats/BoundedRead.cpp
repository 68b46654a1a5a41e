/*
 * Gathers a stream in 64 KB pieces, stopping once the total passes the bound.
 */
#include "formats/BoundedRead.h"

namespace velmora {

std::string TooLargeReason() {
    return "it is larger than " + std::to_string(kMaxTheoryBytes >> 20) + " MB";
}

bool ReadBounded(std::istream& in, std::string& text) {
    text.clear();
    char buffer[1 << 16];
    // A short last read fails, but gcount still counts its bytes.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (text.size() > kMaxTheoryBytes)
            return false;
    }
    return true;
}

} // namespace velmora
