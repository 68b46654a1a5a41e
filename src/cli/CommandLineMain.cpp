// The whole command line of Velmora, which the program started as "velmora"
// hands every mode to but the solver tasks it answers itself (main.cpp).
// Started bare, it opens the window, as "velmora" does.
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
