#include "window/SummaryLine.h"

#include <QColor>

namespace velmora {

namespace {

// The summary's parts are joined by "; ": the counts, the run's time, then
// the limits. No part holds "; " itself, for a name holds no blank.
const QString kJoin = QStringLiteral("; ");

// Where the limits begin: after the counts and the time.
qsizetype LimitsStart(const QString& text) {
    const qsizetype time = text.indexOf(kJoin);
    const qsizetype limits = time < 0 ? -1 : text.indexOf(kJoin, time + kJoin.size());
    return limits < 0 ? text.size() : limits + kJoin.size();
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
