#pragma once
// The programs that lie beside the one started: the window program, for the
// program started bare or with "--window [FILE]", and the whole command
// line, for every mode but a solver task on an ICCMA'23, APX or TGF file.

namespace velmora {

// Replaces this process by the window program beside it, which gets the same
// arguments; returns the exit status only when that fails, after saying why.
int StartWindow(char** argv);

// The same for the command-line program beside it.
int StartCommandLine(char** argv);

} // namespace velmora
