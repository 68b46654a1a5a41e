// The window program. `velmora` started without arguments runs it, so that
// the command line never loads the window toolkit.
#include "window/WindowApp.h"

int main(int argc, char** argv) {
    return velmora::RunWindowApp(argc, argv);
}
