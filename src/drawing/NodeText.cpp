#include "drawing/NodeText.h"

#include "base/Utf8.h"
#include "base/VisibleText.h"

namespace velmora {

namespace {

std::string_view Word(std::string_view name) {
    if (!name.empty() && name.back() == ' ')
        name.remove_suffix(1);
    return name;
}

// The characters of a visible form: an escape is printable ASCII.
std::size_t CharacterCount(std::string_view shown) {
    std::size_t count = 0;
    for (char c : shown)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

} // namespace

std::string FullName(std::string_view name) {
    return VisibleText(WordsAsUtf8(Word(name)));
}

std::string ShownName(std::string_view name, std::size_t most) {
    const std::string_view word = Word(name);
    // Read as a whole, as the window reads it; only a name that is not
    // UTF-8 is converted, and only as far as it is shown.
    const bool utf8 = IsUtf8(word);
    const std::string latin1 = utf8 ? std::string() : Latin1AsUtf8(word.substr(0, most + 1));
    const std::string_view text = utf8 ? word : std::string_view(latin1);

    std::string shown;
    std::size_t chars = 0;
    std::size_t cut = 0; // the bytes of `shown` that leave room for the ellipsis
    for (std::size_t at = 0; at < text.size();) {
        std::string piece;
        at += AppendVisible(piece, text, at);
        chars += CharacterCount(piece);
        if (chars > most)
            return shown.substr(0, cut) + "\u2026";
        shown += piece;
        if (chars < most)
            cut = shown.size();
    }
    return shown;
}

} // namespace velmora
