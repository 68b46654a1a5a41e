#pragma once
// A theory file in any of the formats, read into the Input pane's lines and
// written from them. Reading a file gives the text whose typing gives the
// file's framework; nothing is given when the file has a fault.

#include <string>
#include <string_view>
#include <vector>

#include "base/RunControl.h"
#include "formats/TheoryFormat.h"
#include "model/Framework.h"

namespace velmora {

// The framework of a file's text in `format`. Throws TFormatError; throws
// TReadStopped when `control` asks to stop while the file is read (its
// memory guard's bound, counting what the reading took).
TFramework ReadFramework(std::string_view text, TFormat format, const TRunControl& control = {});

// The Input pane's lines for a file's text in `format`: a notation file's
// own lines, or the notation of the other formats' framework. Throws
// TFormatError, and TReadStopped as ReadFramework does.
std::vector<std::string> ReadTheoryFile(std::string_view text, TFormat format,
                                        const TRunControl& control = {});

// The framework that typing the Input pane's lines gives. The stop request
// is polled while the lines are read; throws TReadStopped when it came.
TFramework FrameworkOfLines(const std::vector<std::string>& lines, const TRunControl& control = {});

// The Input pane's lines as a file in `format`: in the notation, the lines
// themselves; in the other formats, the framework they give. Throws
// TFormatError for a name the format cannot write, and TReadStopped as
// FrameworkOfLines does.
std::string WriteTheoryFile(const std::vector<std::string>& lines, TFormat format,
                            const TRunControl& control = {});

// `framework` as a file in `format`; in the notation, one statement per
// argument.
std::string WriteFramework(const TFramework& framework, TFormat format);

} // namespace velmora
