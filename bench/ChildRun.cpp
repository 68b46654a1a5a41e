/*
 * Spawns the child with its output on a pipe, then alternates between waiting for data and
 * checking the deadline until the output ends or time runs out. The reader is called on the
 * caller's thread, with a view into a buffer that the next read overwrites. The child is reaped
 * after either ending; a failed pipe or spawn returns early with Started false.
 */
#include "ChildRun.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

namespace velmora::bench {

TChildRun RunChild(std::vector<std::string> words, double timeoutSeconds, bool searchPath,
                   const std::function<void(std::string_view)>& read) {
    TChildRun run;
    int out[2];
    if (pipe(out) != 0)
        return run;
    // These pointers lead into `words`, which must stay unchanged until the spawn; the closing
    // null ends the list.
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (auto& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const auto started = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = searchPath
                            ? posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ)
                            : posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While the parent held this write end open, reading would never reach the end of the output.
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return run;
    }
    run.Started = true;
    const auto deadline = started + std::chrono::duration<double>(timeoutSeconds);
    std::vector<char> buffer(1 << 16);
    for (;;) {
        // Rounds toward zero, so less than a millisecond left counts as expired.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            run.TimedOut = true;
            kill(pid, SIGKILL);
            break;
        }
        pollfd ready{out[0], POLLIN, 0};
        // Waits at most a second at a time; a timeout or interruption goes back to the deadline
        // check.
        if (poll(&ready, 1, static_cast<int>(std::min<long long>(left.count(), 1000))) <= 0)
            continue;
        const ssize_t got = ::read(out[0], buffer.data(), buffer.size());
        if (got <= 0)
            break;
        read(std::string_view(buffer.data(), static_cast<std::size_t>(got)));
    }
    close(out[0]);
    int status = 0;
    rusage usage{};
    // Also collects a killed child, whose ExitStatus then stays -1.
    wait4(pid, &status, 0, &usage);
    run.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    run.PeakKb = usage.ru_maxrss;
    run.Exited = WIFEXITED(status);
    run.ExitStatus = run.Exited ? WEXITSTATUS(status) : -1;
    run.ExitedZero = run.ExitStatus == 0;
    return run;
}

} // namespace velmora::bench
