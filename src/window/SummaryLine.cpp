/*
 * Splits a run's summary into a plain part and the limits that cut it, and renders both as rich
 * text. Plain holds the whole text and Limits is a tail of it, so Render finds the split from
 * their two lengths. Show, Clear and SetStale change this state and leave the label and tooltip to
 * Render.
 */
#include "window/SummaryLine.h"

#include <QColor>

namespace velmora {

namespace {

// The summary's parts are joined by "; ": the counts, the run's time, then
// the limits. No part holds "; " itself, for a name holds no blank.
const QString kJoin = QStringLiteral("; ");

// Where the limits begin: after the counts and the time.
qsizetype LimitsStart(const QString& text) {
    // In "3 sets; 0.2 s; limit" the joins stand at 6 and 13, so the limits begin at 15. With fewer
    // than two joins the result is the text's size, which leaves the limits empty.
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

const QString TSummaryLine::kStaleNote = QStringLiteral("The input has changed since this run.");

void TSummaryLine::Show(const QString& text, bool cut) {
    Plain = text;
    Limits = text.mid(cut ? LimitsStart(text) : text.size());
    IsStale = false;
    Render();
}

void TSummaryLine::Clear() {
    Plain.clear();
    Limits.clear();
    IsStale = false;
    Render();
}

void TSummaryLine::SetStale(bool stale) {
    // An empty line cannot go stale, as it shows no run that the input could differ from.
    if (stale == IsStale || Plain.isEmpty())
        return;
    IsStale = stale;
    Render();
}

void TSummaryLine::Render() {
    if (Plain.isEmpty()) {
        setText(QString());
        setToolTip(QString());
        return;
    }
    const qsizetype start = Plain.size() - Limits.size();
    // Each part is escaped before the tags go round it, because the label would read a "<" in the
    // text as markup.
    QString shown = Plain.left(start).toHtmlEscaped();
    const QColor limits =
        IsStale ? palette().color(QPalette::Disabled, QPalette::WindowText) : WarningColour();
    if (!Limits.isEmpty())
        shown += QStringLiteral("<b><span style=\"color:%1\">%2</span></b>")
                     .arg(limits.name(), Limits.toHtmlEscaped());
    if (IsStale)
        shown = QStringLiteral("<span style=\"color:%1\"><i>%2</i> %3</span>")
                    .arg(palette().color(QPalette::Disabled, QPalette::WindowText).name(),
                         kStaleNote.toHtmlEscaped(), shown);
    setText(shown);
    setToolTip(IsStale ? kStaleNote + ' ' + Plain : Plain);
}

} // namespace velmora
