#pragma once
// The instances of a batch: the theory files that its paths name. A path is
// a file, taken whatever its name, or a folder, searched through all its
// subfolders for the files whose names end in .af, .i23, .apx, .tgf or .txt
// (in any letter case). Links to files are followed, links to folders are
// not, so a folder that links back to itself is searched once.

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// A path that is neither a readable file nor a readable folder; the batch
// does not start, since its set would not be the one asked for.
class TInstanceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Whether a file of this name, found in a folder, is an instance.
bool IsTheoryFileName(std::string_view name);

// The instances of `paths`, each once, sorted by their path's bytes: the
// order of the batch's rows, the same on every machine. Throws
// TInstanceError.
std::vector<std::string> FindInstances(const std::vector<std::string>& paths);

// One part of a batch split by a stride: the Kth of every N instances,
// counting from 1, so that N runs of K = 1 to N take every instance once.
struct TPart {
    std::size_t K = 1;
    std::size_t N = 1;
};

// The part that "K/N" names (1 <= K <= N), or none.
std::optional<TPart> PartOfText(std::string_view text);

std::vector<std::string> PartOf(const std::vector<std::string>& instances, TPart part);

} // namespace velmora
