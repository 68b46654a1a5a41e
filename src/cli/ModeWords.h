#pragma once
// What the command-line modes read alike from their words: an option's
// value, each option once, one file at most, a format's name and a depth.
// Bad usage throws UsageError.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "formats/TheoryFormat.h"

namespace velmora {

class TModeWords {
public:
    explicit TModeWords(const std::vector<std::string>& args) : Args(args) {}

    // The value after the option at `i`, which moves to it.
    const std::string& Value(std::size_t& i) const;

    // An option that takes a value, or switches something, is given once:
    // a second one would silently win over the first.
    void Once(const std::string& option);

    // `name` as the mode's one file.
    static void File(const std::string& name, std::optional<std::string>& file);

    // The file may follow the mode's own option at `i`: the next word is it
    // unless it is an option.
    void FileAfter(std::size_t& i, std::optional<std::string>& file) const;

private:
    const std::vector<std::string>& Args;
    std::vector<std::string> Given;
};

// Another mode's word is refused with what it goes with: "-f goes with
// -p TASK" rather than "unknown option". Throws UsageError for -f, -a and
// -fo, the solver interface's own options; does nothing for other words.
void RefuseSolverOption(const std::string& arg);

// The format of that name.
TFormat FormatArgument(const std::string& name);

// The memory bound that `text` gives in megabytes: a whole number from 1 to
// kMaxMemoryMb.
inline constexpr std::size_t kMaxMemoryMb = std::size_t{1} << 20;
std::size_t MemoryArgument(const std::string& text);

// The depth of `text`, read as the depth field reads it (see ReadDepth).
std::int32_t DepthArgument(const std::string& text);

} // namespace velmora
