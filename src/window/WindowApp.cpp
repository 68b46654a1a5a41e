#include "window/WindowApp.h"

#include <cstdio>
#include <cstdlib>

#include <QApplication>

#include "run/BackgroundRun.h"
#include "window/MainWindow.h"

namespace velmora {

int RunWindowApp(int argc, char** argv) {
    QApplication app(argc, argv);
    TForm1 form;
    form.show();
    const int status = QApplication::exec();
    // Closing the window during a run asked the run to stop; one that is
    // still listing or freeing a large result is not waited for: the
    // system takes back its memory at once as the program ends.
    if (!form.EndRun(TBackgroundRun::kGrace)) {
        std::fflush(nullptr);
        std::quick_exit(status);
    }
    return status;
}

} // namespace velmora
