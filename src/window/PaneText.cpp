#include "window/PaneText.h"

#include <QPlainTextEdit>
#include <QStringList>

#include "examples/ExampleLibrary.h"

namespace velmora {

std::vector<std::string> PaneLines(const QPlainTextEdit& pane) {
    std::vector<std::string> lines;
    const QString text = pane.toPlainText();
    if (text.isEmpty())
        return lines;
    const QStringList parts = text.split(QLatin1Char('\n'));
    lines.reserve(static_cast<std::size_t>(parts.size()));
    for (const QString& part : parts)
        lines.push_back(part.toStdString());
    if (lines.back().empty())
        lines.pop_back();
    return lines;
}

QString Decode(const std::string& bytes, bool utf8) {
    return utf8 ? QString::fromStdString(bytes)
                : QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

QString LinesText(const std::vector<std::string>& lines) {
    const bool utf8 = IsUtf8(lines);
    QString text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += QLatin1Char('\n');
        text += Decode(lines[i], utf8);
    }
    return text;
}

} // namespace velmora
