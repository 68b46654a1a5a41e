/*
 * Turns the paths given to a batch into one sorted list of files, and cuts that list into parts.
 * FindInstances takes a named file as it stands and hands a folder to AddFolder, which filters
 * names through IsTheoryFileName; both add to the same list, which is sorted and rid of duplicates
 * last. PartOf strides over that list by index, so separate runs share out the instances properly
 * only when each of them finds the same list.
 */
#include "batch/Instances.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <system_error>

#include "base/VisibleText.h"

namespace velmora {

namespace {

namespace fs = std::filesystem;

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// `end` must be in lower case already, since only the name's letters are lowered: "X.APX" matches
// ".apx".
bool EndsWithIgnoringCase(std::string_view name, std::string_view end) {
    if (name.size() < end.size())
        return false;
    const std::string_view tail = name.substr(name.size() - end.size());
    return std::equal(tail.begin(), tail.end(), end.begin(),
                      [](char a, char b) { return Lower(a) == b; });
}

std::string Reason(const std::error_code& error) {
    return error.message();
}

void AddFolder(const fs::path& folder, std::vector<std::string>& found) {
    std::error_code error;
    fs::recursive_directory_iterator entry(folder, error);
    // An error ends the loop just as the last entry does, so the check after it tells the two
    // apart.
    for (; !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
        std::error_code ignored; // a link to nowhere is no instance
        if (entry->is_regular_file(ignored) && IsTheoryFileName(entry->path().filename().string()))
            found.push_back(entry->path().lexically_normal().string());
    }
    if (error) {
        const std::string where =
            entry == fs::recursive_directory_iterator() ? folder.string() : entry->path().string();
        throw TInstanceError("cannot read the folder " + QuotedText(where) + ": " + Reason(error));
    }
}

// Takes digits up to the last character: "+3", "3x", an empty text and a number too large for
// size_t all give none.
std::optional<std::size_t> WholeNumber(std::string_view text) {
    std::size_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

} // namespace

// The name must be longer than its extension, so a file called just ".af" is no instance.
bool IsTheoryFileName(std::string_view name) {
    for (std::string_view extension : {".af", ".i23", ".apx", ".tgf", ".txt"})
        if (name.size() > extension.size() && EndsWithIgnoringCase(name, extension))
            return true;
    return false;
}

std::vector<std::string> FindInstances(const std::vector<std::string>& paths) {
    std::vector<std::string> found;
    for (const std::string& path : paths) {
        std::error_code error;
        const fs::file_status status = fs::status(path, error);
        // Tested before `error`, which can be set for a missing path too, so that this case keeps
        // its own message.
        if (status.type() == fs::file_type::not_found)
            throw TInstanceError("cannot read " + QuotedText(path) +
                                 ": there is no such file or folder");
        if (error)
            throw TInstanceError("cannot read " + QuotedText(path) + ": " + Reason(error));
        if (fs::is_directory(status))
            AddFolder(path, found);
        else
            found.push_back(fs::path(path).lexically_normal().string());
    }
    // unique drops equal neighbours only, hence the sort first. Paths are compared as text:
    // "./a/x.af" and "a/x.af" have become the same, but a relative and an absolute path to one
    // file stay two.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

std::optional<TPart> PartOfText(std::string_view text) {
    const std::size_t slash = text.find('/');
    if (slash == std::string_view::npos)
        return std::nullopt;
    const auto k = WholeNumber(text.substr(0, slash));
    const auto n = WholeNumber(text.substr(slash + 1));
    // K >= 1 and K <= N together rule out N = 0, with which PartOf's stride would never advance.
    if (!k || !n || *k < 1 || *k > *n)
        return std::nullopt;
    return TPart{*k, *n};
}

std::vector<std::string> PartOf(const std::vector<std::string>& instances, TPart part) {
    std::vector<std::string> taken;
    // K = 2 and N = 3 take the indexes 1, 4, 7 and so on; with fewer than K instances the part is
    // empty.
    for (std::size_t i = part.K - 1; i < instances.size(); i += part.N)
        taken.push_back(instances[i]);
    return taken;
}

} // namespace velmora
