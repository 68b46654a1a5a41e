// Any bytes as the solver interface's arguments and file: the first byte
// picks the file's extension, the words up to a double NUL follow "-p" (a
// word "@" is the file's path), and the rest is the file. Whatever they
// are, the interface answers, refuses or stops with one of its exit
// statuses, says why on standard error when it does not answer, and stays
// within its memory bound.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/CommandLine.h"
#include "cli/ExitCodes.h"

namespace {

// A file of this process's own, kept for the next input.
const std::string& FilePath(std::size_t extension) {
    static const char* const kExtensions[] = {".af", ".apx", ".tgf", ".txt"};
    static std::vector<std::string> paths = [] {
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() / ("velmora-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        std::vector<std::string> made;
        for (const char* each : kExtensions)
            made.push_back((folder / (std::string("theory") + each)).string());
        return made;
    }();
    return paths[extension % paths.size()];
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::size_t split = bytes.find(std::string_view("\0\0", 2));
    const std::string_view words = bytes.substr(0, split);
    const std::string_view file =
        split == std::string_view::npos ? std::string_view() : bytes.substr(split + 2);
    // Small files only: the tasks are exact, and a large one may take long.
    if (file.size() > 2048)
        return 0;
    const std::string& path = FilePath(data[0]);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << file;

    std::vector<std::string> args{"-p"};
    std::string word;
    for (std::size_t i = 0; i <= words.size(); ++i) {
        if (i == words.size() || words[i] == '\0') {
            args.push_back(word == "@" ? path : word);
            word.clear();
        } else {
            word += words[i];
        }
    }
    std::istringstream in;
    std::ostringstream out, err;
    const int status = velmora::RunCommandLine(args, in, out, err, std::size_t{64} << 20);
    if (status != velmora::kExitOk && status != velmora::kExitInputError &&
        status != velmora::kExitUsage && status != velmora::kExitResultsCut)
        std::abort();
    if (status == velmora::kExitOk && out.str().empty())
        std::abort();
    if (status != velmora::kExitOk && err.str().empty())
        std::abort();
    if (status == velmora::kExitUsage && err.str().find("velmora --help") == std::string::npos)
        std::abort();
    return 0;
}
