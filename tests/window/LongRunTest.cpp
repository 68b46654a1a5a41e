// Long runs in the window: they work off the window's thread, show their
// progress, can be stopped with the Stop button or Escape, leave partial
// results that say so, and do not hold up closing the window.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

#include "run/AnalysisRun.h"
#include "support/HostileTheories.h"
#include "window/FileCommands.h"

#include "WindowSupport.h"

using velmora::TForm1;
using namespace velmora::windowtest;

namespace {

// Fifteen even cycles whose first arguments all attack one more argument:
// 31 dialectically ambiguous arguments that hang together, whose 2^31
// assignments take far longer than any test waits.
// The pairs of the hub: 12 give 25 ambiguous arguments, the most the walk's
// bound lets it walk (about a second); a sanitizer build, many times slower,
// walks 21 of them in about as long.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr int kHubPairs = 10;
#else
constexpr int kHubPairs = 12;
#endif

QString AmbiguousHub() {
    QStringList statements, hub{QStringLiteral("c")};
    for (int i = 0; i < kHubPairs; ++i) {
        statements << QStringLiteral("a%1 b%1, b%1 a%1").arg(i);
        hub << QStringLiteral("a%1").arg(i);
    }
    statements << hub.join(QLatin1Char(' '));
    return statements.join(QStringLiteral(", "));
}

// A chain of 2000 attacks searched to a great depth: seconds of options.
constexpr int kChainAttacks = 2000;

// A chain whose run ends on its own within a second, and within seconds in
// a sanitizer build, which runs many times slower.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr int kEndingChainAttacks = 500;
#else
constexpr int kEndingChainAttacks = 1200;
#endif

QString DeepChain(int attacks = kChainAttacks) {
    QStringList lines;
    for (int i = 0; i < attacks; ++i)
        lines << QStringLiteral("a%1 a%2").arg(i).arg(i + 1);
    return lines.join(QLatin1Char('\n'));
}

// How soon the engine's lists must be on screen. On an idle machine they
// are there within a second (about half of it the engine's); the bound
// leaves room for a machine busy with other tests, and a sanitizer build
// runs several times slower.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr qint64 kExactMilliseconds = 15000;
#else
constexpr qint64 kExactMilliseconds = 3000;
#endif

// How soon closing the window during a long run is done: half a second, or
// three times that in a sanitizer build, which also waits three times as
// long for the run to end.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr qint64 kCloseMilliseconds = 1500;
#else
constexpr qint64 kCloseMilliseconds = 500;
#endif

// A count in the progress line, its digits grouped as the locale groups
// them.
const QString kCount = QStringLiteral("\\d{1,3}(?:%1\\d{3})*")
                           .arg(QRegularExpression::escape(QLocale().groupSeparator()));

const QString kStopped = QString::fromUtf8(velmora::kRunStoppedLine.data(),
                                           static_cast<qsizetype>(velmora::kRunStoppedLine.size()));

// Starts a run with the button and checks that the window is back in its
// event loop with the run still under way.
bool StartLongRun(TForm1& form, const QString& input) {
    form.Memo1->setPlainText(input);
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    const qint64 held = clock.elapsed();
    if (held > 1000) {
        qWarning("the button held the window for %lld ms", held);
        return false;
    }
    if (!form.StopButton->isVisible()) {
        qWarning("the run ended at once: these tests need a theory that takes seconds");
        return false;
    }
    return true;
}

// Milliseconds on `clock` until the window is idle again.
qint64 UntilIdle(TForm1& form, const QElapsedTimer& clock) {
    while (!form.Button1->isEnabled() && clock.elapsed() < 10000)
        QTest::qWait(1);
    return clock.elapsed();
}

} // namespace

class LongRunTest : public TWindowTest {
    Q_OBJECT

private slots:
    void longRunShowsProgressAndStops() {
        auto form = OpenWindow(true);
        ClickEntry(*form, 1); // a short run, with nothing extra shown
        QVERIFY(!form->StopButton->isVisible());
        QVERIFY(!form->ProgressLabel->isVisible());
        // The preferred walk of a hub of ambiguous arguments, within its
        // bound, is watched while it runs, the rest on a deep search of
        // options.
        QVERIFY(StartLongRun(*form, AmbiguousHub()));
        static const QRegularExpression assignment(
            QStringLiteral("^Preferred extensions: assignment %1 of %1$").arg(kCount));
        QTRY_VERIFY(assignment.match(form->ProgressLabel->text()).hasMatch());
        QTRY_VERIFY_WITH_TIMEOUT(form->Button1->isEnabled(), 10000);
        QVERIFY(PaneLines(form->Memo5).contains("Preferred extensions"));
        QTest::mouseClick(form->CheckBox1, Qt::LeftButton); // no trace
        form->Edit1->setText("100000");
        QVERIFY(StartLongRun(*form, DeepChain()));

        // The window goes on: its timers fire, it resizes and repaints.
        QVERIFY(form->ProgressLabel->isVisible());
        QTRY_VERIFY(form->ProgressLabel->text().startsWith("Options of argument "));
        const QString before = form->ProgressLabel->text();
        QTRY_VERIFY(form->ProgressLabel->text() != before);
        form->resize(900, 700);
        QTRY_COMPARE(form->size(), QSize(900, 700));

        // Nothing starts another run or changes this one's input.
        QVERIFY(!form->Button1->isEnabled());
        QVERIFY(!form->RadioGroup1->isEnabled());
        QVERIFY(!form->Files().OpenButton->isEnabled());
        Press(*form, Qt::Key_O, Qt::ControlModifier); // no file dialog
        QTest::qWait(100);
        QCOMPARE(form->focusWidget(), form->StopButton);
        ClickEntry(*form, 3);
        QCOMPARE(Selected(*form), 1);
        form->Edit1->setFocus();
        form->Edit1->setText("abc");
        Press(*form, Qt::Key_Return);
        QCOMPARE(form->Edit1->text(), QStringLiteral("abc"));
        QCOMPARE(form->focusWidget(), form->Edit1);
        form->Edit1->setText("100");
        form->Memo4->setFocus();
        Press(*form, Qt::Key_Down);
        QCOMPARE(form->focusWidget(), form->Memo4);
        form->StopButton->setFocus();
        Press(*form, Qt::Key_Up);
        QCOMPARE(form->focusWidget(), form->StopButton);
        QCOMPARE(Selected(*form), 1);
        QCOMPARE(form->Memo1->toPlainText(), DeepChain());
        QVERIFY(form->StopButton->isVisible());

        QElapsedTimer clock;
        clock.start();
        QTest::mouseClick(form->StopButton, Qt::LeftButton);
        const qint64 idle = UntilIdle(*form, clock);
        qInfo("from Stop to an idle window: %lld ms", idle);
        QVERIFY2(idle < 500, qPrintable(QString::number(idle)));

        QVERIFY(!form->StopButton->isVisible());
        QVERIFY(!form->ProgressLabel->isVisible());
        QVERIFY(form->RadioGroup1->isEnabled());
        QCOMPARE(form->focusWidget(), form->Button1);
        QVERIFY(PaneLines(form->Memo5).contains(kStopped));
        QVERIFY(PaneLines(form->Memo2).contains(kStopped));

        // The next run is a normal one.
        form->Memo1->setPlainText("a b, b c");
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QVERIFY(!form->StopButton->isVisible());
        QVERIFY(PaneLines(form->Memo5).contains("Stable extensions"));
        QVERIFY(!PaneLines(form->Memo5).contains(kStopped));
        QVERIFY(!PaneLines(form->Memo2).contains(kStopped));
        QCOMPARE(form->focusWidget(), form->Button1);
    }

    // On 10,000 arguments and 30,000 attacks the extensions computed
    // directly from the attacks are on screen within a second of the
    // button, while the search goes on; a stop keeps them.
    void exactExtensionsShowWhileTheSearchGoesOn() {
        auto form = OpenWindow(true);
        QTest::mouseClick(form->CheckBox1, Qt::LeftButton); // no trace
        const QString input = QString::fromStdString(velmora::test::RandomFramework());
        form->Memo1->setPlainText(input);
        QElapsedTimer clock;
        clock.start();
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        const QString goesOn =
            QString::fromUtf8(velmora::kSearchGoesOnLine.data(),
                              static_cast<qsizetype>(velmora::kSearchGoesOnLine.size()));
        QTRY_VERIFY_WITH_TIMEOUT(PaneLines(form->Memo5).contains(goesOn), 20000);
        const qint64 shown = clock.elapsed();
        qInfo("from the button to the engine's lists: %lld ms", shown);
        QVERIFY2(shown < kExactMilliseconds, qPrintable(QString::number(shown)));
        QVERIFY(form->StopButton->isVisible()); // the search goes on
        const QStringList early = PaneLines(form->Memo5);
        QCOMPARE(early.front(), QStringLiteral("Grounded extension"));
        for (const char* heading :
             {"Preferred extensions", "Semi-stable extensions", "Stable extensions"})
            QVERIFY2(early.contains(heading), heading);

        clock.restart();
        QTest::mouseClick(form->StopButton, Qt::LeftButton);
        QVERIFY(UntilIdle(*form, clock) < 10000);
        const QStringList kept = PaneLines(form->Memo5);
        QVERIFY(kept.contains(kStopped));
        QVERIFY(!kept.contains(goesOn));
        const auto listed = [](const QStringList& lines, const char* heading) {
            QStringList list;
            for (qsizetype i = lines.indexOf(heading) + 1; i > 0 && i < lines.size(); ++i) {
                if (lines[i].isEmpty())
                    break;
                list << lines[i];
            }
            return list;
        };
        for (const char* heading :
             {"Preferred extensions", "Semi-stable extensions", "Stable extensions"}) {
            QVERIFY2(!listed(kept, heading).isEmpty(), heading);
            QCOMPARE(listed(kept, heading), listed(early, heading));
        }
        QVERIFY(std::any_of(kept.begin(), kept.end(), [](const QString& line) {
            return line.startsWith("The extensions below were computed directly from the attacks, "
                                   "because the dialectical search could not decide ");
        }));
        QCOMPARE(form->Memo1->toPlainText(), input);
    }

    // The counts of the progress line are grouped as the user's locale
    // groups digits: the hub's assignments in German.
    void progressCountsAreGroupedByTheLocale() {
        const QLocale previous;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        auto form = OpenWindow(true);
        QVERIFY(StartLongRun(*form, AmbiguousHub()));
        const QString total = QLocale(QLocale::German, QLocale::Germany)
                                  .toString(qlonglong{1} << (2 * kHubPairs + 1));
        const QRegularExpression grouped(
            QStringLiteral("^Preferred extensions: assignment \\d{1,3}(\\.\\d{3})* of ") +
            QRegularExpression::escape(total) + QStringLiteral("$"));
        QTRY_VERIFY2(grouped.match(form->ProgressLabel->text()).hasMatch(),
                     qPrintable(form->ProgressLabel->text()));
        QLocale::setDefault(previous);
        QElapsedTimer clock;
        clock.start();
        QTest::mouseClick(form->StopButton, Qt::LeftButton);
        QVERIFY(UntilIdle(*form, clock) < 10000);
    }

    void stopAndProgressStandClearOfTheLayout() {
        auto form = OpenWindow(true);
        for (QWidget* shown : {static_cast<QWidget*>(form->StopButton),
                               static_cast<QWidget*>(form->ProgressLabel)}) {
            QVERIFY(shown->geometry().top() > form->Memo3->geometry().bottom());
            QVERIFY(shown->geometry().right() < 1016);
            for (QWidget* control : Controls(*form))
                // The summary line takes the progress line's place between
                // runs.
                if (control != shown && control != static_cast<QWidget*>(form->Summary))
                    QVERIFY2(!control->geometry().intersects(shown->geometry()),
                             qPrintable(control->objectName()));
        }
        QCOMPARE(form->StopButton->text(), QStringLiteral("Stop"));
    }

    void escapeStopsTheOptionSearch() {
        auto form = OpenWindow(true);
        QTest::mouseClick(form->CheckBox1, Qt::LeftButton); // no trace
        form->Edit1->setText("100000");
        QVERIFY(StartLongRun(*form, DeepChain()));
        QTRY_VERIFY(form->ProgressLabel->text().startsWith("Options of argument "));
        QVERIFY(
            form->ProgressLabel->text().endsWith(" of " + QLocale().toString(kChainAttacks + 1)));
        // The stop comes once the SAT engine's lists show beside the search,
        // however long a loaded machine takes to make them.
        const QString goesOn =
            QString::fromUtf8(velmora::kSearchGoesOnLine.data(),
                              static_cast<qsizetype>(velmora::kSearchGoesOnLine.size()));
        QTRY_VERIFY_WITH_TIMEOUT(PaneLines(form->Memo5).contains(goesOn), 20000);
        QVERIFY(form->StopButton->isVisible()); // the search goes on

        QElapsedTimer clock;
        clock.start();
        Press(*form, Qt::Key_Escape);
        // The window says so before the run's thread has seen the request.
        QVERIFY(form->ProgressLabel->isVisible());
        QCOMPARE(form->ProgressLabel->text(), QStringLiteral("Stopping..."));
        const qint64 idle = UntilIdle(*form, clock);
        qInfo("from Escape to an idle window: %lld ms", idle);
        QVERIFY2(idle < 500, qPrintable(QString::number(idle)));

        QVERIFY(PaneLines(form->Memo5).contains(kStopped));
        QVERIFY(PaneLines(form->Memo2).contains(kStopped));
        // The SAT engine had the chain's extensions before the stop: they stay.
        QVERIFY(PaneLines(form->Memo5).contains("Preferred extensions"));
        QCOMPARE(form->Edit1->text(), QStringLiteral("100000"));
        QCOMPARE(form->focusWidget(), form->Button1);
    }

    // A run that ends, on its own or stopped, leaves the keyboard focus
    // where the user has put it meanwhile: what is typed there goes on to
    // the Input pane, and a blank presses no button.
    void theEndOfARunLeavesTheFocusWhereTheUserPutIt_data() {
        QTest::addColumn<bool>("escape");
        QTest::newRow("a run that ends on its own") << false;
        QTest::newRow("a run stopped with Escape") << true;
    }

    void theEndOfARunLeavesTheFocusWhereTheUserPutIt() {
        QFETCH(bool, escape);
        auto form = OpenWindow(true);
        QTest::mouseClick(form->CheckBox1, Qt::LeftButton); // no trace
        form->Edit1->setText("100000");
        QVERIFY(StartLongRun(*form, DeepChain(kEndingChainAttacks)));
        QCOMPARE(form->focusWidget(), form->StopButton);
        QTest::mouseClick(form->Memo1, Qt::LeftButton);
        form->Memo1->moveCursor(QTextCursor::End);
        if (escape)
            Press(*form, Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(form->Button1->isEnabled(), 60000);
        QCOMPARE(form->focusWidget(), form->Memo1);
        const QString summary = form->Summary->Text();
        QVERIFY(!summary.isEmpty());
        for (Qt::Key key : {Qt::Key_Space, Qt::Key_Q, Qt::Key_Space})
            Press(*form, key);
        QVERIFY(form->Memo1->toPlainText().endsWith(" q "));
        QVERIFY(!form->StopButton->isVisible()); // no run started
        QCOMPARE(form->Summary->Text(), summary);
        QCOMPARE(form->focusWidget(), form->Memo1);
    }

    // A long run started from the button gives it the focus back, and one
    // started from the Input pane leaves the focus there all along.
    void aLongRunGivesTheFocusBackToWhereItStarted_data() {
        QTest::addColumn<bool>("button");
        QTest::newRow("from the button") << true;
        QTest::newRow("Ctrl+Enter in the Input pane") << false;
    }

    void aLongRunGivesTheFocusBackToWhereItStarted() {
        QFETCH(bool, button);
        auto form = OpenWindow(true);
        QTest::mouseClick(form->CheckBox1, Qt::LeftButton); // no trace
        form->Edit1->setText("100000");
        if (button) {
            QVERIFY(StartLongRun(*form, DeepChain(kEndingChainAttacks)));
        } else {
            form->Memo1->setPlainText(DeepChain(kEndingChainAttacks));
            form->Memo1->setFocus();
            Press(*form, Qt::Key_Return, Qt::ControlModifier);
            QVERIFY(form->StopButton->isVisible());
            QCOMPARE(form->focusWidget(), form->Memo1);
        }
        QTRY_VERIFY_WITH_TIMEOUT(form->Button1->isEnabled(), 60000);
        QCOMPARE(form->focusWidget(), button ? static_cast<QWidget*>(form->Button1)
                                             : static_cast<QWidget*>(form->Memo1));
    }

    void escapeDoesNothingBetweenRuns() {
        auto form = OpenWindow(true);
        form->Memo1->setPlainText("a b, b c");
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        const QString extensions = form->Memo5->toPlainText();
        Press(*form, Qt::Key_Escape);
        QCOMPARE(form->Memo5->toPlainText(), extensions);
        QVERIFY(!PaneLines(form->Memo5).contains(kStopped));
        QVERIFY(form->Button1->isEnabled());
    }

    void closingDuringALongRun() {
        auto form = OpenWindow(true);
        QVERIFY(StartLongRun(*form, AmbiguousHub()));
        QTRY_VERIFY(form->ProgressLabel->text().startsWith("Preferred extensions"));
        ClosesWithin(form, kCloseMilliseconds);
    }
};

int main(int argc, char** argv) {
    velmora::windowtest::UseTestScreen();
    QApplication app(argc, argv);
    LongRunTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "LongRunTest.moc"
