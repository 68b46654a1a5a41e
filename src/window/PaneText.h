#pragma once
// Between a Qt text pane and the core's byte strings.

#include <optional>
#include <string>
#include <vector>

#include <QString>

class QPlainTextEdit;

namespace velmora {

// The lines of a pane as a run reads them and a save writes them, as UTF-8
// bytes: each block's own characters, so that a no-break space, a line
// separator or any other character stays what it is in the pane. A line end
// at the very end of the text adds no line.
std::vector<std::string> PaneLines(const QPlainTextEdit& pane);

// One line's bytes as text, word by word as the core reads them (see
// WordsAsUtf8): each word UTF-8 where it is well-formed, else Latin-1, so
// that every byte keeps a character and one stray byte changes no other
// word.
QString DecodeLine(const std::string& bytes);

// Lines joined by line feeds, each decoded as DecodeLine does.
QString LinesText(const std::vector<std::string>& lines);

// The first line of `text`, counting from 1, that holds a character which
// inserting into a pane would turn into a line break (a carriage return, a
// paragraph separator, or one of the characters the text document keeps for
// frames), with that character; nothing if every line can be held as it is.
struct TUnholdable {
    qsizetype Line = 0;
    char16_t Character = 0;
};
std::optional<TUnholdable> FindUnholdable(const QString& text);

// "a carriage return (U+000D)" and the like.
QString CharacterName(char16_t character);

} // namespace velmora
