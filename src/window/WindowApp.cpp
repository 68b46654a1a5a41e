#include "window/WindowApp.h"

#include <QApplication>

#include "window/MainWindow.h"

namespace velmora {

int RunWindowApp(int argc, char** argv) {
    QApplication app(argc, argv);
    TForm1 form;
    form.show();
    return QApplication::exec();
}

} // namespace velmora
