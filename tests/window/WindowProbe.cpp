// A probe of the window's answer times, for measuring by hand (not a test):
//
//   window_probe FILE [ESCAPE_MS]
//
// opens the window, opens FILE as Ctrl+O does (which runs the analysis),
// presses Escape ESCAPE_MS milliseconds after the run started (if given),
// and prints, once the window is idle again: the time from opening to idle,
// from Escape (or from the run's own end) to idle, the longest time the
// window's event loop left a 5 ms timer waiting, and the peak memory.

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "window/FileCommands.h"
#include "window/MainWindow.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: window_probe FILE [ESCAPE_MS]\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    const qint64 escapeAfter = argc > 2 ? std::atoll(argv[2]) : -1;

    velmora::TForm1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;

    QElapsedTimer clock;
    clock.start();
    qint64 last = 0, longest = 0;
    QTimer ticks;
    ticks.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    ticks.start(5);

    qint64 openCall = -1, opened = -1, started = -1, escaped = -1, ended = -1;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        const bool running = form.StopButton->isVisible();
        if (running && started < 0)
            started = now;
        if (running && escapeAfter >= 0 && escaped < 0 && now - started >= escapeAfter) {
            escaped = now;
            QTest::keyClick(form.windowHandle(), Qt::Key_Escape);
        }
        if (opened >= 0 && !running && form.Button1->isEnabled()) {
            ended = now;
            QApplication::quit();
        }
    });
    QTimer::singleShot(50, [&] {
        opened = clock.elapsed();
        form.Files().OpenFile(path);
        openCall = clock.elapsed() - opened;
        watch.start(2);
    });
    QApplication::exec();

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const qint64 stopped = escaped >= 0 ? escaped : ended;
    std::printf("opening (until the run started) %lld ms; open to idle %lld ms; %s to idle %lld "
                "ms; longest event-loop wait %lld ms; "
                "peak memory %.2f GB\n",
                static_cast<long long>(openCall), static_cast<long long>(ended - opened),
                escaped >= 0 ? "Escape" : "run's end", static_cast<long long>(ended - stopped),
                static_cast<long long>(longest),
                static_cast<double>(usage.ru_maxrss) / (1024.0 * 1024.0));
    std::fflush(stdout);
    std::quick_exit(0);
}
