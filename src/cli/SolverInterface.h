#pragma once
// The argumentation competition's solver interface (velmora -p TASK -f FILE,
// velmora --problems), one mode of the command line. The program also runs
// it alone, without the rest of the command line, for a task whose file is
// in ICCMA'23, APX or TGF: started so, it loads neither the drawing nor the
// collation library, and answers a small task in about a millisecond.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/RunControl.h"
#include "cli/CommandLine.h"
#include "formats/TheoryFormat.h"
#include "model/Framework.h"

namespace velmora {

// Reads a file's text in a format under a control; throws TFormatError, and
// TReadStopped when the control stops the reading.
using TFrameworkReader = TFramework (*)(std::string_view text, TFormat format,
                                        const TRunControl& control);

// Whether the words before "--" ask for the solver interface.
bool WantsSolverInterface(std::span<const std::string> options);

// Runs the task, reading its file with `read`.
int RunSolverInterface(const TCommandLine& line, TFrameworkReader read);

// Whether `args` ask the dispatcher for the solver interface, with a file
// that ReadAttackFile reads (or for --problems). Words that are bad usage
// give false: the whole command line says what is wrong with them.
bool IsAttackFileTask(const std::vector<std::string>& args);

} // namespace velmora
