/*
 * Text goes both ways here: a pane's blocks become UTF-8 lines, and lines of bytes become one
 * string for a pane. A pane breaks its text at more characters than the line feed, so a separate
 * check finds the first of those and CharacterName puts it into words. Nothing is kept between
 * calls.
 */
#include "window/PaneText.h"

#include <QPlainTextEdit>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextDocument>

#include "base/Utf8.h"

namespace velmora {

namespace {

// Characters that QTextCursor::insertText turns into a block break.
constexpr char16_t kCarriageReturn = 0x000D;
constexpr char16_t kParagraphSeparator = 0x2029;
constexpr char16_t kBeginningOfFrame = 0xFDD0;
constexpr char16_t kEndOfFrame = 0xFDD1;

} // namespace

std::vector<std::string> PaneLines(const QPlainTextEdit& pane) {
    std::vector<std::string> lines;
    const QTextDocument& document = *pane.document();
    lines.reserve(static_cast<std::size_t>(document.blockCount()));
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        lines.push_back(block.text().toStdString());
    // One empty last block is dropped, no more: "a\n" gives {"a"}, "a\n\n" gives {"a", ""}, and an
    // empty pane, being one empty block, gives no lines.
    if (!lines.empty() && lines.back().empty())
        lines.pop_back();
    return lines;
}

QString DecodeLine(const std::string& bytes) {
    const std::string utf8 = WordsAsUtf8(bytes);
    // A byte order mark that begins a line is part of its first name; the
    // decoder would drop it by default.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                     QStringDecoder::Flag::ConvertInitialBom);
    return decoder(QByteArrayView(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

QString LinesText(const std::vector<std::string>& lines) {
    QString text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += QLatin1Char('\n');
        text += DecodeLine(lines[i]);
    }
    return text;
}

std::optional<TUnholdable> FindUnholdable(const QString& text) {
    qsizetype line = 1;
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        if (code == u'\n')
            ++line;
        else if (code == kCarriageReturn || code == kParagraphSeparator ||
                 code == kBeginningOfFrame || code == kEndOfFrame)
            return TUnholdable{line, code};
    }
    return std::nullopt;
}

QString CharacterName(char16_t character) {
    const QString code = QString::number(character, 16).toUpper().rightJustified(4, u'0');
    switch (character) {
    case kCarriageReturn:
        return "a carriage return (U+" + code + ")";
    case kParagraphSeparator:
        return "a paragraph separator (U+" + code + ")";
    // Both frame characters end up here, but so would any other character, so pass in what
    // FindUnholdable returned.
    default:
        return "the noncharacter U+" + code;
    }
}

} // namespace velmora
