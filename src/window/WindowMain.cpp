// The window program: `velmora-window [FILE]`. `velmora` started without
// arguments, or with "--window [FILE]", runs it, so that the command line
// never loads the window toolkit.
#include "window/WindowApp.h"

int main(int argc, char** argv) {
    return velmora::RunWindowApp(argc, argv);
}
