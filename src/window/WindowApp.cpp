#include "window/WindowApp.h"

#include <cstdio>
#include <cstdlib>

#include <QApplication>

#include "window/MainWindow.h"
#include "window/WindowArgs.h"

namespace velmora {

int RunWindowApp(int argc, char** argv) {
    QApplication app(argc, argv);
    const TWindowArgs args = ReadWindowArgs(QApplication::arguments().mid(1));
    if (!args.Error.isEmpty()) {
        std::fprintf(stderr, "velmora-window: %s\n%s\n", qPrintable(args.Error), kWindowUsage);
        return 2; // the command line's status for words it refuses
    }
    TForm1 form;
    form.show();
    if (!args.File.isEmpty())
        form.OpenAtStart(args.File);
    const int status = QApplication::exec();
    // Closing the window asked a run under way to stop. Nothing that the
    // window or a run holds needs freeing, which for a large result takes
    // seconds: the system takes the memory back at once as the program ends.
    std::fflush(nullptr);
    std::quick_exit(status);
}

} // namespace velmora
