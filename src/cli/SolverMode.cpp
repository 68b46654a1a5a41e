// The solver interface as a mode of the whole command line, which reads
// notation files too.
#include "cli/SolverInterface.h"
#include "formats/TheoryFile.h"

namespace velmora {

namespace {

int RunSolverMode(const TCommandLine& line) {
    return RunSolverInterface(line, ReadFramework);
}

} // namespace

extern const TMode kSolverInterfaceMode{WantsSolverInterface, RunSolverMode};

} // namespace velmora
