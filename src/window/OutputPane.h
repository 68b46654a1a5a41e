#pragma once
// An output pane of the window. A result of ordinary size is shown as text
// the user can edit, wrapped at the pane's width. A large one would hold
// the window's thread for seconds while a text widget lays it out, and
// double the run's memory: it is shown instead in a read-only view over the
// run's own lines, which lays out only the lines on screen (TLineView).

#include <cstddef>

#include <QFont>
#include <QPlainTextEdit>
#include <QString>

#include "window/LineView.h"

namespace velmora {

class MemoryPane;

// A pane whose text passes either bound is shown in the large view.
inline constexpr std::size_t kEditableBytes = std::size_t{256} << 10;
inline constexpr std::size_t kEditableLines = 5000;
// A line this long would be wrapped into hundreds of rows at once.
inline constexpr std::size_t kEditableLineBytes = 4096;

// One pane's lines from a run, made ready to show on the run's thread.
struct TPaneContent {
    TSharedLines Lines;
    std::size_t Bytes = 0;   // every line with its line break
    std::size_t Longest = 0; // bytes of the longest line
    bool Large = false;
    QString Text; // the whole text, only for a pane that is not large
};

// Takes the pane's lines (the pane is left empty).
TPaneContent TakeContent(MemoryPane& pane);

class TOutputPane : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit TOutputPane(QWidget* parent = nullptr);

    // Shows a run's lines, replacing what the pane held.
    void ShowContent(const TPaneContent& content);
    // Empties the pane and lets go of the lines it showed.
    void ClearContent();
    // The lines the large view shows (empty when the pane is not large).
    TSharedLines SharedLines() const;

    bool IsLarge() const { return Large; }
    // Shows the pane's own text in the large view's fixed-pitch face, so
    // that the panes of a run with a large one look alike; or back in the
    // pane's face.
    void SetFixedPitch(bool fixed);
    TLineView* LargeView() const { return View; }

    // The pane as a list of lines, whichever way it is shown.
    std::size_t Count() const;
    QString Line(std::size_t index) const;

signals:
    // A click with the left button, which selected nothing, on line `line`.
    void LineClicked(std::size_t line);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TLineView* View;
    bool Large = false;
    bool FixedPitch = false;
    QFont Proportional;
};

} // namespace velmora
