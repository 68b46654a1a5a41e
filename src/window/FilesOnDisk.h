#pragma once
// The theory files that the Input pane's texts were last read from or
// written to, as they are on the disk: a save with no edit since writes a
// file's bytes back as they were (its line ends, a second byte order mark,
// a word that is no UTF-8, the comments of a format the pane rewrites), and
// a save after edits keeps its line ends.

#include <cstddef>
#include <deque>
#include <map>
#include <utility>

#include <QByteArray>
#include <QString>

#include "base/Lines.h"

namespace velmora {

class TFilesOnDisk {
public:
    // `bytes` are what `path` now holds.
    void Keep(const QString& path, const QByteArray& bytes);
    // What `path` held when it was last kept, or null when that is not
    // known (any more).
    const QByteArray* Bytes(const QString& path) const;
    // The line ends of `path` when it was last kept; line feeds for a file
    // never kept.
    TLineEnds LineEnds(const QString& path) const;

private:
    // The bytes of the latest files are kept, up to this much in all: the
    // pane's history can go back to many files, each of up to 32 MB.
    static constexpr qsizetype kKeptBytes = qsizetype{64} << 20;

    std::deque<std::pair<QString, QByteArray>> Latest; // the newest last
    std::map<QString, TLineEnds> Ends;
};

} // namespace velmora
