/*
 * Checks the example library from its text form up to its file on disk. The text tests pin how
 * bytes become lines and lines become bytes, and how titles and the statements below them are
 * picked out. The file tests run LoadLibrary in a fresh folder: a file that is not there is
 * created from the built-in examples, and a readable one replaces them in the list. When the file
 * cannot be used, the list still ends up holding the built-in examples, and the reason comes as a
 * TExampleFileError or as a returned note.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "examples/BuiltInExamples.h"
#include "examples/ExampleLibrary.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using Lines = std::vector<std::string>;

// A fresh folder for one test, removed afterwards.
class ExampleFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the folder's final name over the X characters, so it needs a string it
        // can change. That string is the folder's path afterwards.
        std::string pattern = (fs::temp_directory_path() / "velmora-examples-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        Folder = pattern;
        File = Folder / "examples.txt";
    }
    // Runs after a failed assertion too, so the folder gets its permissions back even when a test
    // stops while it is read-only; otherwise its entries could not be removed.
    void TearDown() override {
        ::chmod(Folder.c_str(), 0700);
        fs::remove_all(Folder);
    }

    // Binary mode keeps CR and LF as they are on disk. A file that cannot be opened gives an empty
    // text.
    std::string Bytes() const {
        std::ifstream in(File, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    void Write(const std::string& bytes) const { std::ofstream(File, std::ios::binary) << bytes; }
    // Counts what lies directly in the folder; the tests use it to see that nothing was left
    // beside the library file.
    std::size_t Entries() const {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(Folder), {}));
    }

    fs::path Folder;
    fs::path File;
};

// The lines alternate, titles at even indexes and statements at odd ones, which makes 35 examples.
// The statement of example n is at index 2n - 1, so example 32 has index 63.
TEST(BuiltInExamples, SeventyLinesOfTitlesAndStatements) {
    const Lines& lines = BuiltInExamples();
    ASSERT_EQ(lines.size(), 70u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i][0] == '#', i % 2 == 0) << i;
        bool trailingBlank = lines[i].back() == ' ';
        EXPECT_EQ(trailingBlank, i == 63) << i; // example 32's statement line only
        EXPECT_NE(lines[i].front(), ' ') << i;
    }
    EXPECT_EQ(lines[2], "#Reinstatement (ABC)");
    EXPECT_EQ(lines[3], "a b, b c");
    EXPECT_EQ(lines[63], "a b d, b c f, c a, d e, e d, f g, g f ");
    EXPECT_EQ(lines[68], "#Grounded =/= preferred =/= semi-stable =/= stable");
}

TEST(LibraryText, SplitsAtEveryLineEnd) {
    struct Case {
        std::string bytes;
        Lines lines;
    };
    // CR LF is one line end, but a lone CR or LF is one as well, so CR CR LF makes two. A line end
    // closes its line and starts no further one. A NUL ends the whole text: what follows it is
    // dropped, even on later lines. The s suffix keeps the NUL in the test string, which a plain
    // literal would lose.
    const Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"\r\n", {""}},
        {"\n\n", {"", ""}},
        {"\r\r\n", {"", ""}},
        {"a\n\r", {"a", ""}}, // LF then CR: two line ends
        {"a\r\n\r\nb", {"a", "", "b"}},
        {" #T \r\n", {" #T "}},
        {"#T\r\na b\0c d\r\n"s, {"#T", "a b"}},
        {"\0#T\r\n"s, {}},
        {"\xEF\xBB\xBF#T", {"\xEF\xBB\xBF#T"}}, // a byte-order mark is text
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitLibraryText(c.bytes), c.lines) << '"' << c.bytes << '"';
}

// An empty list gives no bytes at all, while a list with one empty line gives one line end, so the
// two remain distinct. Trailing blanks are kept, which the round trip of the built-in examples
// depends on.
TEST(LibraryText, EveryLineEndsWithCrLf) {
    EXPECT_EQ(LibraryText({}), "");
    EXPECT_EQ(LibraryText({""}), "\r\n");
    EXPECT_EQ(LibraryText({"#T", "", "a b "}), "#T\r\n\r\na b \r\n");
    EXPECT_EQ(SplitLibraryText(LibraryText(BuiltInExamples())), BuiltInExamples());
}

TEST_F(ExampleFolder, MissingFileReceivesTheBuiltInText) {
    // The old entry shows that loading replaces the list and does not append to it.
    Lines examples{"left over"};
    LoadLibrary(examples, File);
    EXPECT_EQ(examples, BuiltInExamples());
    std::string bytes = Bytes();
    EXPECT_EQ(bytes, LibraryText(BuiltInExamples()));
    EXPECT_TRUE(bytes.starts_with("#Single link (AB)\r\na b\r\n#Reinstatement (ABC)\r\n"));
    EXPECT_NE(bytes.find(", g f \r\n#Keltmar, CM followed by CM\r\n"), std::string::npos);
    EXPECT_EQ(Entries(), 1u) << "no temporary file is left behind";
    struct stat info {};
    ASSERT_EQ(::stat(File.c_str(), &info), 0);
    // umask can be read only by setting it, so it is set to 0 and put back at once.
    mode_t mask = ::umask(0);
    ::umask(mask);
    // The new file has the permissions of any ordinarily created file: with a mask of 022, for
    // example, 0644.
    EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask);
}

TEST_F(ExampleFolder, ExistingFileReplacesTheBuiltInText) {
    struct Case {
        std::string bytes;
        Lines lines;
    };
    // An existing empty file gives an empty list, not the built-in one: only a file that is not
    // there is filled in.
    const Case cases[] = {
        {"", {}},
        {"x\n#T\na b", {"x", "#T", "a b"}},
        {"#T\ra b\r", {"#T", "a b"}},
        {"#T\r\na\0b\r\n#U\r\n"s, {"#T", "a"}},
    };
    for (const Case& c : cases) {
        Write(c.bytes);
        Lines examples;
        LoadLibrary(examples, File);
        EXPECT_EQ(examples, c.lines);
        EXPECT_EQ(Bytes(), c.bytes) << "the file is only read";
    }
}

// The error reaches the caller as an exception, yet the list has been set to the built-in examples
// by then, so a caller that catches it can go on.
TEST_F(ExampleFolder, FolderOfThatNameIsAnError) {
    fs::create_directory(File);
    Lines examples;
    try {
        LoadLibrary(examples, File);
        FAIL() << "no error";
    } catch (const TExampleFileError& error) {
        std::string message = error.what();
        EXPECT_NE(message.find('"' + File.string() + '"'), std::string::npos) << message;
        EXPECT_NE(message.find("Is a directory"), std::string::npos) << message;
    }
    EXPECT_EQ(examples, BuiltInExamples());
    EXPECT_TRUE(fs::is_directory(File));
    EXPECT_EQ(Entries(), 1u) << "no temporary file is left behind";
}

TEST_F(ExampleFolder, RelativeNameIsReportedWithItsFullPath) {
    fs::create_directory(File);
    fs::path here = fs::current_path();
    // The working folder belongs to the whole process, so it is put back before anything is
    // compared. Without an exception the message stays empty and the comparison fails.
    fs::current_path(Folder);
    Lines examples;
    std::string message;
    try {
        LoadLibrary(examples, "examples.txt");
    } catch (const TExampleFileError& error) {
        message = error.what();
    }
    fs::current_path(here);
    EXPECT_EQ(message, "Cannot create file \"" + File.string() + "\": Is a directory");
}

// Opening a pipe for reading normally blocks until someone opens it for writing. Nobody does here,
// so a plain open would hang the test.
TEST_F(ExampleFolder, PipeOfThatNameIsRefusedWithoutWaiting) {
    ASSERT_EQ(::mkfifo(File.c_str(), 0600), 0);
    Lines examples;
    EXPECT_THROW(LoadLibrary(examples, File), TExampleFileError);
    EXPECT_EQ(examples, BuiltInExamples());
}

// A symbolic link that leads to no file is the user's: it stays as it is,
// the list is the built-in one, and the note says why.
TEST_F(ExampleFolder, LinkThatLeadsNowhereIsLeftAlone) {
    struct Case {
        std::string target;
        std::string reason;
    };
    // The targets are relative and are resolved from the folder of the link, which is how the last
    // one comes to lead to itself.
    const Case cases[] = {
        {"missing.txt", "No such file or directory"},
        {"gone/examples.txt", "No such file or directory"},
        {"examples.txt", "Too many levels of symbolic links"}, // a link to itself
    };
    for (const Case& c : cases) {
        // Removes the link of the round before, not what it leads to; in the first round there is
        // nothing to remove, which is no error.
        fs::remove(File);
        fs::create_symlink(c.target, File);
        Lines examples{"left over"};
        // Unlike a folder or a pipe of that name, such a link raises no exception: the reason is
        // in the returned text, which is empty after a normal load.
        const std::string note = LoadLibrary(examples, File);
        EXPECT_EQ(examples, BuiltInExamples()) << c.target;
        EXPECT_NE(note.find('"' + File.string() + "\" is left as it is"), std::string::npos)
            << note;
        EXPECT_NE(note.find("symbolic link to \"" + c.target + '"'), std::string::npos) << note;
        EXPECT_NE(note.find(c.reason), std::string::npos) << note;
        EXPECT_NE(note.find("built-in examples"), std::string::npos) << note;
        EXPECT_TRUE(fs::is_symlink(File)) << c.target;
        EXPECT_EQ(fs::read_symlink(File), c.target);
        EXPECT_EQ(Entries(), 1u) << "nothing written beside it: " << c.target;
    }
}

TEST_F(ExampleFolder, FileOverTheSizeLimitIsLeftUnread) {
    // A file of exactly the limit is read; one byte more and the list is
    // the built-in one, with a note that says why. The file stays as it was.
    std::string text = "#Big\r\n";
    // The text holds 6 bytes so far and the ending adds 4, so filling with the limit less 12 comes
    // to the limit less 2. The last line, z and its LF, then brings it to exactly the limit.
    text += std::string(kMaxLibraryBytes - text.size() - 6, 'x') + " y\r\n";
    ASSERT_EQ(text.size(), kMaxLibraryBytes - 2);
    text += "z\n";
    Write(text);
    Lines examples;
    EXPECT_EQ(LoadLibrary(examples, File), "");
    ASSERT_EQ(examples.size(), 3u);
    EXPECT_EQ(examples[0], "#Big");
    EXPECT_EQ(examples[2], "z");

    // The one byte more that takes the file over the limit.
    Write(text + "w");
    const std::string note = LoadLibrary(examples, File);
    EXPECT_EQ(examples, BuiltInExamples());
    EXPECT_EQ(note, '"' + File.string() +
                        "\" is not read: it holds more than 4 MB, the most an "
                        "example library may hold. The list holds the built-in "
                        "examples.");
    EXPECT_EQ(fs::file_size(File), kMaxLibraryBytes + 1);
    EXPECT_EQ(Entries(), 1u);
}

TEST_F(ExampleFolder, LinkToAFileIsReadThroughIt) {
    std::ofstream(Folder / "mine.txt", std::ios::binary) << "#T\r\na b\r\n";
    fs::create_symlink("mine.txt", File);
    Lines examples;
    EXPECT_EQ(LoadLibrary(examples, File), "");
    EXPECT_EQ(examples, (Lines{"#T", "a b"}));
    EXPECT_TRUE(fs::is_symlink(File));
}

// Two failures in turn: first the library file cannot be created in a read-only folder, then an
// existing file cannot be read. The folder is made writable in between so that the second file can
// be put there.
TEST_F(ExampleFolder, UnwritableFolderAndUnreadableFileAreErrors) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    ::chmod(Folder.c_str(), 0500);
    Lines examples;
    EXPECT_THROW(LoadLibrary(examples, File), TExampleFileError);
    EXPECT_FALSE(fs::exists(File));
    ::chmod(Folder.c_str(), 0700);

    Write("#T\r\n");
    ::chmod(File.c_str(), 0);
    try {
        LoadLibrary(examples, File);
        FAIL() << "no error";
    } catch (const TExampleFileError& error) {
        EXPECT_NE(std::string(error.what()).find("Permission denied"), std::string::npos);
    }
    EXPECT_EQ(examples, BuiltInExamples());
}

// A title is a line whose very first character is #, so a blank before it makes the line a plain
// one. Only the # is taken off: blanks around the title stay, a lone # gives an empty title, and
// repeated titles are all listed.
TEST(ExampleTitles, EveryTitleLineInOrder) {
    EXPECT_EQ(ExampleTitles({"x", "#T", "a b", " #no", "#", "#T", "#  U "}),
              (Lines{"T", "", "T", "  U "}));
    Lines titles = ExampleTitles(BuiltInExamples());
    ASSERT_EQ(titles.size(), 35u);
    EXPECT_EQ(titles.front(), "Single link (AB)");
    EXPECT_EQ(titles[1], "Reinstatement (ABC)");
    EXPECT_EQ(titles.back(), "Grounded =/= preferred =/= semi-stable =/= stable");
}

// Copying starts at the first line with the wanted title and ends for good at the first different
// title, so a later block of the same title is not reached. The same title met while copying is
// skipped and copying goes on. Titles must match exactly, in letter case and blanks, and an
// unknown title gives no lines.
TEST(ExampleLines, CopyingRule) {
    struct Case {
        Lines library;
        std::string title;
        Lines lines;
    };
    const Case cases[] = {
        {{"x", "#T", "a b"}, "T", {"a b"}},
        {{"#", "a", "#U", "#", "b"}, "", {"a"}},
        {{"#T", "a b", "#T", "c d", "#U", "e f"}, "T", {"a b", "c d"}},
        {{"#T", "a b", "#U", "c", "#T", "d e"}, "T", {"a b"}},
        {{"#T", "#U", "a"}, "T", {}},
        {{"#T", "a", " #U", "", "b"}, "T", {"a", " #U", "", "b"}},
        {{"#t", "a", "#T", "b"}, "T", {"b"}},
        {{"#T ", "a", "#T", "b"}, "T", {"b"}},
        {{"#TT", "a", "#T", "b"}, "T", {"b"}},
        {{"#T", "a"}, "U", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExampleLines(c.library, c.title), c.lines) << '"' << c.title << '"';
    EXPECT_EQ(ExampleLines(BuiltInExamples(), "Sudrow and Quillane, Fig. 3"),
              (Lines{"a b d, b c f, c a, d e, e d, f g, g f "}));
}

TEST(IsUtf8, WellFormedOnly) {
    struct Case {
        const char* text;
        bool utf8;
    };
    // An overlong form spends more bytes than its character needs: C0 AF would stand for 2F, which
    // fits in one byte. F4 8F BF BF is U+10FFFF, the highest character, so the next one up is
    // refused.
    const Case cases[] = {
        {"a b", true},
        {"caf\xC3\xA9", true},
        {"\xE2\x82\xAC \xF0\x9F\x98\x80", true},
        {"\xF4\x8F\xBF\xBF", true},
        {"caf\xE9", false},          // Latin-1
        {"\xC3", false},             // cut short
        {"\xC0\xAF", false},         // overlong
        {"\xE0\x80\xAF", false},     // overlong
        {"\xED\xA0\x80", false},     // surrogate
        {"\xF4\x90\x80\x80", false}, // above U+10FFFF
        {"\x80", false},
        {"\xE2\x82", false},
        {"\xE2\x28\xA1", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsUtf8({"ok", c.text}), c.utf8) << c.text;
    EXPECT_TRUE(IsUtf8(BuiltInExamples()));
}

} // namespace
} // namespace velmora
