#pragma once
// The input notation as a file holds it, and as the other formats are
// turned into it: one statement per argument, in declaration order, with its
// attackers. Typing the text gives the framework back, with the arguments
// created in declaration order.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/RunControl.h"

namespace velmora {

struct TFramework;

// Why the notation cannot hold `name` as a word (without its closing blank),
// or nothing if it can. A word holds no blank, comma, line break or NUL, and
// neither begins nor ends with a character of code 0 to 32, which reading
// trims away.
std::optional<std::string> UnholdableReason(std::string_view name);

// Refuses, with a TFormatError, a framework that has a name the notation
// cannot hold, before it is written in `formatTitle`: reading the file back
// would fail.
void RequireHoldableNames(const TFramework& framework, std::string_view formatTitle);

// The Input pane's lines for `framework`, whose names the notation can hold.
// When the statements alone would create some argument before one declared
// earlier, they are preceded by lines that name the arguments up to the last
// such one, separated by commas, so that the order of creation is the
// declaration order.
std::vector<std::string> NotationOfFramework(const TFramework& framework);

// A notation file's text as the Input pane's lines: split at line feeds (a
// carriage return before one belongs to the break), without a leading UTF-8
// byte order mark. A final line feed starts no further line. Throws
// TReadStopped when `control` asks to stop.
std::vector<std::string> NotationLines(std::string_view text, const TRunControl& control = {});

// The Input pane's lines as a notation file's text: each line ended by a
// line feed.
std::string NotationText(const std::vector<std::string>& lines);

// `text` without a leading UTF-8 byte order mark.
std::string_view WithoutByteOrderMark(std::string_view text);

} // namespace velmora
