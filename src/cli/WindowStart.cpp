/*
 * Replaces the running process by a sibling program from the directory of its own executable,
 * passing argv on unchanged, so argv[0] still names the program first started.
 */
#include "cli/WindowStart.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <system_error>
#include <unistd.h>

#include "cli/ExitCodes.h"

namespace velmora {

namespace {

int StartBeside(const char* name, const char* what, char** argv) {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    // When the /proc link cannot be read, the directory part of argv[0] stands in for it.
    const std::filesystem::path program =
        (error ? std::filesystem::path(argv[0]) : self).parent_path() / name;
    execv(program.c_str(), argv);
    // A successful execv never returns, so this point is reached only on failure.
    std::cerr << "velmora: cannot start the " << what << " program \"" << program.string()
              << "\": " << std::strerror(errno) << '\n';
    return kExitInputError;
}

} // namespace

int StartWindow(char** argv) {
    return StartBeside("velmora-window", "window", argv);
}

int StartCommandLine(char** argv) {
    return StartBeside("velmora-cli", "command-line", argv);
}

} // namespace velmora
