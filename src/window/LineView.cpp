/*
 * Shows shared UTF-8 lines in a scroll area and lets the user select, copy and find in them. The
 * vertical scroll bar's value is the index of the top line; painting, hit testing and scrolling
 * start from it and go down through the rows that RowStarts computes. Places are a line and a
 * column, the column counted in UTF-16 units of the decoded text. A find or a large copy becomes a
 * job that RunSlice advances on the GUI thread in short slices, and a new job replaces the one
 * under way. A change of lines, font, wrapping or size must be followed by UpdateScrollBars,
 * because the ranges depend on all four.
 */
#include "window/LineView.h"

#include <algorithm>
#include <functional>
#include <string_view>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

namespace velmora {

namespace {

// Lines up to this many bytes are decoded whole wherever they are used;
// longer ones only in the stretch that is on screen.
constexpr std::size_t kWholeLineBytes = std::size_t{64} << 10;

// A slice of finding or copying stops after this time and lets the event
// loop go on.
constexpr qint64 kSliceMilliseconds = 8;

// A selection up to this many bytes is copied at once.
constexpr std::size_t kQuickCopyBytes = std::size_t{4} << 20;

// Blank pixels beside the text. Columns and UpdateScrollBars count them on both sides, while
// PaintRow, PlaceAt and ShowPlace add or subtract the left one, so these must agree for a click to
// land on the character drawn there.
constexpr int kMargin = 3;

QString Decoded(std::string_view bytes) {
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// The length of the text that the bytes decode to, counted without
// decoding: a character beyond the basic plane takes two positions.
qsizetype TextLength(std::string_view bytes) {
    // Bytes of the form 10xxxxxx continue a character and add nothing; a lead byte adds its
    // character's positions. Seven bytes holding characters of 1, 2 and 4 bytes give 1 + 1 + 2 =
    // 4. The count presumes well-formed UTF-8.
    qsizetype length = 0;
    for (const char byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        if ((code & 0xC0) != 0x80)
            length += code >= 0xF0 ? 2 : 1;
    }
    return length;
}

// The byte at which the text position `column` begins.
std::size_t ByteOfColumn(std::string_view bytes, qsizetype column) {
    // Returns the first lead byte at or past the column, so a column inside a surrogate pair moves
    // on to the next character. With characters of 2, 4 and 1 bytes, column 1 gives byte 2, and
    // column 2 gives byte 6. A column past the end gives the size, which is still a valid start
    // for substr.
    qsizetype at = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto code = static_cast<unsigned char>(bytes[i]);
        if ((code & 0xC0) == 0x80)
            continue;
        if (at >= column)
            return i;
        at += code >= 0xF0 ? 2 : 1;
    }
    return bytes.size();
}

// `count` positions of a line's text from `column` on.
QString TextSlice(const std::string& line, qsizetype column, qsizetype count) {
    if (line.size() <= kWholeLineBytes)
        return Decoded(line).mid(column, count);
    const std::string_view bytes(line);
    const std::size_t from = ByteOfColumn(bytes, column);
    // A position takes at most 3 bytes, so this window reaches past the wanted text: 10 positions
    // need up to 30 bytes and get 44. A character cut in two at the window's end therefore lies
    // beyond `count`, and left() drops it.
    const std::size_t size = std::min(bytes.size() - from, static_cast<std::size_t>(count) * 4 + 4);
    return Decoded(bytes.substr(from, size)).left(count);
}

} // namespace

// Step owns what it needs between slices: the lambdas capture the lines, and keep their progress
// behind shared pointers so that a const call can advance it. It must watch the clock itself, as
// nothing interrupts it.
struct TLineView::TSliced {
    // One slice of the work; true once the work is done.
    std::function<bool(const QElapsedTimer&)> Step;
};

TLineView::TLineView(QWidget* parent) : QAbstractScrollArea(parent) {
    setObjectName("LineView");
    setFocusPolicy(Qt::ClickFocus);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);

    FindEdit = new QLineEdit(this);
    FindEdit->setObjectName("FindField");
    FindEdit->setPlaceholderText("Find");
    FindEdit->setClearButtonEnabled(true);
    FindEdit->hide();
    // Return finds forward and Shift+Return backward; the signal carries no modifiers, so they are
    // asked of the application.
    connect(FindEdit, &QLineEdit::returnPressed, this, [this] {
        Find(FindEdit->text(), QApplication::keyboardModifiers().testFlag(Qt::ShiftModifier)
                                   ? TFindDirection::Backward
                                   : TFindDirection::Forward);
    });
    // Turns the searched text red when nothing matched, and back to the application's text colour
    // at the next hit.
    connect(this, &TLineView::Found, this, [this](bool found) {
        QPalette palette = FindEdit->palette();
        palette.setColor(QPalette::Text,
                         found ? QApplication::palette().color(QPalette::Text) : QColor(Qt::red));
        FindEdit->setPalette(palette);
    });
    // While the field has the focus, the view's keyPressEvent does not get its keys first; the
    // filter is what lets Escape and the find-next keys work there.
    FindEdit->installEventFilter(this);
    FindEdit->ensurePolished(); // ready before the first Ctrl+F

    // A page is the lines that show whole, however many rows they wrap to.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        verticalScrollBar()->setPageStep(static_cast<int>(LinesShownFrom(FirstLine())));
    });

    SliceTimer = new QTimer(this);
    // A zero interval fires once the event loop has dealt with the waiting events, so input and
    // painting get their turn between slices.
    SliceTimer->setInterval(0);
    connect(SliceTimer, &QTimer::timeout, this, [this] { RunSlice(); });
    setFont(font()); // sets the fixed-pitch face below
}

// Defined here because destroying the job's unique_ptr needs the complete TSliced, which this file
// alone defines.
TLineView::~TLineView() = default;

void TLineView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        // Every character one cell wide: placing, hit testing and painting
        // a stretch of a long line then need no layout of the whole line.
        QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        // setFont sends another FontChange at once, so these tests must end the recursion. With
        // the view at 12 points and the system's fixed font at 10, the first pass sets the fixed
        // face at 12; the nested pass finds the sizes differ, builds the same 12-point font, sees
        // it is equal and goes on to the scroll bars. The outer pass just returns, as the nested
        // one has done the rest.
        if (fixed.family() != font().family() || fixed.pointSize() != font().pointSize()) {
            // The point size is -1 when a font was sized in pixels; the system font's own size is
            // kept then.
            if (font().pointSize() > 0)
                fixed.setPointSize(font().pointSize());
            if (fixed != font()) {
                setFont(fixed);
                return;
            }
        }
        UpdateScrollBars();
    }
    QAbstractScrollArea::changeEvent(event);
}

// The job goes first, since a find still running would select places of the old lines in the new
// ones. The selection is reset before the scroll bars move, so nothing drawn afterwards uses a
// place from the old text.
void TLineView::SetLines(TSharedLines lines, std::size_t longest) {
    StopSliced();
    // A find belongs to the lines it was opened over.
    if (!FindEdit->isHidden()) {
        // Hiding a focused field would send the focus elsewhere, so the view takes it back, but
        // only if the user was typing there.
        const bool typing = FindEdit->hasFocus();
        FindEdit->hide();
        if (typing)
            setFocus();
    }
    Shown = std::move(lines);
    Longest = longest;
    Anchor = Cursor = {};
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    UpdateScrollBars();
    viewport()->update();
}

void TLineView::Clear() {
    SetLines({}, 0);
}

// No lines set counts as zero lines; the other methods rely on this count before they dereference
// Shown.
std::size_t TLineView::LineCount() const {
    return Shown ? Shown->size() : 0;
}

QString TLineView::LineText(std::size_t line) const {
    return line < LineCount() ? Decoded((*Shown)[line]) : QString();
}

qsizetype TLineView::LineLength(std::size_t line) const {
    if (line >= LineCount())
        return 0;
    // A short line is decoded, which gives exactly the length of the text shown; a long one is
    // counted from its bytes to spare building the string.
    const std::string& bytes = (*Shown)[line];
    return bytes.size() <= kWholeLineBytes ? Decoded(bytes).size() : TextLength(bytes);
}

int TLineView::LineHeight() const {
    // At least 1, because the height is used as a divisor; the same holds for CharWidth.
    return std::max(1, fontMetrics().lineSpacing());
}

// One letter stands for all of them, which holds because changeEvent keeps the font fixed-pitch.
int TLineView::CharWidth() const {
    return std::max(1, fontMetrics().horizontalAdvance(QLatin1Char('M')));
}

std::size_t TLineView::FirstLine() const {
    return static_cast<std::size_t>(verticalScrollBar()->value());
}

qsizetype TLineView::Columns() const {
    // A viewport of 646 pixels with 8-pixel cells holds (646 - 6) / 8 = 80 columns. The minimum of
    // 1 keeps RowStarts moving forward in a viewport narrower than a cell.
    return std::max(1, (viewport()->width() - 2 * kMargin) / CharWidth());
}

void TLineView::SetWraps(bool wraps) {
    Wraps = wraps;
    UpdateScrollBars();
    viewport()->update();
}

bool TLineView::WrapsLine(std::size_t line) const {
    // A line above kWrapBytes stays on one row even while wrapping is on, so RowStarts need not
    // decode it, and the user reaches its end with the horizontal scroll bar.
    return Wraps && line < LineCount() && (*Shown)[line].size() <= kWrapBytes;
}

// A row ends after the last blank that fits, or where the row is full when
// a word is longer than a row, as a pane of ordinary size breaks its lines.
std::vector<qsizetype> TLineView::RowStarts(std::size_t line) const {
    // The result begins with 0 even for an empty or missing line, so each line has at least one
    // row.
    std::vector<qsizetype> starts{0};
    if (!WrapsLine(line))
        return starts;
    const QString text = LineText(line);
    const qsizetype columns = Columns();
    qsizetype start = 0;
    // With 10 columns, "hello there world" breaks after the blanks at 5 and 11, which gives the
    // starts 0, 6 and 12. The inner loop stops above `start`, so `next` is always greater than
    // `start` and the outer loop ends.
    while (text.size() - start > columns) {
        qsizetype next = start + columns;
        for (qsizetype at = start + columns; at > start; --at)
            if (text[at - 1] == QLatin1Char(' ')) {
                next = at;
                break;
            }
        starts.push_back(next);
        start = next;
    }
    return starts;
}

int TLineView::RowCount(std::size_t line) const {
    return static_cast<int>(RowStarts(line).size());
}

// Counts the lines that fit whole: with 10 rows and lines of 4, 4 and 3 rows the answer is 2. It
// is at least 1, so that paging still moves when the first line is taller than the viewport.
std::size_t TLineView::LinesShownFrom(std::size_t first) const {
    const int rows = std::max(1, viewport()->height() / LineHeight());
    int used = 0;
    std::size_t line = first;
    while (line < LineCount() && used + RowCount(line) <= rows)
        used += RowCount(line++);
    return std::max<std::size_t>(1, line - first);
}

void TLineView::UpdateScrollBars() {
    // The scroll bar counts lines: the last line at the bottom at the end.
    const int rows = std::max(1, viewport()->height() / LineHeight());
    std::size_t last = LineCount();
    for (int used = 0; last > 0 && used + RowCount(last - 1) <= rows;)
        used += RowCount(--last);
    verticalScrollBar()->setRange(0, static_cast<int>(std::min<std::size_t>(last, INT_MAX)));
    // Comes after setRange, which may have pulled the value back and so changed the first line.
    verticalScrollBar()->setPageStep(static_cast<int>(LinesShownFrom(FirstLine())));
    verticalScrollBar()->setSingleStep(1);
    // Wrapped lines need no horizontal room of their own.
    const std::size_t widest = Wraps && Longest <= kWrapBytes ? 0 : Longest;
    // Worked out in 64 bits, as a very long line times the cell width can exceed an int. For 200
    // columns of 8 pixels the width is 1606, and a viewport of 600 can scroll by 1006.
    const qint64 width = static_cast<qint64>(widest) * CharWidth() + qint64{2} * kMargin;
    horizontalScrollBar()->setRange(
        0, static_cast<int>(std::clamp<qint64>(width - viewport()->width(), 0, INT_MAX)));
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setSingleStep(CharWidth() * 4);
}

void TLineView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // A new width changes how many rows the wrapped lines take, so the vertical range needs
    // updating as well as the horizontal one.
    UpdateScrollBars();
    PlaceFindField();
}

void TLineView::PlaceFindField() {
    // The field is a child of the view, not of the viewport, so it takes the viewport's geometry
    // in the view's coordinates. right() is the last pixel inside, hence the 1: an area from 0 to
    // 499 puts a 160-pixel field at 340.
    const QRect area = viewport()->geometry();
    const int width = std::min(area.width(), 160);
    FindEdit->setGeometry(area.right() + 1 - width, area.top(), width,
                          FindEdit->sizeHint().height());
}

void TLineView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Text));
    const int height = LineHeight();
    int top = 0;
    for (std::size_t line = FirstLine(); line < LineCount() && top < viewport()->height(); ++line) {
        const std::vector<qsizetype> starts = RowStarts(line);
        for (std::size_t row = 0; row < starts.size(); ++row, top += height) {
            // A row ends where the next begins, and the last one at the line's length; PaintRow
            // recognises the last row by that same comparison.
            const qsizetype to = row + 1 < starts.size() ? starts[row + 1] : LineLength(line);
            PaintRow(painter, line, starts[row], to, top);
        }
    }
}

// The text of a line from column `from` to `to`, at the row's top, with the
// part of it that is selected.
void TLineView::PaintRow(QPainter& painter, std::size_t line, qsizetype from, qsizetype to,
                         int top) {
    const QPalette& colours = palette();
    const int height = LineHeight();
    const int width = CharWidth();
    const int left = horizontalScrollBar()->value();
    // Of a long line only the stretch on screen.
    const qsizetype firstColumn = std::max<qsizetype>(0, (left - kMargin) / width);
    // Two cells more than fit whole, for those cut by the left and right edges.
    const qsizetype shown = viewport()->width() / width + 2;
    // A row of a wrapped line is drawn from its start, while an unwrapped line skips the columns
    // scrolled out on the left.
    const qsizetype start = from + (WrapsLine(line) ? 0 : firstColumn);
    const auto xOf = [&](qsizetype column) {
        return static_cast<int>(kMargin + (column - from) * width - left);
    };
    // Becomes 0 when the line ends left of the visible stretch, so a short line beside a long one
    // draws nothing once scrolled away.
    const qsizetype count = std::clamp<qsizetype>(to - start, 0, shown);
    const QString text = TextSlice((*Shown)[line], start, count);
    const int baseline = top + fontMetrics().ascent();
    painter.drawText(xOf(start), baseline, text);
    const TPlace first = SelectionStart();
    const TPlace last = SelectionEnd();
    if (!HasSelection() || line < first.Line || line > last.Line)
        return;
    const bool lastRow = to == LineLength(line);
    // Lines between the first and the last selected are marked from the row's start. On a wrapped
    // line the selection may begin or end in another row; the marked width is then zero or
    // negative, and the row is left as it is.
    const qsizetype marksFrom = std::max(from, line == first.Line ? first.Column : 0);
    // A selected line break shows as one selected cell.
    const qsizetype marksTo =
        line == last.Line ? std::min(to, last.Column) : (lastRow ? to + 1 : to);
    // Both corners belong to a QRect, hence the -1: columns 3 to 7 with 8-pixel cells mark exactly
    // 32 pixels.
    const QRect marked(QPoint(xOf(marksFrom), top), QPoint(xOf(marksTo) - 1, top + height - 1));
    if (marked.width() <= 0)
        return;
    // The same text is drawn again at the same origin, clipped to the marked cells, so the
    // highlighted glyphs fall exactly on the plain ones.
    painter.save();
    painter.setClipRect(marked);
    painter.fillRect(marked, colours.color(QPalette::Highlight));
    painter.setPen(colours.color(QPalette::HighlightedText));
    painter.drawText(xOf(start), baseline, text);
    painter.restore();
}

TLineView::TPlace TLineView::PlaceAt(QPoint point) const {
    if (LineCount() == 0)
        return {};
    // Above the top, the place is the start of the line before the first one shown, which lets a
    // drag upwards take in one more line.
    if (point.y() < 0)
        return {FirstLine() > 0 ? FirstLine() - 1 : 0, 0};
    // Down the rows from the first line to the one under the point.
    const int wanted = point.y() / LineHeight();
    int row = 0;
    std::size_t line = FirstLine();
    std::vector<qsizetype> starts = RowStarts(line);
    // Stops at the last line, so a point below the text falls on that line; the clamp that follows
    // then picks its last row.
    while (row + static_cast<int>(starts.size()) <= wanted && line + 1 < LineCount()) {
        row += static_cast<int>(starts.size());
        starts = RowStarts(++line);
    }
    const auto within = static_cast<std::size_t>(
        std::clamp<int>(wanted - row, 0, static_cast<int>(starts.size()) - 1));
    const int x = point.x() + horizontalScrollBar()->value() - kMargin;
    // Half a cell is added to reach the nearer gap between characters: with 8-pixel cells, x = 11
    // gives column 1 and x = 12 gives column 2. Points in the left margin give the row's start.
    const qsizetype column = starts[within] + std::max(0, x + CharWidth() / 2) / CharWidth();
    const qsizetype rowEnd = within + 1 < starts.size() ? starts[within + 1] : LineLength(line);
    return {line, std::min(column, rowEnd)};
}

// `from` stays put as the anchor and `to` is the end that moves; `from` may lie after `to`, as it
// does after a backward find or a drag upwards.
void TLineView::Select(TPlace from, TPlace to) {
    Anchor = from;
    Cursor = to;
    viewport()->update();
}

void TLineView::SelectAll() {
    if (LineCount() == 0)
        return;
    Select({}, {LineCount() - 1, LineLength(LineCount() - 1)});
}

// Line breaks go between the lines but not after the last. Each selected line is decoded in one
// go, which is why Copy uses this only for small selections.
QString TLineView::SelectedText() const {
    QString text;
    const TPlace start = SelectionStart();
    const TPlace end = SelectionEnd();
    for (std::size_t line = start.Line; line <= end.Line && line < LineCount(); ++line) {
        const QString whole = LineText(line);
        const qsizetype from = line == start.Line ? start.Column : 0;
        const qsizetype to = line == end.Line ? end.Column : whole.size();
        text += QStringView(whole).mid(from, std::max<qsizetype>(0, to - from));
        if (line != end.Line)
            text += QLatin1Char('\n');
    }
    return text;
}

void TLineView::Copy() {
    if (!HasSelection())
        return;
    const TPlace start = SelectionStart();
    const TPlace end = SelectionEnd();
    std::size_t bytes = 0;
    // Counting stops as soon as the limit is passed, so a huge selection is not summed just to
    // choose the way of copying.
    for (std::size_t line = start.Line; line <= end.Line && bytes <= kQuickCopyBytes; ++line)
        bytes += (*Shown)[line].size() + 1;
    if (bytes <= kQuickCopyBytes) {
        QApplication::clipboard()->setText(SelectedText());
        emit CopyDone();
        return;
    }
    // Line by line, a slice at a time, from the lines as they are now, into
    // a string that never has to grow: a line's text is no longer than its
    // bytes.
    for (std::size_t line = start.Line; line <= end.Line; ++line)
        bytes += (*Shown)[line].size() + 1;
    auto text = std::make_shared<QString>();
    // `bytes` still holds the partial sum of the first loop, so the room reserved is an upper
    // bound rather than the exact size.
    text->reserve(static_cast<qsizetype>(bytes));
    auto next = std::make_shared<std::size_t>(start.Line);
    auto job = std::make_unique<TSliced>();
    // The ends of the selection and the lines are captured, so selecting something else meanwhile
    // does not change what is copied.
    job->Step = [this, text, next, start, end, lines = Shown](const QElapsedTimer& clock) {
        // The clock is read between lines, so a slice can run over by the time one line takes.
        while (*next <= end.Line && clock.elapsed() < kSliceMilliseconds) {
            const std::size_t line = (*next)++;
            const QString whole = Decoded((*lines)[line]);
            const qsizetype from = line == start.Line ? start.Column : 0;
            const qsizetype to = line == end.Line ? end.Column : whole.size();
            text->append(QStringView(whole).mid(from, std::max<qsizetype>(0, to - from)));
            if (line != end.Line)
                text->append(QLatin1Char('\n'));
        }
        if (*next <= end.Line)
            return false;
        // The clipboard is set once, at the end; a copy that is stopped or replaced leaves its
        // former content alone.
        QApplication::clipboard()->setText(*text);
        emit CopyDone();
        return true;
    };
    StartSliced(std::move(job));
}

bool TLineView::Copying() const {
    return Job != nullptr;
}

bool TLineView::Finding() const {
    return Job != nullptr;
}

// Selecting the previous text lets the user type over it at once, or press Return to look for it
// again.
void TLineView::OpenFind() {
    PlaceFindField();
    FindEdit->show();
    FindEdit->raise();
    FindEdit->setFocus();
    FindEdit->selectAll();
}

void TLineView::Find(const QString& text, TFindDirection direction) {
    const bool backward = direction == TFindDirection::Backward;
    const std::size_t count = LineCount();
    if (text.isEmpty() || count == 0)
        return;
    // The search starts at the selection and visits every line once, going
    // round the end, and the starting line once more for what lies on its
    // other side.
    const TPlace from = backward ? SelectionStart() : SelectionEnd();
    auto visited = std::make_shared<std::size_t>(0);
    auto job = std::make_unique<TSliced>();
    job->Step = [this, text, backward, from, count, visited,
                 lines = Shown](const QElapsedTimer& clock) {
        while (*visited <= count) {
            // Checked before a step is taken, so the next slice resumes at the very line this one
            // did not reach.
            if (clock.elapsed() >= kSliceMilliseconds)
                return false;
            const std::size_t step = (*visited)++;
            const std::size_t line =
                backward ? (from.Line + count - step % count) % count : (from.Line + step) % count;
            const QString whole = Decoded((*lines)[line]);
            qsizetype at = -1;
            if (!backward) {
                const qsizetype start = step == 0 ? from.Column : 0;
                at = whole.indexOf(text, start, Qt::CaseInsensitive);
            } else if (step == 0) {
                // Column 0 needs its own case: lastIndexOf reads a start of -1 as the end of the
                // text and would search the whole line.
                at = from.Column > 0 ? whole.lastIndexOf(text, from.Column - 1, Qt::CaseInsensitive)
                                     : -1;
                if (at >= 0 && at + text.size() > from.Column)
                    at = -1;
            } else {
                at = whole.lastIndexOf(text, -1, Qt::CaseInsensitive);
            }
            if (at >= 0) {
                const TPlace begin{line, at};
                const TPlace stop{line, at + text.size()};
                // The moving end is put on the side the search is heading for. The selection and
                // the scrolling are done before Found goes out, so a receiver sees the new place.
                Select(backward ? stop : begin, backward ? begin : stop);
                ShowPlace(begin);
                emit Found(true);
                return true;
            }
        }
        emit Found(false);
        return true;
    };
    StartSliced(std::move(job));
}

void TLineView::StartSliced(std::unique_ptr<TSliced> job) {
    Job = std::move(job);
    // The first slice runs at once, so short work is over, and its signal sent, before Find or
    // Copy returns.
    RunSlice();
}

void TLineView::RunSlice() {
    if (!Job) {
        SliceTimer->stop();
        return;
    }
    QElapsedTimer clock;
    clock.start();
    // The step may start the next job (a signal's receiver finding again).
    std::unique_ptr<TSliced> running = std::move(Job);
    const bool done = running->Step(clock);
    // An unfinished job goes back only if the slot is still empty; a job started during the step
    // takes precedence, and the old one is dropped on return.
    if (!done && !Job)
        Job = std::move(running);
    if (Job)
        SliceTimer->start();
    else
        SliceTimer->stop();
}

// The job ends without Found or CopyDone being emitted.
void TLineView::StopSliced() {
    Job.reset();
    SliceTimer->stop();
}

void TLineView::ShowPlace(TPlace place) {
    const std::size_t first = FirstLine();
    if (place.Line < first || place.Line >= first + LinesShownFrom(first)) {
        // The line about the middle: up from it by half the rows.
        const int half = std::max(1, viewport()->height() / LineHeight()) / 2;
        std::size_t top = std::min(place.Line, LineCount() > 0 ? LineCount() - 1 : 0);
        for (int used = RowCount(top); top > 0 && used + RowCount(top - 1) <= half;)
            used += RowCount(--top);
        verticalScrollBar()->setValue(static_cast<int>(std::min<std::size_t>(top, INT_MAX)));
    }
    qsizetype column = place.Column;
    if (WrapsLine(place.Line)) {
        const std::vector<qsizetype> starts = RowStarts(place.Line);
        // Turns the line's column into one within its row: for starts 0, 6 and 12, column 8 lies
        // in the row from 6 and becomes 2. The first start is 0, so there is an element before the
        // upper bound.
        column -= *std::prev(std::upper_bound(starts.begin(), starts.end(), column));
    }
    const qint64 x = kMargin + static_cast<qint64>(column) * CharWidth();
    const int left = horizontalScrollBar()->value();
    // Scrolls sideways only when the character is not wholly in view, and then centres it: column
    // 250 with 8-pixel cells is at x = 2003, and a viewport of 600 scrolls to 1703.
    if (x < left || x >= left + viewport()->width() - CharWidth())
        horizontalScrollBar()->setValue(
            static_cast<int>(std::clamp<qint64>(x - viewport()->width() / 2, 0, INT_MAX)));
    viewport()->update();
}

bool TLineView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FindEdit && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape) {
            FindEdit->hide();
            setFocus();
            // Returning true keeps the key from the line edit.
            return true;
        }
        if (key == QKeySequence::FindNext || key == QKeySequence::FindPrevious) {
            Find(FindEdit->text(), key == QKeySequence::FindPrevious ? TFindDirection::Backward
                                                                     : TFindDirection::Forward);
            return true;
        }
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

void TLineView::keyPressEvent(QKeyEvent* event) {
    if (event == QKeySequence::Copy) {
        Copy();
    } else if (event == QKeySequence::SelectAll) {
        SelectAll();
    } else if (event == QKeySequence::Find) {
        OpenFind();
    } else if (event == QKeySequence::FindNext) {
        Find(FindEdit->text());
    } else if (event == QKeySequence::FindPrevious) {
        Find(FindEdit->text(), TFindDirection::Backward);
    } else {
        // The remaining keys scroll the view and leave the selection as it is.
        QScrollBar* rows = verticalScrollBar();
        QScrollBar* columns = horizontalScrollBar();
        const bool control = event->modifiers().testFlag(Qt::ControlModifier);
        switch (event->key()) {
        case Qt::Key_Up:
            rows->triggerAction(QAbstractSlider::SliderSingleStepSub);
            break;
        case Qt::Key_Down:
            rows->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            break;
        case Qt::Key_PageUp:
            rows->triggerAction(QAbstractSlider::SliderPageStepSub);
            break;
        case Qt::Key_PageDown:
            rows->triggerAction(QAbstractSlider::SliderPageStepAdd);
            break;
        case Qt::Key_Left:
            columns->triggerAction(QAbstractSlider::SliderSingleStepSub);
            break;
        case Qt::Key_Right:
            columns->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            break;
        // Home and End go to the ends of the line's width, and with Control to the first and last
        // page.
        case Qt::Key_Home:
            (control ? rows : columns)->triggerAction(QAbstractSlider::SliderToMinimum);
            break;
        case Qt::Key_End:
            (control ? rows : columns)->triggerAction(QAbstractSlider::SliderToMaximum);
            break;
        default:
            // Keys without a use here are left to the parent widget.
            event->ignore();
            return;
        }
    }
    event->accept();
}

void TLineView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    // A plain press makes both ends the same place, which clears the selection; with Shift the
    // anchor stays and the selection stretches to the press.
    const TPlace place = PlaceAt(event->position().toPoint());
    if (event->modifiers().testFlag(Qt::ShiftModifier))
        Select(Anchor, place);
    else
        Select(place, place);
}

void TLineView::mouseMoveEvent(QMouseEvent* event) {
    if (!event->buttons().testFlag(Qt::LeftButton))
        return;
    const QPoint point = event->position().toPoint();
    // Dragging past an edge scrolls on.
    if (point.y() < 0)
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    else if (point.y() >= viewport()->height())
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // The place is worked out after the scrolling, so the selection follows the line now under the
    // pointer.
    Select(Anchor, PlaceAt(point));
}

void TLineView::mouseReleaseEvent(QMouseEvent* event) {
    // A drag leaves a selection and so does not count as a click; with no lines there is nothing
    // to report.
    if (event->button() == Qt::LeftButton && !HasSelection() && LineCount() > 0)
        emit LineClicked(Cursor.Line);
}

void TLineView::mouseDoubleClickEvent(QMouseEvent* event) {
    // A word: the name under the pointer, up to the blanks around it.
    const TPlace place = PlaceAt(event->position().toPoint());
    const QString text = LineText(place.Line);
    // Limits the column to the text, which is empty when there are no lines. In "attack a1 b" a
    // double click at column 8 selects 7 to 9; between two blanks it selects nothing.
    qsizetype from = std::min(place.Column, text.size());
    qsizetype to = from;
    while (from > 0 && !text[from - 1].isSpace())
        --from;
    while (to < text.size() && !text[to].isSpace())
        ++to;
    Select({place.Line, from}, {place.Line, to});
}

} // namespace velmora
