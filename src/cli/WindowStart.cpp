#include "cli/WindowStart.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <system_error>
#include <unistd.h>

#include "cli/ExitCodes.h"

namespace velmora {

int StartWindow(char** argv) {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::filesystem::path window =
        (error ? std::filesystem::path(argv[0]) : self).parent_path() / "velmora-window";
    execv(window.c_str(), argv);
    std::cerr << "velmora: cannot start the window program \"" << window.string()
              << "\": " << std::strerror(errno) << '\n';
    return kExitInputError;
}

} // namespace velmora
