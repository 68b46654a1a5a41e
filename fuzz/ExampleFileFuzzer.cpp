// Any bytes as "examples.txt": splitting into lines, the titles, the copying
// rule for every title, and writing the library back.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "examples/ExampleLibrary.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto lines = velmora::SplitLibraryText(bytes);
    for (const auto& line : lines) {
        if (line.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos)
            std::abort();
    }
    // Written back and read again, the library is the same.
    if (velmora::SplitLibraryText(velmora::LibraryText(lines)) != lines)
        std::abort();
    auto titles = velmora::ExampleTitles(lines);
    for (const auto& title : titles) {
        for (const auto& line : velmora::ExampleLines(lines, title)) {
            if (!line.empty() && line[0] == '#' && line.substr(1) != title)
                std::abort(); // a copy never runs into another title
        }
    }
    (void)velmora::IsUtf8(lines);
    return 0;
}
