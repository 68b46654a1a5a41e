#pragma once
// What the window tests share: a fresh working folder for every test, a
// watch that closes any modal dialog no test waits for (the test then fails
// instead of blocking), and ways to reach the window's controls as a user
// does.

#include <algorithm>
#include <chrono>
#include <memory>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "window/MainWindow.h"
#include "window/SummaryLine.h"

namespace velmora::windowtest {

inline QStringList PaneLines(const QPlainTextEdit* pane) {
    return pane->toPlainText().split(QLatin1Char('\n'));
}

// An output pane's lines, whether it shows them as text or in its large view.
inline QStringList PaneLines(const TOutputPane* pane) {
    if (!pane->IsLarge())
        return pane->toPlainText().split(QLatin1Char('\n'));
    QStringList lines;
    for (std::size_t i = 0; i < pane->Count(); ++i)
        lines << pane->Line(i);
    return lines;
}

inline QList<QRadioButton*> EntriesOf(const TForm1& form) {
    return form.RadioGroup1->findChildren<QRadioButton*>();
}

// The controls of the layout: the widgets on the window's scrolling canvas.
inline QList<QWidget*> Controls(const TForm1& form) {
    return form.Scroller->widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
}

// Where a control stands in the window's client area.
inline QRect PlaceIn(const TForm1& form, const QWidget* control) {
    return {control->mapTo(&form, QPoint(0, 0)), control->size()};
}

// The offscreen platform's screen for the window tests: 1920 x 1080 at 96
// dots per inch, unless the test is given a screen of its own. The screens
// are read from the source folder, or from VELMORA_TEST_SCREENS where a
// test runs as a user who cannot read that folder and is given a copy.
inline void UseTestScreen() {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
        qgetenv("QT_QPA_PLATFORM") != "offscreen")
        return;
    QByteArray screens = qgetenv("VELMORA_TEST_SCREENS");
    if (screens.isEmpty())
        screens = VELMORA_TEST_SCREENS;
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens + "/1920x1080.json");
}

inline QStringList EntryTexts(const TForm1& form) {
    QStringList texts;
    for (const QRadioButton* entry : EntriesOf(form))
        texts << entry->text();
    return texts;
}

inline int Selected(const TForm1& form) {
    const QList<QRadioButton*> entries = EntriesOf(form);
    for (int i = 0; i < entries.size(); ++i)
        if (entries[i]->isChecked())
            return i;
    return -1;
}

// A click on an entry's round mark, which a click on its blank right does
// not reach.
inline void ClickEntry(TForm1& form, int index) {
    QRadioButton* entry = EntriesOf(form)[index];
    QTest::mouseClick(entry, Qt::LeftButton, Qt::NoModifier, QPoint(6, entry->height() / 2));
}

// A key as the user presses it: through the window, to the focused control.
inline void Press(TForm1& form, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(form.windowHandle(), static_cast<Qt::Key>(key), modifiers);
}

// The panes' text with every timing made alike.
inline QString Untimed(const QString& text) {
    static const QRegularExpression timing(QStringLiteral("^\\d+ ms elapsed$"),
                                           QRegularExpression::MultilineOption);
    return QString(text).replace(timing, QStringLiteral("# ms elapsed"));
}

// Marks the output panes, so that a test can tell that no run took place.
inline void MarkPanes(TForm1& form) {
    for (QPlainTextEdit* pane : {form.Memo2, form.Memo3, form.Memo4, form.Memo5})
        pane->setPlainText(QStringLiteral("untouched"));
}

inline bool PanesUntouched(const TForm1& form) {
    for (const QPlainTextEdit* pane : {form.Memo2, form.Memo3, form.Memo4, form.Memo5})
        if (pane->toPlainText() != QLatin1String("untouched"))
            return false;
    return true;
}

// How long the tests' windows wait for a run before they show its
// progress. The tests read a small run's results right after the click that
// starts it, which on a loaded machine can take longer than the window's
// own wait; a long run still shows its progress well within a second.
inline constexpr std::chrono::milliseconds kTestQuietTime{500};

// Opens the window as the program does and waits until it is active; its
// runs are waited for kTestQuietTime, or the window's own time when
// `ownQuietTime`, for tests of how soon the window answers.
inline std::unique_ptr<TForm1> OpenWindow(bool ownQuietTime = false) {
    auto form = std::make_unique<TForm1>();
    if (!ownQuietTime)
        form->SetQuietTime(kTestQuietTime);
    form->show();
    if (!QTest::qWaitForWindowActive(form.get()))
        qWarning("the window did not become active");
    return form;
}

// Closes the window and destroys it, as the program does at its end, and
// checks that this took less than `milliseconds`; the time goes to the log.
inline void ClosesWithin(std::unique_ptr<TForm1>& form, qint64 milliseconds) {
    QElapsedTimer clock;
    clock.start();
    QVERIFY(form->close());
    form.reset();
    const qint64 gone = clock.elapsed();
    qInfo("from closing to a destroyed window: %lld ms", gone);
    QVERIFY2(gone < milliseconds, qPrintable(QString::number(gone)));
}

// How soon the window must answer: a tenth of a second, or three times that
// in a sanitizer build, whose code runs several times slower.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr qint64 kAnswerMilliseconds = 300;
#else
inline constexpr qint64 kAnswerMilliseconds = 100;
#endif

// The longest the window's event loop leaves a timer waiting past its time.
class TStallWatch {
public:
    TStallWatch() {
        QObject::connect(&Ticks, &QTimer::timeout,
                         [this] { Longest = std::max(Longest, Clock.restart()); });
        Ticks.setTimerType(Qt::PreciseTimer);
        Ticks.start(5);
        Clock.start();
    }
    qint64 LongestGap() const { return Longest; }

private:
    QTimer Ticks;
    QElapsedTimer Clock;
    qint64 Longest = 0;
};

// Every test's working folder, and the watch for unexpected dialogs.
class TWindowTestSupport {
public:
    // From initTestCase.
    void StartWatch() {
        QObject::connect(&DialogWatch, &QTimer::timeout, [this] {
            if (ExpectDialog)
                return;
            if (QWidget* modal = QApplication::activeModalWidget()) {
                UnexpectedDialogs << modal->metaObject()->className();
                modal->close();
            }
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(top); box && box->isVisible()) {
                    UnexpectedDialogs << box->text();
                    box->close();
                }
        });
        DialogWatch.start(50);
    }

    // From init: a fresh, empty working folder.
    bool EnterFolder() {
        Folder = std::make_unique<QTemporaryDir>();
        PreviousFolder = QDir::currentPath();
        UnexpectedDialogs.clear();
        ExpectDialog = false;
        return Folder->isValid() && QDir::setCurrent(Folder->path());
    }

    // From cleanup: the dialogs that no test waited for.
    QStringList LeaveFolder() {
        QDir::setCurrent(PreviousFolder);
        Folder.reset();
        return UnexpectedDialogs;
    }

    bool ExpectDialog = false;

private:
    std::unique_ptr<QTemporaryDir> Folder;
    QString PreviousFolder;
    QTimer DialogWatch;
    QStringList UnexpectedDialogs;
};

// A window test class: each of its test functions runs in a fresh, empty
// working folder and fails when a dialog it did not wait for came up.
class TWindowTest : public QObject {
    Q_OBJECT

protected:
    TWindowTestSupport Support;

private slots:
    void initTestCase() { Support.StartWatch(); }

    void init() { QVERIFY(Support.EnterFolder()); }

    void cleanup() {
        const QStringList unexpected = Support.LeaveFolder();
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join("; ")));
    }
};

} // namespace velmora::windowtest
