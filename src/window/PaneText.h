#pragma once
// Between a Qt text pane and the core's byte strings.

#include <QString>
#include <string>
#include <vector>

class QPlainTextEdit;

namespace velmora {

// The lines of a pane as a run reads them, as UTF-8 bytes. A line end at
// the very end of the text adds no line.
std::vector<std::string> PaneLines(const QPlainTextEdit& pane);

// Bytes as text: UTF-8, or Latin-1 so that every byte keeps a character.
QString Decode(const std::string& bytes, bool utf8);

// Lines joined by line feeds, as UTF-8 when every line is, else as Latin-1.
QString LinesText(const std::vector<std::string>& lines);

} // namespace velmora
