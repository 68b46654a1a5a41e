// Any bytes as the solver interface's arguments and file, and those of the
// other modes that read a theory: the first byte picks the mode (the solver
// interface for half of its values) and the file's extension, the words up
// to a double NUL follow the mode's own word (a word "@" is the file's
// path), and the rest is the file, which is standard input too. Whatever
// they are, the mode answers, refuses or stops with one of its exit
// statuses, says why on standard error when it does not answer, and stays
// within its memory bound.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/CommandLine.h"
#include "cli/ExitCodes.h"
#include "support/TempFolder.h"

namespace {

// A file of this process's own, kept for the next input, in a folder that
// goes when the process ends.
const std::string& FilePath(std::size_t extension) {
    static const char* const kExtensions[] = {".af", ".apx", ".tgf", ".txt"};
    static const velmora::test::TempFolder scratch("velmora-fuzz");
    static std::vector<std::string> paths = [] {
        const std::filesystem::path& folder = scratch.Path;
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
    // The solver interface, and the modes that read a theory; the run and
    // the drawing only on small theories at a small depth, which end soon.
    static const char* const kModes[] = {"-p",        "-p",       "-p",        "-p",
                                         "--convert", "--report", "--draw",    "--check",
                                         "--explain", "--rounds", "--convert", "--exercise"};
    const std::string mode = kModes[(data[0] >> 2) % std::size(kModes)];
    const bool run = mode == "--report" || mode == "--draw";
    if (run && file.size() > 256)
        return 0;
    const std::string& path = FilePath(data[0]);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << file;

    std::vector<std::string> args{mode};
    if (run)
        args.insert(args.end(), {"--depth", "2"});
    std::string word;
    for (std::size_t i = 0; i <= words.size(); ++i) {
        if (i == words.size() || words[i] == '\0') {
            args.push_back(word == "@" ? path : word);
            word.clear();
        } else {
            word += words[i];
        }
    }
    std::istringstream in{std::string(file)};
    std::ostringstream out, err;
    // A bound of a few MB ends long lists (every admissible set of 32
    // arguments) soon: at 8 MB such a list took most of the fuzzer's second
    // under the sanitizers.
    const int status = velmora::RunCommandLine(args, in, out, err, std::size_t{3} << 20);
    const bool failed = status == velmora::kExitInputError || status == velmora::kExitUsage ||
                        status == velmora::kExitResultsCut;
    const bool wrong = mode == "--check" && status == velmora::kExitWrongAnswer;
    if (status != velmora::kExitOk && !failed && !wrong)
        std::abort();
    // The solver interface always answers something; every mode says why
    // it did not do its work.
    if (mode == "-p" && status == velmora::kExitOk && out.str().empty())
        std::abort();
    if (failed && err.str().empty())
        std::abort();
    if (status == velmora::kExitUsage && err.str().find("velmora --help") == std::string::npos)
        std::abort();
    return 0;
}
