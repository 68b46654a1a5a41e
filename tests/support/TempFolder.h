#pragma once
// A folder of its own for one test (or one fuzz target's process) under the system's temporary
// folder, removed with everything in it when the test ends. Its name is made unique by mkdtemp, so
// tests that run side by side never share a file.

#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace velmora::test {

class TempFolder {
public:
    // `prefix` starts the folder's name, for a program to tell its own.
    explicit TempFolder(const std::string& prefix = "velmora-test") {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
        Path = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(Path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Writes a file of the folder and gives its path.
    std::string Write(const std::string& name, const std::string& bytes) const {
        auto path = Path / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    std::filesystem::path Path;
};

} // namespace velmora::test
