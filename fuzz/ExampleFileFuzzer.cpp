// Any bytes as "examples.txt": splitting into lines, the titles, the copying
// rule for every title, and writing the library back; then the same bytes
// as the library's file on disk, loaded as the window loads it, beside a
// missing file (which gets the built-in examples) and a link to nowhere
// (which is left as it is).
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "examples/BuiltInExamples.h"
#include "examples/ExampleLibrary.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

void Check(bool holds) {
    if (!holds)
        std::abort();
}

void CheckLines(const std::vector<std::string>& lines) {
    for (const auto& line : lines) {
        if (line.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos)
            std::abort();
    }
    // Written back and read again, the library is the same.
    Check(velmora::SplitLibraryText(velmora::LibraryText(lines)) == lines);
    auto titles = velmora::ExampleTitles(lines);
    for (const auto& title : titles) {
        for (const auto& line : velmora::ExampleLines(lines, title)) {
            if (!line.empty() && line[0] == '#' && line.substr(1) != title)
                std::abort(); // a copy never runs into another title
        }
    }
    (void)velmora::IsUtf8(lines);
}

std::string FileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const fs::path& Scratch() {
    static const velmora::test::TempFolder scratch("velmora-examples-fuzz");
    return scratch.Path;
}

// The file as it is read: its lines, unless it is too large to read.
void CheckLoaded(std::string_view bytes, const std::vector<std::string>& lines) {
    const fs::path file = Scratch() / "examples.txt";
    std::ofstream(file, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    std::vector<std::string> loaded;
    const std::string said = velmora::LoadLibrary(loaded, file);
    if (bytes.size() > velmora::kMaxLibraryBytes) {
        Check(!said.empty() && loaded == velmora::BuiltInExamples());
    } else {
        Check(said.empty() && loaded == lines);
    }
    // A file read is never written.
    Check(FileBytes(file) == bytes);
}

// A missing file gets the built-in examples, which read back the same.
void CheckMissing() {
    const fs::path file = Scratch() / "missing" / "examples.txt";
    fs::remove_all(file.parent_path());
    fs::create_directory(file.parent_path());
    std::vector<std::string> loaded;
    Check(velmora::LoadLibrary(loaded, file).empty());
    Check(loaded == velmora::BuiltInExamples());
    Check(velmora::SplitLibraryText(FileBytes(file)) == loaded);
}

// A link whose target is missing is left alone, and said.
void CheckDanglingLink(std::string_view target) {
    const fs::path link = Scratch() / "link.txt";
    fs::remove(link);
    std::string name(target.substr(0, 100));
    if (name.empty() || name.find('\0') != std::string::npos ||
        name.find('/') != std::string::npos || name == "." || name == "..")
        name = "nowhere";
    fs::remove_all(Scratch() / name);
    fs::create_symlink(name, link);
    std::vector<std::string> loaded;
    Check(!velmora::LoadLibrary(loaded, link).empty());
    Check(loaded == velmora::BuiltInExamples());
    Check(fs::is_symlink(fs::symlink_status(link)) && !fs::exists(link));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> lines = velmora::SplitLibraryText(bytes);
    CheckLines(lines);
    CheckLoaded(bytes, lines);
    CheckMissing();
    CheckDanglingLink(lines.empty() ? std::string_view() : std::string_view(lines.front()));
    return 0;
}
