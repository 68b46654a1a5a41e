#include "window/WindowApp.h"

#include <cstdio>
#include <cstdlib>

#include <QApplication>

#include "window/MainWindow.h"

namespace velmora {

int RunWindowApp(int argc, char** argv) {
    QApplication app(argc, argv);
    TForm1 form;
    form.show();
    const int status = QApplication::exec();
    // Closing the window asked a run under way to stop. Nothing that the
    // window or a run holds needs freeing, which for a large result takes
    // seconds: the system takes the memory back at once as the program ends.
    std::fflush(nullptr);
    std::quick_exit(status);
}

} // namespace velmora
