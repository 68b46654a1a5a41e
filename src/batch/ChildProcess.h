#pragma once
// One run of a program in a child process of its own, in a process group of
// its own: its standard input is empty, its standard output and error come
// through pipes, and its end shows on a process descriptor, so that one
// loop can poll every child of a batch at once. A child dies with the
// process that started it, so an ended batch leaves no run behind.

#include <cstddef>
#include <string>
#include <sys/types.h>
#include <vector>

#include "base/FileDescriptor.h"

namespace velmora {

// How a child ended.
struct TChildEnd {
    bool Exited = false; // by exit, with Status; otherwise by the signal Signal
    int Status = 0;
    int Signal = 0;
    double PeakMb = 0; // its peak resident memory, from its resource usage
};

class TChildProcess {
public:
    // Starts `program` with `args`. Throws std::system_error when no child
    // can be started or the program cannot be executed.
    TChildProcess(const std::string& program, const std::vector<std::string>& args);
    // Kills and reaps a child that has not been waited for.
    ~TChildProcess();
    TChildProcess(const TChildProcess&) = delete;
    TChildProcess& operator=(const TChildProcess&) = delete;

    // The read ends of its standard output and error, which never block.
    int Output() const { return Out.Get(); }
    int Errors() const { return Err.Get(); }
    // Readable once the child has ended.
    int Ended() const { return Process.Get(); }

    // Kills the child and every process it started.
    void Kill() const;
    // Its resident memory now, in bytes (0 once it has ended).
    std::size_t ResidentBytes() const;
    // Reaps the child, waiting for its end; called once.
    TChildEnd Wait();

private:
    pid_t Pid = -1;
    bool Reaped = false;
    TFileDescriptor Out{-1};
    TFileDescriptor Err{-1};
    TFileDescriptor Process{-1};
};

} // namespace velmora
