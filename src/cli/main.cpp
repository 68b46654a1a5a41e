// Velmora: abstract argumentation, shown step by step. Started bare, the
// program opens its window; with arguments it runs the command line. A
// solver task on an ICCMA'23, APX or TGF file runs here, in a program that
// links only the solver, the formats and the model, and so starts in about a
// millisecond: benchmark harnesses start it once per task. A batch of such
// tasks runs here too, so that starting each of its runs costs little. Every
// other mode runs in the command-line program beside it.
#include <iostream>
#include <string>
#include <vector>

#include <unistd.h>

#include "cli/BatchMode.h"
#include "cli/CommandLine.h"
#include "cli/SolverInterface.h"
#include "cli/WindowStart.h"
#include "formats/AttackFile.h"
#include "run/Limits.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const velmora::TCommandLine line{args,
                                     std::cin,
                                     std::cout,
                                     std::cerr,
                                     velmora::kMemoryBudget,
                                     ::isatty(STDOUT_FILENO) == 1,
                                     ::isatty(STDERR_FILENO) == 1};
    if (velmora::AsksForBatch(args))
        return velmora::RunBatchMode(line);
    if (velmora::IsAttackFileTask(args))
        return velmora::RunSolverInterface(line, velmora::ReadAttackFile);
    if (velmora::WantsCommandLine(args))
        return velmora::StartCommandLine(argv);
#ifdef VELMORA_HAS_WINDOW
    return velmora::StartWindow(argv);
#else
    std::cerr << "velmora: this build has no window; try \"velmora --help\".\n";
    return velmora::kExitUsage;
#endif
}
