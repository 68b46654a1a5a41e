#pragma once
// The window program's words: at most one theory file, which the window
// opens and runs once it shows, as a file manager's "Open with" and
// `velmora --window FILE` ask. A leading "--window" is the one program's
// word for the window and is passed over; after "--" a word is a file name
// even when it begins with "-".

#include <QString>
#include <QStringList>

namespace velmora {

struct TWindowArgs {
    QString File;  // empty: none
    QString Error; // why the words are refused, or empty
};

// `words` without the program's name, after the toolkit has taken its own.
TWindowArgs ReadWindowArgs(const QStringList& words);

// What the window program says about its words when it refuses them.
extern const char* const kWindowUsage;

} // namespace velmora
