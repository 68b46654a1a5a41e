#pragma once
// `velmora --report [FILE]` prints the panes of one run, for scripts and for
// teaching, and with `--semantics LIST` the labellings of those semantics
// (codes as CO,CF2, or all) after them; `velmora --convert [FILE] --to FORMAT` prints the theory in
// another file format. The two read their words alike.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "formats/TheoryFormat.h"
#include "solver/Extension.h"

namespace velmora {

// What the arguments of the report or the conversion ask for.
struct TReportRequest {
    std::optional<std::string> File; // none or "-": standard input
    std::optional<std::string> PaneName;
    // --semantics: the semantics whose extensions the labellings pane lists,
    // in the order given, each once.
    std::vector<TSemantics> Semantics;
    std::int32_t Depth = 100;
    bool ShowTrace = true;
    // The input's format; none: by the file's extension, the notation for
    // standard input.
    std::optional<TFormat> Format;
    // With --convert: the format to print the theory in, instead of a report.
    std::optional<TFormat> ConvertTo;
};

// Reads the report's or the conversion's arguments; throws UsageError on bad
// usage.
TReportRequest ParseArguments(const std::vector<std::string>& args);

} // namespace velmora
