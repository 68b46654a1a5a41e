#pragma once
// The example library: lines of 8-bit text in which a title line, a line
// whose first character is "#", opens an example. The lines after a title
// line, up to the next one, are the example's input text. The library lives
// in the file "examples.txt" of the working folder when there is one.

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// A failure to read or write the library's file. The message names the
// file's full path and the system's reason.
class TExampleFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The lines of a library file's bytes, one byte to one character. The text
// ends at the first NUL byte; a line ends at CR LF, CR or LF; a line end at
// the very end adds no empty line.
std::vector<std::string> SplitLibraryText(std::string_view bytes);

// The file's bytes for `lines`: every line followed by CR LF.
std::string LibraryText(const std::vector<std::string>& lines);

// The most bytes an example library file may hold: ten thousand examples
// of some hundred lines each fit, and its lines, read whole, take a small
// part of the memory a run may use.
inline constexpr std::size_t kMaxLibraryBytes = std::size_t{4} << 20;

// Puts the built-in text into `examples`. Then, when `file` names an
// existing file (a folder does not count), replaces it by the file's lines;
// otherwise writes the built-in text to `file`. The file is written under a
// temporary name in its folder and renamed into place, so that a failure
// never leaves part of it behind. Throws TExampleFileError when the file can
// be neither read nor written; `examples` then holds the built-in text.
//
// A symbolic link of that name that leads to no file (its target missing, a
// loop of links) is left as it is: `examples` keeps the built-in text, and
// the result says so, naming the file and the link's target. So does a
// file of more than kMaxLibraryBytes, which is left unread. Otherwise the
// result is empty.
std::string LoadLibrary(std::vector<std::string>& examples, const std::filesystem::path& file);

// The most examples the window lists. A file can hold millions of title
// lines, and each entry is a control of its own; past this many the window
// lists the first ones and says so.
inline constexpr std::size_t kMaxExampleEntries = 10000;

// The title of every title line, in library order: the line without its "#".
std::vector<std::string> ExampleTitles(const std::vector<std::string>& examples);

// What picking the title `title` copies into the Input pane: the lines under
// the first title line equal to "#" and the title, where a later title line
// of the same text is passed over and the copy goes on, up to a title line
// of another text or the end of the library.
std::vector<std::string> ExampleLines(const std::vector<std::string>& examples,
                                      std::string_view title);

// Whether every line is well-formed UTF-8 (shortest forms, no surrogates,
// nothing above U+10FFFF). A library that is not is shown as Latin-1, so
// that every byte keeps a character of its own.
bool IsUtf8(const std::vector<std::string>& lines);

} // namespace velmora
