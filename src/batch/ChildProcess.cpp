#include "batch/ChildProcess.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>

#include "base/VisibleText.h"

namespace velmora {

namespace {

// A pipe whose ends close when the program is executed.
std::array<int, 2> Pipe() {
    std::array<int, 2> ends{-1, -1};
    if (pipe2(ends.data(), O_CLOEXEC) != 0)
        throw std::system_error(errno, std::generic_category(), "cannot make a pipe");
    return ends;
}

// What runs in the child between fork and exec: system calls only. A
// failed exec writes its errno on `status`, which closes with a successful
// one.
[[noreturn]] void BecomeProgram(const char* program, char* const* argv, pid_t parent,
                                const std::array<int, 2>& out, const std::array<int, 2>& err,
                                int status) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) // the batch ended before the line above
        _exit(127);
    setpgid(0, 0);
    const int empty = open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (empty >= 0 && dup2(empty, STDIN_FILENO) >= 0 && dup2(out[1], STDOUT_FILENO) >= 0 &&
        dup2(err[1], STDERR_FILENO) >= 0)
        execv(program, argv);
    const int error = errno;
    (void)!write(status, &error, sizeof error);
    _exit(127);
}

// A descriptor that becomes readable when the process ends (the system
// library's own wrapper is not declared for C++ on every system).
int PidDescriptor(pid_t pid) {
    return static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
}

} // namespace

TChildProcess::TChildProcess(const std::string& program, const std::vector<std::string>& args) {
    std::vector<std::string> words{program};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    const std::array<int, 2> out = Pipe();
    const std::array<int, 2> err = Pipe();
    const std::array<int, 2> status = Pipe();
    const pid_t parent = getpid();
    // fork, not vfork: a child made by vfork starts out counting the whole
    // resident memory of the batch as its own, and its peak_mb would never be
    // less; one made by fork counts only the pages it still shares with the
    // batch, which the batch, run by the small program, keeps few.
    Pid = fork();
    if (Pid == 0)
        BecomeProgram(program.c_str(), argv.data(), parent, out, err, status[1]);
    const int forkError = errno;
    close(out[1]);
    close(err[1]);
    close(status[1]);
    Out = TFileDescriptor(out[0]);
    Err = TFileDescriptor(err[0]);
    fcntl(out[0], F_SETFL, O_NONBLOCK);
    fcntl(err[0], F_SETFL, O_NONBLOCK);
    const TFileDescriptor statusEnd(status[0]);
    if (Pid < 0) {
        Reaped = true;
        throw std::system_error(forkError, std::generic_category(), "cannot start a process");
    }
    setpgid(Pid, Pid); // as the child does, whichever comes first
    int execError = 0;
    if (read(statusEnd.Get(), &execError, sizeof execError) == sizeof execError) {
        Wait();
        throw std::system_error(execError, std::generic_category(),
                                "cannot start " + QuotedText(program));
    }
    Process = TFileDescriptor(PidDescriptor(Pid));
    if (Process.Get() < 0) {
        const int error = errno;
        Kill();
        Wait();
        throw std::system_error(error, std::generic_category(), "cannot watch a process");
    }
}

TChildProcess::~TChildProcess() {
    if (!Reaped) {
        Kill();
        Wait();
    }
}

void TChildProcess::Kill() const {
    if (!Reaped)
        kill(-Pid, SIGKILL);
}

std::size_t TChildProcess::ResidentBytes() const {
    const std::string path = "/proc/" + std::to_string(Pid) + "/statm";
    TFileDescriptor statm(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (statm.Get() < 0)
        return 0;
    std::array<char, 128> text{};
    const ssize_t got = read(statm.Get(), text.data(), text.size() - 1);
    if (got <= 0)
        return 0;
    // The second field is the resident set, in pages.
    unsigned long size = 0;
    unsigned long resident = 0;
    if (std::sscanf(text.data(), "%lu %lu", &size, &resident) != 2)
        return 0;
    return static_cast<std::size_t>(resident) * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

TChildEnd TChildProcess::Wait() {
    int status = 0;
    rusage usage{};
    while (wait4(Pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    Reaped = true;
    TChildEnd end;
    end.Exited = WIFEXITED(status);
    end.Status = end.Exited ? WEXITSTATUS(status) : 0;
    end.Signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    end.PeakMb = static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
    return end;
}

} // namespace velmora
