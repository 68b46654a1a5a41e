/*
 * Checks what ReadInputFile does with the different things a path can name: a regular file, a
 * named pipe, a folder, a device and a file past the size bound. It returns the text, or nothing
 * with the cause put in the reason argument. Pipes are made in a temporary folder and written from
 * a second thread, with delays chosen on either side of the wait passed to the reader. The size
 * bound is also tried through the command line in several modes.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "cli/CommandLine.h"
#include "cli/InputFile.h"
#include "support/PeakMemory.h"
#include "support/TempFolder.h"

namespace velmora {
namespace {

using namespace std::chrono_literals;

std::string MakePipe(const test::TempFolder& folder) {
    std::string path = (folder.Path / "pipe").string();
    EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
    return path;
}

TEST(InputFile, ReadsARegularFileWhole) {
    test::TempFolder folder;
    std::string reason;
    // The length is given because the text holds a zero byte: built from the bare literal, the
    // string would end after "a b" and the test would miss a reader that stops there.
    auto text = ReadInputFile(folder.Write("t.txt", std::string("a b\0c", 5)), reason);
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, std::string("a b\0c", 5));
}

TEST(InputFile, GivesUpANamedPipeThatNoProgramWritesTo) {
    test::TempFolder folder;
    std::string pipe = MakePipe(folder);
    std::string reason;
    auto start = std::chrono::steady_clock::now();
    auto text = ReadInputFile(pipe, reason, TPipes::Read, 300ms);
    auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_FALSE(text);
    EXPECT_TRUE(reason.starts_with("no program opened the named pipe for writing within "))
        << reason;
    // The lower limit sits a little under the 300 ms wait and the upper one far above it, so a
    // busy machine does not fail the test while a missing or endless wait does.
    EXPECT_GE(waited, 250ms);
    EXPECT_LT(waited, 5s);
}

TEST(InputFile, ReadsANamedPipeWhoseWriterComesWithinTheWait) {
    test::TempFolder folder;
    std::string pipe = MakePipe(folder);
    std::thread writer([&pipe] {
        std::this_thread::sleep_for(100ms);
        std::ofstream(pipe) << "a b\n";
    });
    std::string reason;
    auto text = ReadInputFile(pipe, reason, TPipes::Read, 10s);
    // The join must come before the assertion: a failed ASSERT leaves the function, and destroying
    // a thread that is still joinable ends the whole program.
    writer.join();
    ASSERT_TRUE(text) << reason;
    EXPECT_EQ(*text, "a b\n");
}

TEST(InputFile, ReadsANamedPipeToItsEndOnceItHasAWriter) {
    // A writer that holds the pipe open but writes late is read like
    // standard input: the wait is only for a writer to appear.
    test::TempFolder folder;
    std::string pipe = MakePipe(folder);
    std::thread writer([&pipe] {
        std::ofstream out(pipe);
        // The writer stays silent for 400 ms, longer than the reader's 100 ms wait, so a limit
        // placed on the whole read would fail here.
        std::this_thread::sleep_for(400ms);
        out << "x y\n";
    });
    std::this_thread::sleep_for(50ms); // the writer opens the pipe first
    std::string reason;
    auto text = ReadInputFile(pipe, reason, TPipes::Read, 100ms);
    writer.join();
    ASSERT_TRUE(text) << reason;
    EXPECT_EQ(*text, "x y\n");
}

TEST(InputFile, RefusesANamedPipeAtOnceWhenAskedTo) {
    test::TempFolder folder;
    std::string pipe = MakePipe(folder);
    std::string reason;
    auto start = std::chrono::steady_clock::now();
    // The wait passed is 10 s and the call must return within 5 s, which shows that a refused pipe
    // is not waited for at all.
    EXPECT_FALSE(ReadInputFile(pipe, reason, TPipes::Refuse, 10s));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    EXPECT_EQ(reason, "it is not a regular file");
}

// A file past the bound is refused by its size, before it is read: a sparse
// file of 10 GB costs no memory.
TEST(InputFile, RefusesALargeFileBeforeReadingIt) {
    test::TempFolder folder;
    const std::string path = folder.Write("sparse.txt", "a b\n");
    std::filesystem::resize_file(path, std::uintmax_t{10} << 30);
    // The peak only rises between resets, so it is reset before the first reading; otherwise an
    // earlier, higher peak could hide memory taken by the call.
    const bool measured = test::ResetPeakResident();
    const std::optional<std::size_t> before = test::PeakResidentBytes();
    std::string reason;
    EXPECT_FALSE(ReadInputFile(path, reason));
    EXPECT_EQ(reason, "it is larger than 256 MB");
    const std::optional<std::size_t> after = test::PeakResidentBytes();
    // Memory is compared only where the reset and both readings worked; elsewhere the refusal and
    // its reason are still checked. The 16 MB allowed is far below the 256 MB bound, so reading up
    // to the bound before refusing would fail.
    if (measured && before && after && test::ResidentIsHeldMemory()) {
        EXPECT_LT(*after - *before, std::size_t{16} << 20);
    }
    // The command line says so too, for every mode that reads a file.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--report", path},
                                                 {"-p", "SE-GR", "-f", path},
                                                 {"--draw", path, "--to", "dot"},
                                                 {"--convert", path, "--to", "tgf"}}) {
        std::istringstream in;
        std::ostringstream out, err;
        EXPECT_EQ(RunCommandLine(args, in, out, err), kExitInputError) << args[0];
        EXPECT_NE(err.str().find("it is larger than 256 MB"), std::string::npos) << err.str();
    }
}

TEST(InputFile, RefusesFoldersAndDevices) {
    std::string reason;
    EXPECT_FALSE(ReadInputFile("/", reason));
    EXPECT_EQ(reason, "it is a folder");
    // /dev/zero never comes to an end, so it has to be refused by its kind and not by reading
    // until a limit is met.
    EXPECT_FALSE(ReadInputFile("/dev/zero", reason));
    EXPECT_EQ(reason, "it is not a regular file");
}

} // namespace
} // namespace velmora
