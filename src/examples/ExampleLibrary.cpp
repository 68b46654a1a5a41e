/*
 * Loads the example library from its file, or creates that file from the built-in examples, and
 * picks titles and example texts out of the lines. LoadLibrary drives the file work: an existing
 * file is read up to a size limit, and an absent one is written under a temporary name and
 * renamed. System errors leave as exceptions through Fail, whereas a file that is too large or a
 * broken link comes back as a message. The functions on lines keep no state between calls.
 */
#include "examples/ExampleLibrary.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/FileDescriptor.h"
#include "base/Lines.h"
#include "base/Utf8.h"
#include "examples/BuiltInExamples.h"

namespace velmora {

namespace {

namespace fs = std::filesystem;

// Normalises the path as text only, so symbolic links in it stay unresolved; when no absolute path
// can be formed, the path is given as it came.
std::string FullPath(const fs::path& file) {
    std::error_code ec;
    fs::path full = fs::absolute(file, ec);
    return (ec ? file : full.lexically_normal()).string();
}

[[noreturn]] void Fail(const char* what, const fs::path& file, const std::string& reason) {
    throw TExampleFileError(std::string(what) + " \"" + FullPath(file) + "\": " + reason);
}

// `error` is a copy of the caller's errno, so the calls that build the message cannot change the
// reason it reports.
[[noreturn]] void Fail(const char* what, const fs::path& file, int error) {
    Fail(what, file, std::generic_category().message(error));
}

// The file's bytes, or nothing when it holds more than `limit` bytes; then
// no more than that is read.
std::optional<std::string> ReadWholeFile(const fs::path& file, std::size_t limit) {
    // Non-blocking, so that a pipe of that name cannot stall the start.
    TFileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.Get() < 0)
        Fail("Cannot open file", file, errno);
    struct stat info {};
    // Asks the open descriptor, not the path, so the type and size belong to the very file that is
    // read below.
    if (::fstat(fd.Get(), &info) != 0)
        Fail("Cannot read file", file, errno);
    if (!S_ISREG(info.st_mode))
        Fail("Cannot read file", file, "Not a regular file");
    // A file of exactly `limit` bytes is still accepted.
    if (static_cast<std::uintmax_t>(info.st_size) > limit)
        return std::nullopt;

    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[1 << 16];
    for (;;) {
        ssize_t got = ::read(fd.Get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            Fail("Cannot read file", file, errno);
        }
        if (got == 0)
            break;
        // The file may grow while it is read.
        if (bytes.size() + static_cast<std::size_t>(got) > limit)
            return std::nullopt;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return bytes;
}

// A write may take only part of the bytes, so each round drops what was taken and offers the rest.
// On false, errno still holds the reason.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    return true;
}

// The temporary file stands in the target's own folder because a rename cannot cross file systems.
// Until the rename, a file already at the target keeps its content.
void WriteWholeFile(const fs::path& file, std::string_view bytes) {
    const fs::path folder = file.parent_path();
    const std::string stem = "." + file.filename().string() + "." + std::to_string(::getpid());
    fs::path temporary;
    int raw = -1;
    // O_EXCL refuses a name already in use, so another file is never overwritten. Only that
    // refusal leads to the next number, from 0 to 100; other errors fail at once.
    for (int attempt = 0; raw < 0; ++attempt) {
        temporary = folder / (stem + "." + std::to_string(attempt) + ".tmp");
        raw = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (raw < 0 && (errno != EEXIST || attempt >= 100))
            Fail("Cannot create file", file, errno);
    }
    TFileDescriptor fd(raw);
    int error = 0;
    // The data is flushed to disk before the rename, so that the final name is not given to
    // content still waiting to be written.
    if (!WriteAll(fd.Get(), bytes) || ::fsync(fd.Get()) != 0)
        error = errno;
    // Closing can report a write error too, so its result counts, but an earlier error takes
    // precedence as the likelier cause.
    int closeError = fd.Close();
    if (error == 0)
        error = closeError;
    if (error == 0 && ::rename(temporary.c_str(), file.c_str()) != 0)
        error = errno;
    // The reason is already saved in `error`, so a failing unlink cannot replace it.
    if (error != 0) {
        ::unlink(temporary.c_str());
        Fail("Cannot create file", file, error);
    }
}

// Exists and is not a folder. Anything that cannot be looked at counts as
// absent, and writing it then reports why.
bool FileExists(const fs::path& file) {
    struct stat info {};
    return ::stat(file.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

// Why the name `file` is a symbolic link that leads to no file, or empty
// when it is not one. Writing the library there would replace the link,
// which the user made, by a file.
std::string BrokenLinkReason(const fs::path& file) {
    struct stat link {};
    struct stat target {};
    // lstat looks at the link itself, while the stat below follows it: a broken link passes the
    // first and fails the second.
    if (::lstat(file.c_str(), &link) != 0 || !S_ISLNK(link.st_mode))
        return {};
    if (::stat(file.c_str(), &target) == 0)
        return {};
    // Saved at once, before reading the link can change errno.
    const int error = errno;
    std::error_code ec;
    const fs::path to = fs::read_symlink(file, ec);
    std::string reason = "it is a symbolic link";
    if (!ec)
        reason += " to \"" + to.string() + "\"";
    return reason + ", which leads to no file (" + std::generic_category().message(error) + ")";
}

} // namespace

std::vector<std::string> SplitLibraryText(std::string_view bytes) {
    // Without a NUL, find gives npos and substr keeps all the bytes.
    return SplitLines(bytes.substr(0, bytes.find('\0')), TLineBreaks::Any);
}

std::string LibraryText(const std::vector<std::string>& lines) {
    return JoinLines(lines, "\r\n");
}

std::string LoadLibrary(std::vector<std::string>& examples, const fs::path& file) {
    // Set first, so that each way out below, by message or by exception, leaves the built-in
    // examples in place.
    examples = BuiltInExamples();
    if (FileExists(file)) {
        std::optional<std::string> bytes = ReadWholeFile(file, kMaxLibraryBytes);
        if (!bytes)
            return "\"" + FullPath(file) + "\" is not read: it holds more than " +
                   std::to_string(kMaxLibraryBytes >> 20) +
                   " MB, the most an example library may hold. The list holds the built-in "
                   "examples.";
        examples = SplitLibraryText(*bytes);
        return {};
    }
    if (const std::string reason = BrokenLinkReason(file); !reason.empty())
        return "\"" + FullPath(file) + "\" is left as it is: " + reason +
               ". The list holds the built-in examples.";
    WriteWholeFile(file, LibraryText(examples));
    return {};
}

std::vector<std::string> ExampleTitles(const std::vector<std::string>& examples) {
    std::vector<std::string> titles;
    for (const auto& line : examples)
        if (!line.empty() && line[0] == '#')
            titles.push_back(line.substr(1));
    return titles;
}

std::vector<std::string> ExampleLines(const std::vector<std::string>& examples,
                                      std::string_view title) {
    std::vector<std::string> lines;
    bool copying = false;
    for (const auto& line : examples) {
        // An exact match without building "#" plus the title: for "ab" only the three characters
        // "#ab" fit. It is tested before the stop condition, so a repeat of the same title neither
        // ends the copy nor is copied itself.
        if (line.size() == title.size() + 1 && line[0] == '#' && line.ends_with(title))
            copying = true;
        else if (copying && !line.empty() && line[0] == '#')
            break;
        else if (copying)
            lines.push_back(line);
    }
    return lines;
}

bool IsUtf8(const std::vector<std::string>& lines) {
    // The explicit string_view selects the check for a single text. An empty library counts as
    // UTF-8.
    return std::all_of(lines.begin(), lines.end(),
                       [](const std::string& line) { return IsUtf8(std::string_view(line)); });
}

} // namespace velmora
