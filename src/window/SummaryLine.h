#pragma once
// The bottom strip's summary of the last run: the counts of extensions and
// the run's time, then every limit that cut the results, in a warning colour
// and in bold, so that the warning does not rest on colour alone. The whole
// text is also the tooltip, for when the strip is too narrow to show it.
// Once the input differs from what the run read, the line is greyed and
// says so first, as the panes no longer show the input's results.

#include <QLabel>
#include <QString>

namespace velmora {

class TSummaryLine final : public QLabel {
    Q_OBJECT

public:
    explicit TSummaryLine(QWidget* parent);

    // `text` as the run summed itself up ("counts; time; limit; ..."); with
    // `cut`, what follows the run's time is the limits that cut it.
    void Show(const QString& text, bool cut);
    void Clear();
    // Whether the input has changed since the run.
    void SetStale(bool stale);
    bool Stale() const { return IsStale; }

    // The line as shown, without its colours.
    const QString& Text() const { return Plain; }
    // The part of the line shown as a warning, or empty.
    const QString& Warning() const { return Limits; }

    // The warning colour: a dark red that reads on the button face.
    static QColor WarningColour();

    // What a stale line says first.
    static const QString kStaleNote;

private:
    void Render();

    QString Plain, Limits;
    bool IsStale = false;
};

} // namespace velmora
