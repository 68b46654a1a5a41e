// A probe of the window's answer times, for measuring by hand (not a test):
//
//   window_probe [--graph] FILE [ESCAPE_MS [close]]
//
// opens the window (and with --graph the graph window beside it, as Ctrl+G
// does), opens FILE as Ctrl+O does (which runs the analysis),
// presses Escape ESCAPE_MS milliseconds after the run started (if given),
// and watches the window for three seconds after it is idle again. With
// `close` it closes the window instead of pressing Escape, ends as the
// program does, and prints the clock time of closing (compare it with
// `date +%s%3N` just after the probe). It
// prints how long opening the file took, the longest time the window's
// event loop left a 5 ms timer waiting before the run ended (opening and
// laying out the Input pane included) and from then on (showing the
// results), the time from Escape (or from the run's end) until the window
// was idle and answering again (and, after Escape, what the progress line
// said when it was pressed and how soon it said "Stopping..."), and the
// peak memory. With the graph window
// open, the watch after the run's end lasts until the graph window has
// drawn the run, or said why it does not.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include <sys/resource.h>

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "window/FileCommands.h"
#include "window/GraphWindow.h"
#include "window/MainWindow.h"
#include "window/SummaryLine.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const bool graph = argc > 1 && std::string_view(argv[1]) == "--graph";
    if (graph) {
        --argc;
        ++argv;
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: window_probe [--graph] FILE [ESCAPE_MS [close]]\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    const qint64 escapeAfter = argc > 2 ? std::atoll(argv[2]) : -1;
    const bool closing = argc > 3 && std::string_view(argv[3]) == "close";
    // A wait this long counts as the window not answering.
    constexpr qint64 kStall = 50;

    velmora::TForm1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;
    if (graph) {
        form.OpenGraph();
        if (!QTest::qWaitForWindowExposed(form.Graph()))
            return 1;
    }

    QElapsedTimer clock;
    clock.start();
    qint64 openCall = -1, started = -1, escaped = -1, ended = -1;
    // Escape, or the last answer before the wait in which the window showed
    // the results of a run that ended on its own.
    qint64 stopped = -1;
    qint64 last = 0, longestBefore = 0, longestAfter = 0, answering = -1;
    // What the progress line said when Escape was pressed, and when it first
    // said that the run is stopping.
    QString doing;
    qint64 stopShown = -1;
    auto seeEnd = [&](qint64 now) {
        if (ended >= 0 || openCall < 0 || form.StopButton->isVisible() ||
            !form.Button1->isEnabled() || (graph && form.Graph()->LayingOut()))
            return;
        ended = now;
        if (stopped < 0)
            stopped = last;
        QTimer::singleShot(3000, [] { QApplication::quit(); });
    };
    QTimer ticks;
    ticks.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        seeEnd(now);
        const qint64 gap = now - last;
        if (stopped < 0 || last < stopped)
            longestBefore = std::max(longestBefore, gap);
        else
            longestAfter = std::max(longestAfter, gap);
        if (stopped >= 0 && gap >= kStall)
            answering = now;
        last = now;
    });
    ticks.start(5);

    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        const bool running = form.StopButton->isVisible();
        if (running && started < 0)
            started = now;
        if (running && escapeAfter >= 0 && escaped < 0 && now - started >= escapeAfter) {
            escaped = stopped = now;
            if (closing) {
                form.close();
                return;
            }
            doing = form.ProgressLabel->text();
            QTest::keyClick(form.windowHandle(), Qt::Key_Escape);
        }
        if (escaped >= 0 && stopShown < 0 &&
            (!running || form.ProgressLabel->text() == QStringLiteral("Stopping...")))
            stopShown = now;
        seeEnd(now);
    });
    QTimer::singleShot(50, [&] {
        const qint64 opening = clock.elapsed();
        form.Files().OpenFile(path);
        openCall = clock.elapsed() - opening;
        watch.start(2);
    });
    QApplication::exec();
    if (closing) {
        // The program ends here as the window's program does; the clock
        // time of closing lets a caller time the program's end.
        std::printf(
            "closed at %lld ms of the clock; closing to the end of the event loop %lld ms\n",
            static_cast<long long>(QDateTime::currentMSecsSinceEpoch() -
                                   (clock.elapsed() - escaped)),
            static_cast<long long>(clock.elapsed() - escaped));
        std::fflush(stdout);
        std::quick_exit(0);
    }

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const qint64 idle = std::max(ended, answering);
    std::printf("opening %lld ms; longest wait before %s %lld ms, after it %lld ms; "
                "%s to an answering window %lld ms; peak memory %.2f GB\n",
                static_cast<long long>(openCall), escaped >= 0 ? "Escape" : "the run's end",
                static_cast<long long>(longestBefore), static_cast<long long>(longestAfter),
                escaped >= 0 ? "Escape" : "the run's end", static_cast<long long>(idle - stopped),
                static_cast<double>(usage.ru_maxrss) / (1024.0 * 1024.0));
    if (escaped >= 0)
        std::printf("Escape during \"%s\", shown after %lld ms\n", qPrintable(doing),
                    static_cast<long long>(stopShown - escaped));
    std::printf("summary: %s\n", qPrintable(form.Summary->Text()));
    std::fflush(stdout);
    std::quick_exit(0);
}
