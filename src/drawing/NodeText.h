#pragma once
// The text of a node: the argument's name without its trailing blank, as
// UTF-8 in its visible form. Names are bytes; those that are not UTF-8 are
// read as Latin-1, as the window reads them, so that every byte keeps a
// character; a control character shows as its escape (\x01), so that every
// name is drawn as typed and every drawing holds text that its format and
// its reader can take.

#include <cstddef>
#include <string>
#include <string_view>

namespace velmora {

// Names longer than this many characters are shortened on the node.
inline constexpr std::size_t kMaxShownChars = 24;

// The whole name: the node's tooltip.
std::string FullName(std::string_view name);

// The name as the node shows it: at most `most` characters, the last of
// them an ellipsis when the name was longer. It costs the shown characters
// only, however long the name, besides telling whether it is UTF-8.
std::string ShownName(std::string_view name, std::size_t most = kMaxShownChars);

} // namespace velmora
