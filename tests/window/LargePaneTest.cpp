// Large results in the window: showing them, reading them, stopping a run
// that makes them and closing the window during one never keep the
// window's thread busy for long; a large pane is a view over the run's own
// lines, with selection, copy and find.

#include <algorithm>
#include <memory>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>

#include "base/Pane.h"
#include "model/Theory.h"
#include "run/AnalysisRun.h"
#include "window/FileCommands.h"
#include "window/FileDialogs.h"
#include "window/LineView.h"

#include "WindowSupport.h"

using velmora::TForm1;
using velmora::TLineView;
using velmora::TOutputPane;
using namespace velmora::windowtest;

namespace {

// How soon the window must be idle after a stop or gone after closing:
// half a second, or three times that in a sanitizer build, whose code runs
// several times slower.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr qint64 kIdleMilliseconds = 1500;
#else
constexpr qint64 kIdleMilliseconds = 500;
#endif

// `c0 c1, c1 c2, ...`: a chain whose trace passes its bound and whose
// Rephrased, Options and Extensions panes run to megabytes.
QString Chain(int length) {
    QStringList statements;
    for (int i = 0; i < length; ++i)
        statements << QStringLiteral("c%1 c%2").arg(i).arg(i + 1);
    return statements.join(QStringLiteral(", "));
}

// The theory that a defence step blows up: t attacked by u0..u16, each u_i
// by two defenders, two of which have `extra` attackers each.
QString DefenceBlowUp(int extra) {
    QStringList lines, hub{QStringLiteral("t")};
    for (int i = 0; i < 17; ++i)
        hub << QStringLiteral("u%1").arg(i);
    lines << hub.join(QLatin1Char(' '));
    for (int i = 0; i < 17; ++i)
        lines << QStringLiteral("u%1 d%1_0 d%1_1").arg(i);
    QStringList attackers;
    for (int i = 0; i < extra; ++i)
        attackers << QStringLiteral("A%1").arg(i);
    for (const char* defender : {"d0_0", "d0_1"})
        lines << QString::fromLatin1(defender) + QLatin1Char(' ') +
                     attackers.join(QLatin1Char(' '));
    return lines.join(QLatin1Char('\n'));
}

// Dialogs that answer nothing and keep the errors shown.
class TRecordingDialogs final : public velmora::TFileDialogs {
public:
    explicit TRecordingDialogs(QStringList& errors) : Errors(errors) {}
    QString OpenFileName(QWidget*, const QString&) override { return {}; }
    QString SaveFileName(QWidget*, const QString&) override { return {}; }
    velmora::TCloseAnswer AskToSave(QWidget*, const QString&) override {
        return velmora::TCloseAnswer::Discard;
    }
    void ShowError(QWidget*, const QString& message) override { Errors << message; }
    void ShowNote(QWidget*, const QString& message) override { Errors << message; }

private:
    QStringList& Errors;
};

struct TExpectedPanes {
    velmora::MemoryPane Rephrased, Trace, Options, Extensions;
};

bool Idle(const TForm1& form) {
    return form.Button1->isEnabled() && !form.StopButton->isVisible();
}

// Waits until the window is idle; false after `limit` milliseconds.
bool WaitUntilIdle(const TForm1& form, int limit) {
    QElapsedTimer clock;
    clock.start();
    while (!Idle(form) && clock.elapsed() < limit)
        QTest::qWait(2);
    return Idle(form);
}

QStringList Lines(const velmora::MemoryPane& pane) {
    QStringList lines;
    for (const std::string& line : pane.Lines)
        lines << QString::fromStdString(line);
    return lines;
}

const QString kStopped = QString::fromUtf8(velmora::kRunStoppedLine.data(),
                                           static_cast<qsizetype>(velmora::kRunStoppedLine.size()));
const QString kMemoryStopped =
    QString::fromUtf8(velmora::kMemoryStoppedPrefix.data(),
                      static_cast<qsizetype>(velmora::kMemoryStoppedPrefix.size()));

bool AnyStartsWith(const QStringList& lines, const QString& start) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const QString& line) { return line.startsWith(start); });
}

} // namespace

class LargePaneTest : public TWindowTest {
    Q_OBJECT

private slots:
    // A run with a 49 MB trace: the window answers its timers
    // within a tenth of a second from the button to the shown panes, and
    // while the reader scrolls, selects, copies and finds in them.
    void largeResultsKeepTheWindowAnswering() {
        const QString input = Chain(1000);
        // What the panes must show, as a run of the core writes them.
        auto expected = std::make_unique<TExpectedPanes>();
        velmora::TTheory theory;
        velmora::TRunPanes panes{expected->Rephrased, expected->Trace, expected->Options,
                                 expected->Extensions};
        velmora::TRunInput run;
        run.Lines = {input.toStdString()};
        velmora::RunAnalysis(theory, run, panes);
        theory.ClearArgs();
        // The first line that holds the text of one far down the trace.
        auto traced = std::make_unique<QStringList>(Lines(expected->Trace));
        const QString sought = (*traced)[traced->size() * 3 / 4].trimmed();
        const auto first = static_cast<std::size_t>(
            std::find_if(traced->begin(), traced->end(),
                         [&](const QString& line) { return line.contains(sought); }) -
            traced->begin());

        auto form = OpenWindow(true);
        form->Memo1->setPlainText(input);
        QTest::qWait(100); // the Input pane laid out
        TStallWatch watch;
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QVERIFY(WaitUntilIdle(*form, 50000));
        QCOMPARE(form->focusWidget(), form->Button1);
        QVERIFY(form->Memo3->IsLarge());

        // Reading the trace: to its end, all of it copied, a name found in
        // capitals.
        TLineView* view = form->Memo3->LargeView();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        QCOMPARE(form->focusWidget(), view);
        Press(*form, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(view->verticalScrollBar()->value(), view->verticalScrollBar()->maximum());
        QVERIFY(view->FirstLine() + 100 > view->LineCount());

        QSignalSpy copied(view, &TLineView::CopyDone);
        Press(*form, Qt::Key_A, Qt::ControlModifier);
        Press(*form, Qt::Key_C, Qt::ControlModifier);
        QTRY_VERIFY_WITH_TIMEOUT(!copied.isEmpty(), 40000);

        QSignalSpy found(view, &TLineView::Found);
        Press(*form, Qt::Key_Home, Qt::ControlModifier);
        view->Select({}, {});
        Press(*form, Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(form->focusWidget(), view->FindField());
        QTest::keyClicks(view->FindField(), sought.toUpper());
        QTest::keyClick(view->FindField(), Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(!found.isEmpty(), 40000);
        const qint64 longest = watch.LongestGap();

        QCOMPARE(found.takeFirst().at(0).toBool(), true);
        QCOMPARE(view->SelectionStart().Line, first);
        QCOMPARE(view->SelectedText(), sought);
        QVERIFY(first >= view->FirstLine() && first < view->FirstLine() + 100);
        QCOMPARE(PaneLines(form->Memo3), *traced);
        QVERIFY(form->Memo4->IsLarge());
        QCOMPARE(Untimed(PaneLines(form->Memo4).join('\n')),
                 Untimed(Lines(expected->Options).join('\n')));
        QCOMPARE(PaneLines(form->Memo2), Lines(expected->Rephrased));
        QCOMPARE(QApplication::clipboard()->text(), traced->join('\n'));
        // What the test holds is no part of the next run's memory.
        expected.reset();
        traced.reset();
        QApplication::clipboard()->clear();

        qInfo("longest wait of the window's timer: %lld ms", longest);
        QVERIFY2(longest < kAnswerMilliseconds, qPrintable(QString::number(longest)));

        // The next run lets go of the large panes and shows small ones.
        form->Memo1->setPlainText("a b, b c");
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QVERIFY(WaitUntilIdle(*form, 10000));
        for (const TOutputPane* pane : {form->Memo2, form->Memo3, form->Memo4, form->Memo5})
            QVERIFY(!pane->IsLarge());
        QCOMPARE(PaneLines(form->Memo5).mid(0, 2),
                 QStringList({"Grounded extension", "  a c (b)"}));
    }

    // A large view wraps a sentence at its width as a pane of ordinary size
    // does, but not a line too long to wrap, and the other panes of the run
    // show their text in the view's fixed-pitch face; the next small run
    // gives them their own face back.
    void aLargeRunsPanesLookAlike() {
        auto form = OpenWindow(true);
        // Self-attacks: a long Rephrased pane, short extensions.
        QStringList statements;
        for (int i = 0; i < 600; ++i)
            statements << QStringLiteral("x%1 x%1").arg(i);
        form->Memo1->setPlainText(statements.join(", "));
        form->Edit1->setText("0");                          // every search is cut: a warning each
        QTest::mouseClick(form->CheckBox1, Qt::LeftButton); // no trace
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QVERIFY(WaitUntilIdle(*form, 60000));
        QVERIFY(form->Memo2->IsLarge());
        TLineView* view = form->Memo2->LargeView();
        const QString sentence = QStringLiteral("Check whether computation depth was sufficient");
        const QStringList lines = PaneLines(form->Memo2);
        const auto at = static_cast<std::size_t>(lines.indexOf(sentence));
        QVERIFY(at < view->LineCount());
        QVERIFY(view->fontMetrics().horizontalAdvance(sentence) > view->viewport()->width());
        QVERIFY(view->RowCount(at) > 1);
        QVERIFY(view->RowCount(0) == 1);
        // The comma style's one line of 6,600 bytes stays one row, which the
        // scroll bar across reaches the end of.
        const auto comma = static_cast<std::size_t>(lines.indexOf(statements.join(", ")));
        QVERIFY(comma < view->LineCount());
        QCOMPARE(view->RowCount(comma), 1);
        QVERIFY(view->horizontalScrollBar()->maximum() > 0);
        view->Select({at, 0}, {at, sentence.size()});
        QCOMPARE(view->SelectedText(), sentence);
        // A double click on the sentence's second row takes a word of it
        // there, not one of its first row.
        view->verticalScrollBar()->setValue(static_cast<int>(at));
        const int row = view->fontMetrics().lineSpacing();
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(6, row + 2));
        QCOMPARE(view->SelectionStart().Line, at);
        QVERIFY(view->SelectionStart().Column > 0);
        QVERIFY2(sentence.split(' ').contains(view->SelectedText()),
                 qPrintable(view->SelectedText()));

        for (TOutputPane* pane : {form->Memo2, form->Memo3, form->Memo4, form->Memo5})
            QVERIFY2(
                QFontInfo(pane->IsLarge() ? pane->LargeView()->font() : pane->font()).fixedPitch(),
                qPrintable(pane->objectName()));
        QVERIFY(!form->Memo5->IsLarge()); // a small pane of the large run
        form->Memo1->setPlainText("a b, b c");
        form->Edit1->setText("100");
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QVERIFY(WaitUntilIdle(*form, 10000));
        QVERIFY(!QFontInfo(form->Memo5->font()).fixedPitch());
        QCOMPARE(form->Memo5->font(), form->Memo1->font());
    }

    // A file of more than 2 MB is read on a thread of its own: the window
    // answers meanwhile and says so, Escape stops the reading at once and
    // leaves the pane as it was; read to its end, the file shows in the
    // read-only view (too large for the pane to take in at once) and runs.
    void aLargeFileIsReadWhileTheWindowAnswers() {
        QByteArray bytes;
        int lines = 0;
        for (; bytes.size() < (qsizetype{5} << 20); ++lines)
            bytes +=
                "x" + QByteArray::number(lines) + " y" + QByteArray::number(lines % 997) + "\n";
        QFile file(QStringLiteral("big.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        auto form = OpenWindow(true);
        // The run that follows shows its progress at once: what is timed is
        // the reading, not the wait for a quick run.
        form->SetQuietTime(std::chrono::milliseconds(0));
        const QString before = form->Memo1->toPlainText();
        MarkPanes(*form);
        TStallWatch watch;
        QVERIFY(form->Files().OpenFile(QStringLiteral("big.txt")));
        QVERIFY(form->Files().Reading());
        QVERIFY(form->StopButton->isVisible());
        QVERIFY(form->ProgressLabel->text().startsWith("Reading big.txt"));
        Press(*form, Qt::Key_Escape);
        QVERIFY(!form->Files().Reading());
        QVERIFY(!form->StopButton->isVisible());
        QTest::qWait(300); // the stopped reading's end
        QCOMPARE(form->Memo1->toPlainText(), before);
        QVERIFY(PanesUntouched(*form));
        QCOMPARE(form->windowTitle(), QStringLiteral("Velmora"));

        QVERIFY(form->Files().OpenFile(QStringLiteral("big.txt")));
        QTRY_VERIFY_WITH_TIMEOUT(!form->Files().Reading(), 30000);
        if (form->StopButton->isVisible())
            QTest::mouseClick(form->StopButton, Qt::LeftButton);
        QVERIFY(WaitUntilIdle(*form, 30000));
        QVERIFY(form->Files().ShowsLongLines());
        QCOMPARE(form->Files().InputLines().size(), static_cast<std::size_t>(lines));
        QCOMPARE(form->windowTitle(), QStringLiteral("Velmora - big.txt"));
        QVERIFY(!PanesUntouched(*form));
        qInfo("reading a 5 MB file: the window's loop waited at most %lld ms", watch.LongestGap());
        QVERIFY2(watch.LongestGap() < kAnswerMilliseconds,
                 qPrintable(QString::number(watch.LongestGap())));
    }

    // After a large run, the next small run's time is its own: giving back
    // the memory the large one left is no part of it.
    void aSmallRunAfterALargeOneTakesItsOwnTime() {
        QStringList names;
        for (int i = 0; i < 300000; ++i)
            names << QStringLiteral("a%1").arg(i);
        QFile file(QStringLiteral("line.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(names.join(", ").toUtf8());
        file.close();
        names.clear();
        auto form = OpenWindow();
        QVERIFY(form->Files().OpenFile(QStringLiteral("line.txt")));
        QTRY_VERIFY_WITH_TIMEOUT(!form->Files().Reading(), 30000);
        QVERIFY(WaitUntilIdle(*form, 120000));
        QVERIFY(form->Memo5->IsLarge());
        ClickEntry(*form, 1);
        QVERIFY(WaitUntilIdle(*form, 30000));
        // The panes' timings add up to the run's, but for the little its
        // reading and listing take.
        int panes = 0;
        const QRegularExpression timing(QStringLiteral("^(\\d+) ms elapsed$"));
        for (const TOutputPane* pane : {form->Memo4, form->Memo5})
            for (const QString& line : PaneLines(pane))
                if (const QRegularExpressionMatch match = timing.match(line); match.hasMatch())
                    panes += match.captured(1).toInt();
        const QRegularExpression time(QStringLiteral("; (\\d+) ms"));
        const QRegularExpressionMatch match = time.match(form->Summary->Text());
        QVERIFY2(match.hasMatch(), qPrintable(form->Summary->Text()));
        QVERIFY2(match.captured(1).toInt() <= panes + 10,
                 qPrintable(form->Summary->Text() + QString(" against %1 ms").arg(panes)));
    }

    // A find belongs to the result it was opened over: the next run closes
    // it, and the focus that it had goes to the pane.
    void theNextRunClosesTheFindField() {
        auto form = OpenWindow(true);
        QStringList names;
        for (int i = 0; i < 3000; ++i)
            names << QStringLiteral("a%1").arg(i);
        form->Memo1->setPlainText(names.join(", "));
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QVERIFY(WaitUntilIdle(*form, 60000));
        QVERIFY(form->Memo2->IsLarge());
        TLineView* view = form->Memo2->LargeView();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        Press(*form, Qt::Key_F, Qt::ControlModifier);
        QVERIFY(view->FindField()->isVisible());
        QTest::keyClicks(view->FindField(), "a29");
        Press(*form, Qt::Key_F5);
        QVERIFY(WaitUntilIdle(*form, 60000));
        QVERIFY(form->Memo2->IsLarge());
        QVERIFY(!view->FindField()->isVisible());
        QCOMPARE(form->focusWidget(), view);
    }

    // A pane that showed a large result with the focus draws no caret once
    // a small result has taken its place and another pane has the focus.
    void noCaretStaysInAPaneThatWasLarge() {
        auto form = OpenWindow(true);
        form->Memo1->setPlainText(Chain(3000));
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        // A sanitizer build takes half a minute for this run.
        QVERIFY(WaitUntilIdle(*form, 120000));
        QVERIFY(form->Memo4->IsLarge());
        QTest::mouseClick(form->Memo4->LargeView()->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(60, 8));
        QCOMPARE(form->focusWidget(), form->Memo4->LargeView());
        ClickEntry(*form, 0);
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QVERIFY(WaitUntilIdle(*form, 10000));
        QVERIFY(!form->Memo4->IsLarge());
        QTest::mouseClick(form->Memo2->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(60, 8));
        QCOMPARE(form->focusWidget(), form->Memo2);
        // Under a window manager the caret of the Options pane stayed drawn
        // here; each pane but the focused one must have no caret to draw.
        QCOMPARE(form->Memo2->cursorWidth(), 1);
        for (const QPlainTextEdit* pane :
             {static_cast<QPlainTextEdit*>(form->Memo1), static_cast<QPlainTextEdit*>(form->Memo3),
              static_cast<QPlainTextEdit*>(form->Memo4), static_cast<QPlainTextEdit*>(form->Memo5)})
            QCOMPARE(pane->cursorWidth(), 0);
    }

    // Finding goes round the end, either way, and says when there is no match.
    void findGoesRoundAndIgnoresCase() {
        TLineView view;
        view.resize(300, 200);
        auto lines = std::make_shared<std::vector<std::string>>();
        for (int i = 0; i < 20000; ++i)
            lines->push_back("line " + std::to_string(i));
        lines->push_back("  Caf\xc3\xa9 au lait");
        view.SetLines(lines, 20);
        view.show();
        QSignalSpy found(&view, &TLineView::Found);
        using enum TLineView::TFindDirection;
        const auto find = [&](const QString& text, TLineView::TFindDirection direction) {
            view.Find(text, direction);
            if (found.isEmpty() && !found.wait(10000))
                return false;
            return found.takeFirst().at(0).toBool();
        };
        QVERIFY(find(QStringLiteral("CAFÉ"), Forward));
        QCOMPARE(view.SelectionStart(), (TLineView::TPlace{20000, 2}));
        QVERIFY(find(QStringLiteral("line 1999"), Forward)); // round the end
        QCOMPARE(view.SelectionStart(), (TLineView::TPlace{1999, 0}));
        QVERIFY(find(QStringLiteral("line 1999"), Forward)); // the next one
        QCOMPARE(view.SelectionStart(), (TLineView::TPlace{19990, 0}));
        QVERIFY(find(QStringLiteral("LINE 1999"), Backward)); // back
        QCOMPARE(view.SelectionStart(), (TLineView::TPlace{1999, 0}));
        QVERIFY(find(QStringLiteral("e 19999"), Backward)); // back round the start
        QCOMPARE(view.SelectionStart(), (TLineView::TPlace{19999, 3}));
        QCOMPARE(view.SelectedText(), QStringLiteral("e 19999"));
        QVERIFY(!find(QStringLiteral("line 20000"), Forward));
        QCOMPARE(view.SelectedText(), QStringLiteral("e 19999"));
    }

    // Selecting with the mouse and Shift, across lines, and copying.
    void selectAndCopyAcrossLines() {
        TLineView view;
        view.resize(400, 300);
        auto lines = std::make_shared<std::vector<std::string>>(
            std::vector<std::string>{"a b c", "", "d \xc3\xa9 f", "g"});
        view.SetLines(lines, 8);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const int row = view.fontMetrics().lineSpacing();
        const int cell = view.fontMetrics().horizontalAdvance(QLatin1Char('M'));
        const auto at = [&](int line, int column) {
            return QPoint(3 + column * cell + 1, line * row + row / 2);
        };
        QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::NoModifier, at(0, 2));
        QTest::mouseMove(view.viewport(), at(2, 3));
        QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::NoModifier, at(2, 3));
        QCOMPARE(view.SelectedText(), QStringLiteral("b c\n\nd \u00e9"));
        QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::ShiftModifier, at(3, 9));
        QCOMPARE(view.SelectedText(), QStringLiteral("b c\n\nd \u00e9 f\ng"));
        view.setFocus();
        QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("b c\n\nd \u00e9 f\ng"));
        QTest::mouseDClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, at(2, 2));
        QCOMPARE(view.SelectedText(), QStringLiteral("\u00e9"));
        QTest::keyClick(&view, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(view.SelectedText(), QStringLiteral("a b c\n\nd \u00e9 f\ng"));
    }

    // Stop and Escape on a run with large partial results: the window is
    // idle, the partial results shown, within half a second.
    void stoppingALargeRunShowsItsPartialResultsAtOnce_data() {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Stop") << false;
        QTest::newRow("Escape") << true;
    }
    void stoppingALargeRunShowsItsPartialResultsAtOnce() {
        QFETCH(bool, escape);
        auto form = OpenWindow(true);
        form->Memo1->setPlainText(Chain(30000));
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QVERIFY(form->StopButton->isVisible());
        // Stopped once a few arguments have options: the first look at the
        // progress past argument 2 (the search of a chain is quick, so a
        // given digit can go by between two looks).
        const QRegularExpression step(QStringLiteral("^Options of argument ([0-9]+) of "));
        const auto pastTwo = [&] {
            QString text = form->ProgressLabel->text();
            text.remove(QLocale().groupSeparator());
            const QRegularExpressionMatch match = step.match(text);
            return match.hasMatch() && match.captured(1).toInt() >= 3;
        };
        QTRY_VERIFY_WITH_TIMEOUT(pastTwo(), 30000);
        TStallWatch watch;
        QElapsedTimer clock;
        clock.start();
        if (escape)
            Press(*form, Qt::Key_Escape);
        else
            QTest::mouseClick(form->StopButton, Qt::LeftButton);
        QVERIFY(WaitUntilIdle(*form, 30000));
        const qint64 idle = clock.elapsed();
        qInfo("from stopping to an idle window: %lld ms; longest wait of a timer %lld ms", idle,
              watch.LongestGap());
        QVERIFY2(idle < kIdleMilliseconds, qPrintable(QString::number(idle)));
        QVERIFY2(watch.LongestGap() < kAnswerMilliseconds,
                 qPrintable(QString::number(watch.LongestGap())));
        QVERIFY(form->Memo2->IsLarge());
        QVERIFY(PaneLines(form->Memo2).contains(kStopped));
        QVERIFY(PaneLines(form->Memo5).contains(kStopped));
        QVERIFY(PaneLines(form->Memo4).contains("c0 :"));
        QCOMPARE(form->focusWidget(), form->Button1);
    }

    // Stopping while a theory of 1.2 million names is read: what was read is
    // freed after the window shows the stop, not before.
    void stoppingWhileReadingShowsTheStopAtOnce() {
        auto form = OpenWindow(true);
        QStringList lines;
        for (int line = 0; line < 1200; ++line) {
            QStringList names;
            for (int i = 0; i < 1000; ++i)
                names << QStringLiteral("a%1").arg(line * 1000 + i);
            lines << names.join(QStringLiteral(", "));
        }
        form->Memo1->setPlainText(lines.join(QLatin1Char('\n')));
        lines.clear();
        QTest::qWait(100); // the Input pane laid out
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QVERIFY(form->StopButton->isVisible());
        QTest::qWait(1500);
        QVERIFY(form->StopButton->isVisible());
        TStallWatch watch;
        QElapsedTimer clock;
        clock.start();
        QTest::mouseClick(form->StopButton, Qt::LeftButton);
        QVERIFY(WaitUntilIdle(*form, 30000));
        const qint64 idle = clock.elapsed();
        qInfo("from stopping to an idle window: %lld ms", idle);
        QVERIFY2(idle < kIdleMilliseconds, qPrintable(QString::number(idle)));
        QVERIFY2(watch.LongestGap() < kAnswerMilliseconds,
                 qPrintable(QString::number(watch.LongestGap())));
        const QString reading =
            QStringLiteral("The run was stopped while reading the theory; nothing was analysed.");
        QCOMPARE(PaneLines(form->Memo5), QStringList{reading});

        // The next run reads its own theory only.
        form->Memo1->setPlainText("a b, b c");
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QVERIFY(WaitUntilIdle(*form, 10000));
        QVERIFY(PaneLines(form->Memo4).contains("  a c (b)"));
        QVERIFY(!PaneLines(form->Memo2).join('\n').contains("a999"));
    }

    // A defence step that builds millions of options: closing the window
    // does not wait for it.
    void closingDuringAHugeStepEndsAtOnce() {
        auto form = OpenWindow(true);
        form->Memo1->setPlainText(DefenceBlowUp(1000));
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QVERIFY(form->StopButton->isVisible());
        QTest::qWait(300);
        ClosesWithin(form, kIdleMilliseconds);
    }

    // The window opens theory files of up to 32 MB: a larger one would
    // hold its thread for minutes in the Input pane.
    void aFileLargerThanTheWindowOpensIsRefused() {
        auto form = OpenWindow(true);
        QStringList errors;
        form->Files().SetDialogs(std::make_unique<TRecordingDialogs>(errors));
        QFile large(QStringLiteral("large.txt"));
        QVERIFY(large.open(QIODevice::WriteOnly));
        QVERIFY(large.resize((qint64{32} << 20) + 1));
        large.close();
        const QString typed = form->Memo1->toPlainText();
        QVERIFY(!form->Files().OpenFile(QStringLiteral("large.txt")));
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors[0].contains("larger than 32 MB"), qPrintable(errors[0]));
        QCOMPARE(form->Memo1->toPlainText(), typed);
        QVERIFY(form->Files().FilePath().isEmpty());
    }

    // A file whose line runs to megabytes is shown in the Input pane's
    // read-only view, which lays out only what is on screen: the window
    // answers throughout, a run reads and a save writes exactly the file's
    // lines, and Ctrl+Z gives back the edits the file replaced.
    void aFileWithALongLineIsOpenedWithoutHoldingTheWindow() {
        auto form = OpenWindow(true);
        QStringList errors;
        form->Files().SetDialogs(std::make_unique<TRecordingDialogs>(errors));
        form->Memo1->clear();
        QTest::keyClicks(form->Memo1, "x y");
        QVERIFY(form->Files().HasUnsavedEdits());

        // One line of 100,000 names (0.7 MB), and a line with a byte that
        // is no UTF-8, which the pane holds as its Latin-1 character.
        QByteArray bytes = "a";
        for (int i = 0; i < 100000; ++i)
            bytes += " b" + QByteArray::number(i);
        bytes += "\nb\xE9 a\n";
        QFile file(QStringLiteral("long.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        const std::vector<std::string> read{bytes.left(bytes.indexOf('\n')).toStdString(),
                                            "b\xC3\xA9 a"};

        TStallWatch watch;
        QVERIFY(form->Files().OpenFile(QStringLiteral("long.txt")));
        QTest::qWait(300);
        if (form->StopButton->isVisible())
            QTest::mouseClick(form->StopButton, Qt::LeftButton);
        QVERIFY(WaitUntilIdle(*form, 30000));
        QTest::qWait(100);
        qInfo("opening a 0.7 MB line: the window's loop waited at most %lld ms",
              watch.LongestGap());
        QVERIFY2(watch.LongestGap() < kAnswerMilliseconds,
                 qPrintable(QString::number(watch.LongestGap())));
        QCOMPARE(errors, QStringList());
        QVERIFY(form->Files().ShowsLongLines());
        QVERIFY(form->Files().LongLineView()->isVisible());
        QCOMPARE(form->Files().LongLineView()->LineText(1), QString::fromUtf8("b\xC3\xA9 a"));
        QVERIFY(form->ShownInput() == read);
        QVERIFY(form->Files().InputLines() == read);
        QCOMPARE(form->windowTitle(), QStringLiteral("Velmora - long.txt"));
        QVERIFY(!form->Files().HasUnsavedEdits());

        // Saved under another name, the file is written as it was read,
        // every byte of it: the view holds no edits.
        QVERIFY(form->Files().SaveFile(QStringLiteral("copy.txt")));
        QFile copy(QStringLiteral("copy.txt"));
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QVERIFY(copy.readAll() == bytes);
        QCOMPARE(form->windowTitle(), QStringLiteral("Velmora - copy.txt"));

        // Keys typed into the view change nothing; Ctrl+Z in it gives back
        // the typed text, its mark and no file.
        form->Files().LongLineView()->setFocus();
        for (const Qt::Key key : {Qt::Key_Q, Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Return})
            QTest::keyClick(form->windowHandle(), key);
        QTest::keyClick(form->windowHandle(), Qt::Key_V, Qt::ControlModifier);
        QVERIFY(form->Files().InputLines() == read);
        // Down scrolls the view, as in the pane: it picks no example.
        const int selected = Selected(*form);
        QTest::keyClick(form->windowHandle(), Qt::Key_Down);
        QCOMPARE(Selected(*form), selected);
        QVERIFY(form->Files().LongLineView()->hasFocus());
        QTest::keyClick(form->windowHandle(), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(!form->Files().ShowsLongLines());
        QVERIFY(!form->Files().LongLineView()->isVisible());
        QCOMPARE(form->Memo1->toPlainText(), QStringLiteral("x y"));
        QVERIFY(form->Files().HasUnsavedEdits());
        QVERIFY(form->Files().FilePath().isEmpty());
        QCOMPARE(form->windowTitle(), QStringLiteral("Velmora*"));
        QVERIFY(form->Files().InputLines() == std::vector<std::string>{"x y"});
        // Ctrl+Y shows the view again, and Ctrl+Z leaves it once more.
        QTest::keyClick(form->windowHandle(), Qt::Key_Y, Qt::ControlModifier);
        QVERIFY(form->Files().ShowsLongLines());
        QVERIFY(form->Files().InputLines() == read);
        QCOMPARE(form->windowTitle(), QStringLiteral("Velmora - copy.txt"));
        QTest::keyClick(form->windowHandle(), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(!form->Files().ShowsLongLines());
        QCOMPARE(form->windowTitle(), QStringLiteral("Velmora*"));
        // Once the pane's text has changed, Ctrl+Y is the pane's own.
        QTest::keyClicks(form->Memo1, "z");
        QTest::keyClick(form->windowHandle(), Qt::Key_Y, Qt::ControlModifier);
        QVERIFY(!form->Files().ShowsLongLines());
        QCOMPARE(form->Memo1->toPlainText(), QStringLiteral("x yz"));
        QTest::keyClick(form->Memo1, Qt::Key_Backspace);
        QCOMPARE(form->Memo1->toPlainText(), QStringLiteral("x y"));

        // A file opened over the view replaces the pane's own text: undo
        // takes it back to the typed text, which belongs to no file.
        QVERIFY(form->Files().OpenFile(QStringLiteral("long.txt")));
        if (form->StopButton->isVisible())
            QTest::mouseClick(form->StopButton, Qt::LeftButton);
        QVERIFY(WaitUntilIdle(*form, 30000));
        QFile small(QStringLiteral("small.txt"));
        QVERIFY(small.open(QIODevice::WriteOnly));
        small.write("a b\n");
        small.close();
        QVERIFY(form->Files().OpenFile(QStringLiteral("small.txt")));
        QVERIFY(WaitUntilIdle(*form, 30000));
        QVERIFY(!form->Files().ShowsLongLines());
        QCOMPARE(form->Memo1->toPlainText(), QStringLiteral("a b"));
        QCOMPARE(form->windowTitle(), QStringLiteral("Velmora - small.txt"));
        form->Memo1->undo();
        QCOMPARE(form->Memo1->toPlainText(), QStringLiteral("x y"));
        QCOMPARE(form->windowTitle(), QStringLiteral("Velmora*"));
        QVERIFY(form->Files().FilePath().isEmpty());
    }

    // A large run under a lowered memory bound stops at the bound and its
    // partial results are shown, large panes included.
    void aLargeRunStoppedAtTheMemoryBoundIsShown() {
        auto form = OpenWindow(true);
        // The run alone needs about 400 MB.
        form->SetMemoryBudget(std::size_t{256} << 20);
        form->Memo1->setPlainText(Chain(30000));
        QTest::qWait(100); // the Input pane laid out
        TStallWatch watch;
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QVERIFY(WaitUntilIdle(*form, 50000));
        QVERIFY2(watch.LongestGap() < kAnswerMilliseconds,
                 qPrintable(QString::number(watch.LongestGap())));
        QVERIFY(AnyStartsWith(PaneLines(form->Memo5), kMemoryStopped));
        QVERIFY(AnyStartsWith(PaneLines(form->Memo2), kMemoryStopped));
        QVERIFY(form->Memo2->IsLarge());

        // The next run is whole: nothing the window holds counts against it.
        form->SetMemoryBudget(velmora::kMemoryBudget);
        form->Memo1->setPlainText("a b, b c");
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QVERIFY(WaitUntilIdle(*form, 10000));
        QVERIFY(PaneLines(form->Memo4).contains("  a c (b)"));
        QVERIFY(PaneLines(form->Memo5).contains("Stable extensions"));
        QVERIFY(!AnyStartsWith(PaneLines(form->Memo5), kMemoryStopped));
    }
};

int main(int argc, char** argv) {
    velmora::windowtest::UseTestScreen();
    QApplication app(argc, argv);
    LargePaneTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "LargePaneTest.moc"
