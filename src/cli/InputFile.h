#pragma once
// Reads the file a command line names, bounded in size and in waiting: a
// regular file, or a pipe. A named pipe that some program holds open for
// writing is read to its end, as standard input is; one that no program
// holds open is waited for a while only, so that a mistyped name never
// leaves the command line blocked for ever.

#include <chrono>
#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "base/RunControl.h"
#include "formats/TheoryFormat.h"

namespace velmora {

// How long a named pipe without a writer is waited for.
inline constexpr std::chrono::milliseconds kPipeWait{10'000};

// What becomes of a named pipe: read, or refused as not a regular file.
enum class TPipes { Read, Refuse };

// The file's bytes, or none with the reason in `reason` ("it is a folder",
// "it is not a regular file", "it is larger than 256 MB", "no program opened
// the named pipe for writing within 10 s", or the system's own words).
std::optional<std::string> ReadInputFile(const std::string& path, std::string& reason,
                                         TPipes pipes = TPipes::Read,
                                         std::chrono::milliseconds pipeWait = kPipeWait);

// How messages name the input of a command-line mode: "standard input" when
// `file` is none or "-", else the file's name in double quotes.
std::string InputName(const std::optional<std::string>& file);

// The text of that input: `in` read bounded in size, or the named file. None
// after telling `err` "velmora: cannot read NAME: REASON".
std::optional<std::string> ReadModeInput(const std::optional<std::string>& file, std::istream& in,
                                         std::ostream& err);

// The format the input is read in: the one asked for, else the notation for
// standard input and the file name's own for a file.
TFormat InputFormat(const std::optional<TFormat>& asked, const std::optional<std::string>& file);

// Tells `err` that the memory bound of `budget` bytes stopped the reading
// of the theory, and that `nothing` ("nothing was drawn") followed; gives
// kExitResultsCut.
int StoppedWhileReading(std::ostream& err, std::size_t budget, std::string_view nothing);

} // namespace velmora
