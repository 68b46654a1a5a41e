#pragma once
// A read-only view of a large pane: it paints only the lines on screen,
// straight from the run's lines, which it shares and never copies. A view
// that wraps breaks the lines of up to kWrapBytes at blanks to its width,
// as a pane of ordinary size does, so that a sentence reads whole; longer
// lines, and every line of a view that does not wrap, stay on one row,
// which a horizontal scroll bar reaches the end of. The view offers
// what a reader of a large result needs: selection with the mouse and
// Shift, Ctrl+A, Ctrl+C, and Ctrl+F to find a text ignoring letter case
// (F3 and Shift+F3 for the next and the previous match). Work that grows
// with the pane's size (finding, copying) goes in slices of a few
// milliseconds, so the window's thread is never held up.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <QAbstractScrollArea>
#include <QString>

class QLineEdit;
class QPainter;
class QTimer;

namespace velmora {

using TSharedLines = std::shared_ptr<const std::vector<std::string>>;

class TLineView : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit TLineView(QWidget* parent = nullptr);
    ~TLineView() override;

    // `longest` is the length in bytes of the longest line.
    void SetLines(TSharedLines lines, std::size_t longest);
    void Clear();

    // Lines up to this many bytes wrap in a view that wraps.
    static constexpr std::size_t kWrapBytes = 4096;
    void SetWraps(bool wraps);
    // The rows that line `line` takes on screen.
    int RowCount(std::size_t line) const;

    const TSharedLines& Lines() const { return Shown; }
    std::size_t LineCount() const;
    // A line as text (UTF-8, bytes that are no UTF-8 shown as replacement
    // characters).
    QString LineText(std::size_t line) const;

    // A place in the text: a line and a position in that line's text.
    struct TPlace {
        std::size_t Line = 0;
        qsizetype Column = 0;
        bool operator==(const TPlace&) const = default;
        bool operator<(const TPlace& other) const {
            return Line != other.Line ? Line < other.Line : Column < other.Column;
        }
    };

    void SelectAll();
    void Select(TPlace from, TPlace to);
    bool HasSelection() const { return Anchor != Cursor; }
    TPlace SelectionStart() const { return std::min(Anchor, Cursor); }
    TPlace SelectionEnd() const { return std::max(Anchor, Cursor); }
    // The selected text, lines joined by line feeds; built at once however
    // large it is (Copy builds it in slices).
    QString SelectedText() const;

    // Puts the selected text on the clipboard; a large selection goes in
    // slices, and CopyDone is emitted once it is there.
    void Copy();
    bool Copying() const;

    // Opens the find field (Ctrl+F); new lines close it.
    void OpenFind();
    // Finds `text`, ignoring letter case, after the selection (or before
    // it), going round the end; the match is selected and scrolled to. The
    // search goes in slices; Found is emitted when it has ended, with
    // whether it found the text.
    enum class TFindDirection { Forward, Backward };
    void Find(const QString& text, TFindDirection direction = TFindDirection::Forward);
    bool Finding() const;
    QLineEdit* FindField() const { return FindEdit; }

    // The first line on screen.
    std::size_t FirstLine() const;
    void ShowPlace(TPlace place);

signals:
    void CopyDone();
    void Found(bool found);
    // A click with the left button, which selected nothing, on line `line`.
    void LineClicked(std::size_t line);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct TSliced;

    void UpdateScrollBars();
    void PlaceFindField();
    TPlace PlaceAt(QPoint point) const;
    qsizetype LineLength(std::size_t line) const;
    int LineHeight() const;
    int CharWidth() const;
    // The columns of a row, and where each row of a line begins.
    qsizetype Columns() const;
    std::vector<qsizetype> RowStarts(std::size_t line) const;
    bool WrapsLine(std::size_t line) const;
    // The lines that show whole from line `first` down.
    std::size_t LinesShownFrom(std::size_t first) const;
    void PaintRow(QPainter& painter, std::size_t line, qsizetype from, qsizetype to, int top);
    void StartSliced(std::unique_ptr<TSliced> job);
    void RunSlice();
    void StopSliced();

    TSharedLines Shown;
    std::size_t Longest = 0;
    bool Wraps = false;
    TPlace Anchor, Cursor;
    QLineEdit* FindEdit = nullptr;
    QTimer* SliceTimer = nullptr;
    std::unique_ptr<TSliced> Job;
};

} // namespace velmora
