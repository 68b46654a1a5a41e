#include "cli/InputFile.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <istream>
#include <ostream>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/FileDescriptor.h"
#include "cli/ExitCodes.h"
#include "formats/BoundedRead.h"

namespace velmora {

namespace {

std::string SystemReason() {
    return std::strerror(errno);
}

// Waits until the pipe has data or its writer has come and gone; false when
// `wait` passed first.
bool WaitForWriter(int fd, std::chrono::milliseconds wait) {
    const auto end = std::chrono::steady_clock::now() + wait;
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            end - std::chrono::steady_clock::now());
        if (left.count() < 0)
            return false;
        pollfd ready{fd, POLLIN, 0};
        int count = ::poll(&ready, 1, static_cast<int>(left.count()));
        if (count > 0)
            return true;
        if (count == 0)
            return false;
        if (errno != EINTR)
            return true; // the read that follows reports it
    }
}

} // namespace

std::optional<std::string> ReadInputFile(const std::string& path, std::string& reason, TPipes pipes,
                                         std::chrono::milliseconds pipeWait) {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (error) {
        reason = error.message();
        return std::nullopt;
    }
    if (std::filesystem::is_directory(status)) {
        reason = "it is a folder";
        return std::nullopt;
    }
    const bool pipe = pipes == TPipes::Read && std::filesystem::is_fifo(status);
    if (!std::filesystem::is_regular_file(status) && !pipe) {
        // A device could be endless, or block for ever.
        reason = "it is not a regular file";
        return std::nullopt;
    }

    // A pipe is opened without waiting: opening it for reading would block
    // until some program opens it for writing.
    TFileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | (pipe ? O_NONBLOCK : 0)));
    if (file.Get() < 0) {
        reason = SystemReason();
        return std::nullopt;
    }
    std::string text;
    // A regular file says its size: one past the bound is refused before a
    // byte of it is read (a sparse file of 10 GB costs nothing), and one
    // within it is read into room of its size.
    struct stat opened {};
    if (!pipe && ::fstat(file.Get(), &opened) == 0 && S_ISREG(opened.st_mode)) {
        if (static_cast<std::uint64_t>(opened.st_size) > kMaxTheoryBytes) {
            reason = TooLargeReason();
            return std::nullopt;
        }
        text.reserve(static_cast<std::size_t>(opened.st_size));
    }
    char buffer[1 << 16];
    if (pipe) {
        // An empty pipe answers "end of file" when no program holds it open
        // for writing, and "try again" when one does.
        ssize_t got = ::read(file.Get(), buffer, sizeof buffer);
        if (got == 0 && !WaitForWriter(file.Get(), pipeWait)) {
            reason = "no program opened the named pipe for writing within " +
                     std::to_string(pipeWait.count() / 1000) + " s";
            return std::nullopt;
        }
        if (got > 0)
            text.append(buffer, static_cast<std::size_t>(got));
        else if (got < 0 && errno != EAGAIN && errno != EINTR) {
            reason = SystemReason();
            return std::nullopt;
        }
        // From here on the pipe has a writer (or had one): read it to its
        // end like standard input.
        int flags = ::fcntl(file.Get(), F_GETFL);
        if (flags < 0 || ::fcntl(file.Get(), F_SETFL, flags & ~O_NONBLOCK) < 0) {
            reason = SystemReason();
            return std::nullopt;
        }
    }
    for (;;) {
        ssize_t got = ::read(file.Get(), buffer, sizeof buffer);
        if (got == 0)
            break;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            reason = SystemReason();
            return std::nullopt;
        }
        text.append(buffer, static_cast<std::size_t>(got));
        if (text.size() > kMaxTheoryBytes) {
            reason = TooLargeReason();
            return std::nullopt;
        }
    }
    return text;
}

namespace {

bool IsStandardInput(const std::optional<std::string>& file) {
    return !file || *file == "-";
}

} // namespace

std::string InputName(const std::optional<std::string>& file) {
    return IsStandardInput(file) ? std::string("standard input") : "\"" + *file + "\"";
}

std::optional<std::string> ReadModeInput(const std::optional<std::string>& file, std::istream& in,
                                         std::ostream& err) {
    std::string reason;
    std::optional<std::string> text;
    if (IsStandardInput(file)) {
        text.emplace();
        if (!ReadBounded(in, *text)) {
            text.reset();
            reason = TooLargeReason();
        }
    } else {
        text = ReadInputFile(*file, reason);
    }
    if (!text)
        err << "velmora: cannot read " << InputName(file) << ": " << reason << '\n';
    return text;
}

TFormat InputFormat(const std::optional<TFormat>& asked, const std::optional<std::string>& file) {
    if (asked)
        return *asked;
    return IsStandardInput(file) ? TFormat::Notation : FormatOfPath(*file);
}

int StoppedWhileReading(std::ostream& err, std::size_t budget, std::string_view nothing) {
    err << "velmora: stopped at the memory bound of " << (budget >> 20)
        << " MB while reading the theory; " << nothing << '\n';
    return kExitResultsCut;
}

} // namespace velmora
