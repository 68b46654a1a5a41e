#pragma once
// The program started bare, or with "--window [FILE]": the window program
// that lies beside it.

namespace velmora {

// Replaces this process by the window program beside it, which gets the same
// arguments; returns the exit status only when that fails, after saying why.
int StartWindow(char** argv);

} // namespace velmora
