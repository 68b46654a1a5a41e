#pragma once
// The program with its window: creates the window, opens the file it was
// given (see WindowArgs.h), and runs the event loop until the window is
// closed.

namespace velmora {

int RunWindowApp(int argc, char** argv);

} // namespace velmora
