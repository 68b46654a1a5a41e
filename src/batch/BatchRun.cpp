#include "batch/BatchRun.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <map>
#include <memory>
#include <poll.h>
#include <string_view>
#include <system_error>
#include <unistd.h>

#include "batch/ChildProcess.h"
#include "batch/SolverAnswer.h"

namespace velmora {

namespace {

using TClock = std::chrono::steady_clock;

// How often each child's resident memory is read.
constexpr auto kMemoryEvery = std::chrono::milliseconds(10);
// How often the sink hears the progress while no run ends.
constexpr auto kProgressEvery = std::chrono::milliseconds(250);
// How much one child's output is read at a time before the others are
// looked at, so that a run printing a long list holds up no other.
constexpr std::size_t kReadsPerTurn = 16;

double SecondsBetween(TClock::time_point from, TClock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// The solver interface says what went wrong in one line of standard error
// ("velmora: cannot read ..."): its first line, without the program's name.
class TFirstMessage {
public:
    void Read(std::string_view bytes) {
        if (Ended)
            return;
        const std::size_t end = bytes.find('\n');
        Text.append(
            bytes.substr(0, std::min(end, kMaxMessage - std::min(kMaxMessage, Text.size()))));
        Ended = end != std::string_view::npos || Text.size() >= kMaxMessage;
    }

    std::string Message() const {
        std::string_view text = Text;
        if (text.starts_with("velmora: "))
            text.remove_prefix(9);
        return std::string(text);
    }

private:
    static constexpr std::size_t kMaxMessage = 1000;
    std::string Text;
    bool Ended = false;
};

enum class TKilled { No, Timeout, Memory };

struct TRunningJob {
    TRunningJob(std::size_t index, TBatchJob job, const std::string& program, std::size_t memoryMb,
                TClock::time_point started, double timeoutSeconds)
        : Index(index), Job(std::move(job)), Child(program, SolverWords(Job, memoryMb)),
          Answer(Job.Task.Problem), Started(started),
          Deadline(started + std::chrono::duration_cast<TClock::duration>(
                                 std::chrono::duration<double>(timeoutSeconds))) {}

    std::size_t Index;
    TBatchJob Job;
    TChildProcess Child;
    TSolverAnswer Answer;
    TFirstMessage Message;
    TClock::time_point Started;
    TClock::time_point Deadline;
    TKilled Killed = TKilled::No;
    bool OutOpen = true;
    bool ErrOpen = true;
};

enum class TPipe { Waiting, Empty, Ended };

// Reads what `fd` holds, a turn's worth at most, into `read`: Waiting when
// more is there, Empty when it is empty for now, Ended at its end.
template <typename TReader> TPipe ReadAvailable(int fd, TReader&& read) {
    char buffer[1 << 16];
    for (std::size_t turn = 0; turn < kReadsPerTurn; ++turn) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got > 0) {
            read(std::string_view(buffer, static_cast<std::size_t>(got)));
            continue;
        }
        if (got < 0 && errno == EINTR)
            continue;
        return got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) ? TPipe::Empty : TPipe::Ended;
    }
    return TPipe::Waiting;
}

std::string SignalText(int signal) {
    const char* name = strsignal(signal);
    return "killed by signal " + std::to_string(signal) +
           (name != nullptr ? std::string(" (") + name + ")" : std::string());
}

// How a run that ended by itself ended, from its exit and its output.
void ReadEnd(const TChildEnd& end, const TRunningJob& running, TBatchRow& row) {
    std::string error;
    if (end.Exited && end.Status == 0) {
        if (auto answer = running.Answer.Answer(error)) {
            row.Status = TRowStatus::Answered;
            row.Answer = std::move(*answer);
            return;
        }
    } else if (end.Exited && end.Status == 3) { // the solver's own memory bound stopped it
        row.Status = TRowStatus::Memory;
        return;
    } else if (end.Exited) {
        error = running.Message.Message();
        if (error.empty())
            error = "exit status " + std::to_string(end.Status);
    } else {
        error = SignalText(end.Signal);
    }
    row.Status = TRowStatus::Error;
    row.Answer = std::move(error);
}

class TBatch {
public:
    TBatch(const std::string& program, const TBatchPlan& jobs, const TBatchLimits& limits,
           TBatchSink& sink)
        : Program(program), Jobs(jobs), Limits(limits), Sink(sink), Begun(TClock::now()) {
        Progress.Total = jobs.Size();
    }

    TBatchProgress Run() {
        while (Next < Jobs.Size() || !Running.empty()) {
            StartMore();
            if (!Running.empty())
                Wait();
        }
        Progress.Seconds = SecondsBetween(Begun, TClock::now());
        return Progress;
    }

private:
    void StartMore() {
        const std::size_t most = std::max<std::size_t>(Limits.Jobs, 1);
        while (Next < Jobs.Size() && Running.size() < most)
            Start(Next++);
    }

    void Start(std::size_t index) {
        TBatchJob job = Jobs.Job(index);
        TBatchRow row{job.File, job.TaskName, job.Argument, TRowStatus::Error, job.Refusal, 0, 0};
        if (!job.Refusal.empty()) {
            Complete(index, std::move(row));
            return;
        }
        const TClock::time_point started = TClock::now();
        try {
            Running.push_back(std::make_unique<TRunningJob>(
                index, std::move(job), Program, Limits.MemoryMb, started, Limits.TimeoutSeconds));
        } catch (const std::system_error& error) {
            row.Answer = error.what();
            row.Seconds = SecondsBetween(started, TClock::now());
            Complete(index, std::move(row));
        }
    }

    // One poll of every child's output and end, then the bounds.
    void Wait() {
        std::vector<pollfd> fds;
        for (const auto& running : Running) {
            const TChildProcess& child = running->Child;
            fds.push_back({running->OutOpen ? child.Output() : -1, POLLIN, 0});
            fds.push_back({running->ErrOpen ? child.Errors() : -1, POLLIN, 0});
            fds.push_back({child.Ended(), POLLIN, 0});
        }
        if (poll(fds.data(), fds.size(), PollMilliseconds()) < 0 && errno != EINTR)
            throw std::system_error(errno, std::generic_category(), "cannot wait for the runs");
        for (std::size_t i = Running.size(); i-- > 0;) {
            TRunningJob& running = *Running[i];
            if (fds[3 * i].revents != 0 || fds[3 * i + 1].revents != 0)
                ReadOutput(running);
            if (fds[3 * i + 2].revents != 0)
                Finish(i);
        }
        CheckBounds();
    }

    int PollMilliseconds() const {
        const TClock::time_point now = TClock::now();
        TClock::time_point wake = std::min(NextMemoryCheck, LastProgress + kProgressEvery);
        for (const auto& running : Running)
            if (running->Killed == TKilled::No)
                wake = std::min(wake, running->Deadline);
        if (wake <= now)
            return 0;
        // Rounded up, so that a deadline is never polled for in vain.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(wake - now);
        return static_cast<int>(left.count());
    }

    // Reads a turn's worth of the child's output; true when more is waiting.
    static bool ReadOutput(TRunningJob& running) {
        TPipe out = TPipe::Ended;
        TPipe err = TPipe::Ended;
        if (running.OutOpen)
            out = ReadAvailable(running.Child.Output(),
                                [&](std::string_view bytes) { running.Answer.Read(bytes); });
        if (running.ErrOpen)
            err = ReadAvailable(running.Child.Errors(),
                                [&](std::string_view bytes) { running.Message.Read(bytes); });
        running.OutOpen = out != TPipe::Ended;
        running.ErrOpen = err != TPipe::Ended;
        return out == TPipe::Waiting || err == TPipe::Waiting;
    }

    // The child at `i` has ended: what it wrote last is read, and its row is
    // made.
    void Finish(std::size_t i) {
        std::unique_ptr<TRunningJob> running = std::move(Running[i]);
        Running.erase(Running.begin() + static_cast<std::ptrdiff_t>(i));
        // All it wrote is in its pipes by now.
        while (ReadOutput(*running)) {
        }
        const TChildEnd end = running->Child.Wait();
        const TBatchJob& job = running->Job;
        TBatchRow row{job.File, job.TaskName, job.Argument, TRowStatus::Error, {}, 0, end.PeakMb};
        row.Seconds = SecondsBetween(running->Started, TClock::now());
        if (running->Killed == TKilled::Timeout)
            row.Status = TRowStatus::Timeout;
        else if (running->Killed == TKilled::Memory)
            row.Status = TRowStatus::Memory;
        else
            ReadEnd(end, *running, row);
        if (row.Status != TRowStatus::Answered && row.Status != TRowStatus::Error &&
            job.Task.Problem == TProblem::Enumerate)
            row.Answer = std::to_string(running->Answer.Extensions());
        Complete(running->Index, std::move(row));
    }

    void CheckBounds() {
        const TClock::time_point now = TClock::now();
        const bool readMemory = now >= NextMemoryCheck;
        if (readMemory)
            NextMemoryCheck = now + kMemoryEvery;
        const std::size_t bound = Limits.MemoryMb << 20;
        for (const auto& running : Running) {
            if (running->Killed != TKilled::No)
                continue;
            if (now >= running->Deadline)
                running->Killed = TKilled::Timeout;
            else if (readMemory && running->Child.ResidentBytes() > bound)
                running->Killed = TKilled::Memory;
            if (running->Killed != TKilled::No)
                running->Child.Kill();
        }
        if (now >= LastProgress + kProgressEvery)
            Tell(now);
    }

    void Tell(TClock::time_point now) {
        LastProgress = now;
        Progress.Seconds = SecondsBetween(Begun, now);
        Sink.Progress(Progress);
    }

    // Rows go out in the jobs' order: one that ends early waits for those
    // before it.
    void Complete(std::size_t index, TBatchRow row) {
        ++Progress.Done;
        ++Progress.ByStatus[static_cast<std::size_t>(row.Status)];
        Done.emplace(index, std::move(row));
        for (auto first = Done.begin(); first != Done.end() && first->first == NextRow;
             first = Done.begin()) {
            Sink.Row(first->second);
            Done.erase(first);
            ++NextRow;
        }
        Tell(TClock::now());
    }

    const std::string& Program;
    const TBatchPlan& Jobs;
    const TBatchLimits& Limits;
    TBatchSink& Sink;
    const TClock::time_point Begun;
    TClock::time_point NextMemoryCheck = TClock::now();
    TClock::time_point LastProgress = TClock::now();
    TBatchProgress Progress;
    std::vector<std::unique_ptr<TRunningJob>> Running;
    std::map<std::size_t, TBatchRow> Done; // ended, waiting for the rows before them
    std::size_t Next = 0;                  // the next job to start
    std::size_t NextRow = 0;               // the next row to hand the sink
};

} // namespace

std::vector<std::string> SolverWords(const TBatchJob& job, std::size_t memoryMb) {
    std::vector<std::string> words{"-p", job.TaskName, "-f", job.File};
    if (AsksAboutArgument(job.Task.Problem)) {
        words.emplace_back("-a");
        words.push_back(job.Argument);
    }
    words.emplace_back("--memory");
    words.push_back(std::to_string(memoryMb));
    return words;
}

TBatchProgress RunBatch(const std::string& program, const TBatchPlan& jobs,
                        const TBatchLimits& limits, TBatchSink& sink) {
    return TBatch(program, jobs, limits, sink).Run();
}

} // namespace velmora
