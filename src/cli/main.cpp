// Velmora: abstract argumentation, shown step by step. Started bare, the
// program opens its window; with arguments it runs the command line.
#include <iostream>
#include <string>
#include <vector>

#include "cli/CommandLine.h"
#include "cli/WindowStart.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (velmora::WantsCommandLine(args))
        return velmora::RunCommandLine(args, std::cin, std::cout, std::cerr);
#ifdef VELMORA_HAS_WINDOW
    return velmora::StartWindow(argv);
#else
    std::cerr << "velmora: this build has no window; try \"velmora --help\".\n";
    return velmora::kExitUsage;
#endif
}
