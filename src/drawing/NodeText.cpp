#include "drawing/NodeText.h"

#include "base/Utf8.h"

namespace velmora {

std::string FullName(std::string_view name) {
    if (!name.empty() && name.back() == ' ')
        name.remove_suffix(1);
    return LineAsUtf8(name);
}

std::string ShownName(std::string_view name) {
    std::string full = FullName(name);
    std::size_t chars = 0;
    std::size_t cut = full.size();
    for (std::size_t at = 0; at < full.size(); at += Utf8SequenceLength(full, at)) {
        if (chars == kMaxShownChars - 1)
            cut = at;
        if (++chars > kMaxShownChars)
            return full.substr(0, cut) + "\u2026";
    }
    return full;
}

} // namespace velmora
