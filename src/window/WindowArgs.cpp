/*
 * Takes the words from left to right, keeps at most one file name, and stops at the first word it
 * refuses with the reason in Error.
 */
#include "window/WindowArgs.h"

namespace velmora {

const char* const kWindowUsage = "usage: velmora-window [FILE]\n"
                                 "Opens the window, with FILE loaded and run; "
                                 "\"velmora --help\" lists the command line.";

TWindowArgs ReadWindowArgs(const QStringList& words) {
    TWindowArgs args;
    qsizetype next = 0;
    // Only a first word "--window" is passed over; one that comes later is refused as an option.
    if (next < words.size() && words[next] == QLatin1String("--window"))
        ++next;
    bool files = false; // after "--"
    for (; next < words.size(); ++next) {
        const QString& word = words[next];
        if (!files && word == QLatin1String("--")) {
            files = true;
            continue;
        }
        if (!files && word.startsWith(QLatin1Char('-')) && word != QLatin1String("-")) {
            args.Error = QStringLiteral("\"%1\" is no option of the window").arg(word);
            return args;
        }
        // File may already be set when Error is, so a caller looks at Error first.
        if (!args.File.isEmpty()) {
            args.Error = QStringLiteral("the window opens one file, not \"%1\" as well").arg(word);
            return args;
        }
        args.File = word;
    }
    return args;
}

} // namespace velmora
