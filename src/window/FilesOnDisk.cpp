/*
 * Remembers files by path: their bytes in a queue that drops the oldest past a limit, their line
 * ends for good.
 */
#include "window/FilesOnDisk.h"

#include <algorithm>
#include <string_view>

namespace velmora {

void TFilesOnDisk::Keep(const QString& path, const QByteArray& bytes) {
    Ends[path] = LineEndsOf(std::string_view(bytes.constData(), bytes.size()));
    std::erase_if(Latest, [&](const auto& kept) { return kept.first == path; });
    Latest.emplace_back(path, bytes);
    qsizetype total = 0;
    for (const auto& kept : Latest)
        total += kept.second.size();
    // With 30, 30 and then 10 MB kept, 70 exceeds 64 and the oldest goes; the newest stays
    // whatever its size.
    while (total > kKeptBytes && Latest.size() > 1) {
        total -= Latest.front().second.size();
        Latest.pop_front();
    }
}

// The pointer leads into Latest, so use it before the next Keep.
const QByteArray* TFilesOnDisk::Bytes(const QString& path) const {
    const auto found = std::find_if(Latest.begin(), Latest.end(),
                                    [&](const auto& kept) { return kept.first == path; });
    return found == Latest.end() ? nullptr : &found->second;
}

TLineEnds TFilesOnDisk::LineEnds(const QString& path) const {
    const auto found = Ends.find(path);
    return found == Ends.end() ? TLineEnds::LineFeed : found->second;
}

} // namespace velmora
