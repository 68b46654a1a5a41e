// Velmora: abstract argumentation, shown step by step. Started bare, the
// program opens its window; with arguments it runs the command line.
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

#include "cli/ReportMode.h"

namespace {

// Replaces this process by the window program that lies beside it, which
// gets the same arguments; returns only when that fails.
int StartWindow(char** argv) {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::filesystem::path window =
        (error ? std::filesystem::path(argv[0]) : self).parent_path() / "velmora-window";
    execv(window.c_str(), argv);
    std::cerr << "velmora: cannot start the window program \"" << window.string()
              << "\": " << std::strerror(errno) << '\n';
    return velmora::kExitInputError;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (velmora::WantsCommandLine(args))
        return velmora::RunCommandLine(args, std::cin, std::cout, std::cerr);
#ifdef VELMORA_HAS_WINDOW
    return StartWindow(argv);
#else
    std::cerr << "velmora: this build has no window; try \"velmora --help\".\n";
    return velmora::kExitUsage;
#endif
}
