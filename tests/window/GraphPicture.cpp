// the picture of the graph window in docs/window.md (not a test):
//
//   graph_picture EXAMPLE_TITLE ROW_START FILE
//
// opens the window, picks the example of that title from the list, opens
// the graph window beside it, colours the graph by the first row of its
// list that starts with ROW_START, and saves both windows to FILE. Run
// it under a virtual screen, such as xvfb-run -a -s '-screen 0 1920x1080x24'.

#include <cstdio>

#include <QApplication>
#include <QGroupBox>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include "window/ChoiceList.h"
#include "window/GraphView.h"
#include "window/GraphWindow.h"
#include "window/MainWindow.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: graph_picture EXAMPLE_TITLE ROW_START FILE\n");
        return 2;
    }
    const QString title = QString::fromLocal8Bit(argv[1]);
    const QString rowStart = QString::fromLocal8Bit(argv[2]);
    velmora::TForm1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;
    QTest::qWait(300);
    bool picked = false;
    for (QRadioButton* entry : form.RadioGroup1->findChildren<QRadioButton*>())
        if (entry->text() == title) {
            entry->click();
            picked = true;
        }
    if (!picked) {
        std::fprintf(stderr, "graph_picture: no example titled \"%s\"\n", argv[1]);
        return 1;
    }
    form.OpenGraph();
    velmora::TGraphWindow& graph = *form.Graph();
    if (!QTest::qWaitForWindowExposed(&graph))
        return 1;
    if (!QTest::qWaitFor([&graph] { return !graph.LayingOut(); }, 30000))
        return 1;
    for (int row = 0; row < graph.Choices->count(); ++row)
        if (graph.Choices->RowText(row).startsWith(rowStart)) {
            graph.Choices->setCurrentRow(row);
            break;
        }
    graph.View->FitAll();
    QTest::qWait(500);
    // The two windows and what lies between them.
    const QRect both = form.frameGeometry().united(graph.frameGeometry());
    const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(
        0, both.x(), both.y(), both.width(), both.height());
    return screen.save(QString::fromLocal8Bit(argv[3])) ? 0 : 1;
}
