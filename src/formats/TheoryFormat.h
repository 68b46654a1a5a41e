#pragma once
// The file formats a theory can be read from and written to: the input
// notation itself, APX, TGF and ICCMA'23, and the error that a file which
// cannot be read, or a theory which cannot be written, reports.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "base/RunControl.h"

namespace velmora {

enum class TFormat { Notation, Apx, Tgf, Iccma };

// The format's name as the command line spells it: "notation", "apx",
// "tgf", "iccma".
std::string_view FormatName(TFormat format);

// The format's name in messages: "the input notation", "APX", "TGF",
// "ICCMA'23".
std::string_view FormatTitle(TFormat format);

// The format of a name as the command line takes it (the four names, and
// "af" or "i23" for ICCMA'23), ignoring letter case; nothing if unknown.
std::optional<TFormat> FormatOfName(std::string_view name);

// The format of a file by its extension: ".apx", ".tgf", ".af" or ".i23"
// (in any letter case); anything else is the input notation.
TFormat FormatOfPath(std::string_view path);

// The usual extension of a format's files, with its dot.
std::string_view FormatExtension(TFormat format);

// A file that cannot be read, or a theory that cannot be written. `Line`
// counts from 1; 0 when the fault belongs to no one line.
class TFormatError : public std::runtime_error {
public:
    TFormatError(int line, const std::string& message);

    int Line;
    std::string Message; // without the line number
};

// Thrown when the stop request came while a file or the Input pane's lines
// were read (at the memory bound, say): nothing of what was read is kept or
// written.
class TReadStopped : public std::runtime_error {
public:
    TReadStopped() : std::runtime_error("stopped while the theory was read") {}
};

// A reader polls its control after this many lines or facts.
inline constexpr int kReadPollEvery = 4096;

// Whether a reader stops: asked to, or no room is left under its memory
// bound (which a guard without a watcher thread tells only when asked).
inline bool ReadingStopped(const TRunControl& control) {
    return control.StopRequested() || !control.MayTake(1);
}

// A name or a word of a file as an error message shows it: in quotes, with
// control characters written as \t, \r, \n or \xnn, so that the message
// stays on one line, and cut after 80 characters (see QuotedText).
std::string QuotedName(std::string_view name);

} // namespace velmora
