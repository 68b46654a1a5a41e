/*
 * A run's lines first become a TPaneContent, whose size decides whether a pane shows them as its
 * own editable text or through the line view laid over it. TOutputPane switches between the two
 * forms, and its line readers and its click signal number the lines alike in both. Large decides
 * where lines are read from, so it changes together with the view's visibility and the focus
 * proxy.
 */
#include "window/OutputPane.h"

#include <algorithm>
#include <utility>

#include <QFontDatabase>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStringDecoder>
#include <QTextBlock>

#include "base/Pane.h"

namespace velmora {

namespace {

// The lines joined by line feeds, decoded from UTF-8 straight into one
// string.
QString JoinedText(const std::vector<std::string>& lines, std::size_t bytes) {
    // UTF-8 takes at least as many bytes as the UTF-16 units it decodes to, so the byte count is
    // room enough. Lines "ab" and "c" give 3 + 2 = 5 units; "ab\nc" fills 4 and the truncation
    // drops the rest.
    QString text(static_cast<qsizetype>(bytes), Qt::Uninitialized);
    QStringDecoder decoder(QStringDecoder::Utf8);
    QChar* const start = text.data();
    QChar* out = start;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            *out++ = QLatin1Char('\n');
        out = decoder.appendToBuffer(out, QByteArrayView(lines[i]));
    }
    text.truncate(out - start);
    return text;
}

} // namespace

TPaneContent TakeContent(MemoryPane& pane) {
    TPaneContent content;
    for (const std::string& line : pane.Lines) {
        content.Bytes += line.size() + 1;
        content.Longest = std::max(content.Longest, line.size());
    }
    // A pane exactly at a bound stays editable: 5000 lines do, 5001 do not.
    content.Large = content.Bytes > kEditableBytes || pane.Lines.size() > kEditableLines ||
                    content.Longest > kEditableLineBytes;
    if (!content.Large)
        content.Text = JoinedText(pane.Lines, content.Bytes);
    // Moving the lines comes last, as the counting and the decoding above read them.
    content.Lines = std::make_shared<const std::vector<std::string>>(std::move(pane.Lines));
    pane.Lines.clear();
    return content;
}

TOutputPane::TOutputPane(QWidget* parent) : QPlainTextEdit(parent), View(new TLineView(this)) {
    View->SetWraps(true); // as the pane wraps its own text
    View->hide();
    connect(View, &TLineView::LineClicked, this, &TOutputPane::LineClicked);
}

void TOutputPane::SetFixedPitch(bool fixed) {
    // Without this return a second call would save the fixed face as Proportional and lose the
    // pane's own.
    if (fixed == FixedPitch)
        return;
    FixedPitch = fixed;
    if (fixed) {
        Proportional = font();
        QFont face = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        face.setPointSizeF(Proportional.pointSizeF());
        setFont(face);
    } else {
        setFont(Proportional);
    }
}

void TOutputPane::ShowContent(const TPaneContent& content) {
    if (!content.Large) {
        ClearContent();
        setPlainText(content.Text);
        return;
    }
    clear();
    Large = true;
    View->SetLines(content.Lines, content.Longest);
    View->setGeometry(rect());
    View->show();
    View->raise();
    // A click or the focus given to the pane goes to the view.
    setFocusProxy(View);
}

void TOutputPane::ClearContent() {
    // Read before the view is hidden, because hiding a widget takes the focus from it.
    const bool hadFocus = Large && (View->hasFocus() || View->FindField()->hasFocus());
    Large = false;
    setFocusProxy(nullptr);
    View->hide();
    View->Clear();
    clear();
    if (hadFocus)
        setFocus();
}

TSharedLines TOutputPane::SharedLines() const {
    return Large ? View->Lines() : TSharedLines();
}

std::size_t TOutputPane::Count() const {
    if (Large)
        return View->LineCount();
    // An empty document still has one block, which must not count as a line.
    return document()->isEmpty() ? 0 : static_cast<std::size_t>(document()->blockCount());
}

QString TOutputPane::Line(std::size_t index) const {
    if (Large)
        return View->LineText(index);
    return document()->findBlockByNumber(static_cast<int>(index)).text();
}

void TOutputPane::mouseReleaseEvent(QMouseEvent* event) {
    QPlainTextEdit::mouseReleaseEvent(event);
    // Block numbers count whole lines from 0, so a click on any wrapped row of a line reports that
    // line.
    if (event->button() == Qt::LeftButton && !textCursor().hasSelection())
        emit LineClicked(
            static_cast<std::size_t>(cursorForPosition(event->position().toPoint()).blockNumber()));
}

void TOutputPane::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    // No layout manages the view, so it is fitted to the pane by hand.
    View->setGeometry(rect());
}

} // namespace velmora
