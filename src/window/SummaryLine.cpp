#include "window/SummaryLine.h"

#include <algorithm>

#include <QColor>

namespace velmora {

namespace {

// The summary's parts are joined by "; ": the counts, the time ("15 ms"),
// then the limits. No part holds "; " itself, for a name holds no blank.
const QString kJoin = QStringLiteral("; ");

// Where the limits begin: after the part that gives the run's time.
qsizetype LimitsStart(const QString& text) {
    qsizetype from = 0;
    while (from < text.size()) {
        qsizetype end = text.indexOf(kJoin, from);
        if (end < 0)
            end = text.size();
        if (QStringView(text).mid(from, end - from).endsWith(QLatin1String(" ms")))
            return std::min(end + kJoin.size(), text.size());
        from = end + kJoin.size();
    }
    return 0; // no time: all of it is the warning
}

} // namespace

TSummaryLine::TSummaryLine(QWidget* parent) : QLabel(parent) {
    setObjectName("SummaryLine");
    setTextFormat(Qt::RichText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setFocusPolicy(Qt::NoFocus);
}

QColor TSummaryLine::WarningColour() {
    return {0xB0, 0x1C, 0x00};
}

void TSummaryLine::Show(const QString& text, bool cut) {
    Plain = text;
    const qsizetype start = cut ? LimitsStart(text) : text.size();
    Limits = text.mid(start);
    QString shown = text.left(start).toHtmlEscaped();
    if (!Limits.isEmpty())
        shown += QStringLiteral("<b><span style=\"color:%1\">%2</span></b>")
                     .arg(WarningColour().name(), Limits.toHtmlEscaped());
    setText(shown);
    setToolTip(text);
}

void TSummaryLine::Clear() {
    Plain.clear();
    Limits.clear();
    setText(QString());
    setToolTip(QString());
}

} // namespace velmora
