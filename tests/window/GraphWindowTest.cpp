// The graph window through Qt Test: it opens by its button and Ctrl+G,
// follows the main window's runs, is coloured by what is picked in it or in
// the main window's panes, steps through a search, answers a click on a
// node, exports, and draws a large theory in time.

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include <malloc.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGraphicsItem>
#include <QGraphicsSimpleTextItem>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QXmlStreamReader>

#include "drawing/AttackGraph.h"
#include "drawing/DrawingFile.h"
#include "drawing/LabelStyle.h"
#include "model/Theory.h"
#include "run/MemoryGuard.h"
#include "window/ChoiceList.h"
#include "window/GraphView.h"
#include "window/GraphWindow.h"
#include "window/LineView.h"
#include "window/MainWindow.h"
#include "window/OutputPane.h"

#include "WindowSupport.h"

using velmora::TDrawFormat;
using velmora::TForm1;
using velmora::TGraphWindow;
using velmora::TNodeLabel;
using velmora::TOutputPane;
using velmora::TSearchKind;
using namespace velmora::windowtest;

namespace {

// A large theory draws within this time, or five times that in a sanitizer
// build.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr qint64 kDrawMilliseconds = 10000;
#else
constexpr qint64 kDrawMilliseconds = 2000;
#endif

// Runs the theory in the main window and waits until its results show.
void RunTheory(TForm1& form, const QString& text) {
    form.Memo1->setPlainText(text);
    QSignalSpy shown(&form, &TForm1::RunShown);
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    QVERIFY(shown.count() > 0 || shown.wait(60000));
}

// Waits until the graph window has drawn what it was given.
void WaitForGraph(TGraphWindow& graph) {
    QTRY_VERIFY_WITH_TIMEOUT(!graph.LayingOut(), 30000);
}

TGraphWindow& OpenGraph(TForm1& form) {
    form.OpenGraph();
    TGraphWindow* graph = form.Graph();
    WaitForGraph(*graph);
    return *graph;
}

// The labels of the nodes of a, b, c, ... (the arguments in theory order).
QString Labels(const TGraphWindow& graph, std::uint32_t count) {
    QString labels;
    for (std::uint32_t arg = 0; arg < count; ++arg)
        switch (graph.View->LabelOf(arg)) {
        case TNodeLabel::In:
            labels += 'I';
            break;
        case TNodeLabel::Out:
            labels += 'O';
            break;
        case TNodeLabel::InAndOut:
            labels += 'B';
            break;
        case TNodeLabel::Undecided:
            labels += '-';
            break;
        case TNodeLabel::Undec:
            labels += 'U';
            break;
        }
    return labels;
}

// The row of Choices that starts with `kind` and lists `labeling`, or -1.
int RowOf(const TGraphWindow& graph, const QString& kind, const QString& labeling = {}) {
    for (int row = 0; row < graph.Choices->count(); ++row) {
        const QString text = graph.Choices->RowText(row);
        if (text.startsWith(kind) && (labeling.isEmpty() || text.endsWith(": " + labeling)))
            return row;
    }
    return -1;
}

// The longest hold allowed while a huge name is shown. The Input pane's view
// measures the megabyte line at each paint, which in the sanitizers' builds
// can take more than their threefold allowance; a second still tells apart
// a list that elides the name on the window's thread, which took seconds.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr qint64 kHugeNameHoldMilliseconds = 1000;
#else
constexpr qint64 kHugeNameHoldMilliseconds = kAnswerMilliseconds;
#endif

// Opens a theory whose first argument's name is a megabyte, with the graph
// window open, and checks that every list and line of the graph window
// shows the name cut; with `timed`, that no hold of the window's thread
// passed kHugeNameHoldMilliseconds meanwhile.
void ShowHugeName(bool timed) {
    QFile file("huge.txt");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(1'000'000, 'w') + " x\n");
    file.close();
    auto form = OpenWindow();
    TGraphWindow& graph = OpenGraph(*form);
    // The window waits for no quick run: every hold is timed.
    form->SetQuietTime(std::chrono::milliseconds(0));
    QSignalSpy shown(form.get(), &TForm1::RunShown);
    std::optional<TStallWatch> watch;
    if (timed)
        watch.emplace();
    // Opened as a user opens it: its long line in the Input pane's view.
    QVERIFY(form->Files().OpenFile("huge.txt"));
    QVERIFY(shown.count() > 0 || shown.wait(60000));
    WaitForGraph(graph);
    QTest::qWait(200); // the lists painted
    const int row = RowOf(graph, "Refutation option 1 of www");
    QVERIFY(row > 0);
    QVERIFY2(graph.Choices->RowText(row).size() < 400,
             qPrintable(QString::number(graph.Choices->RowText(row).size())));
    QVERIFY(graph.Searches->itemText(1).startsWith("Proof search of www"));
    QVERIFY(graph.Searches->itemText(1).size() < 200);
    graph.ShowSearch(0, TSearchKind::Proof);
    QVERIFY(graph.StepLine->text().size() < 600);
    graph.ClickNode(0);
    QTest::qWait(200);
    QVERIFY(graph.About->toPlainText().size() < 2000);
    if (watch)
        QVERIFY2(watch->LongestGap() < kHugeNameHoldMilliseconds,
                 qPrintable(QString::number(watch->LongestGap())));
}

// Clicks the line of a pane that reads `text`.
void ClickPaneLine(TOutputPane& pane, const QString& text) {
    const QTextBlock block = pane.document()->find(text).block();
    QVERIFY2(block.isValid(), qPrintable(text));
    pane.ensureCursorVisible();
    QTextCursor cursor(block);
    pane.setTextCursor(cursor);
    pane.ensureCursorVisible();
    const QRect place = pane.cursorRect(cursor);
    QTest::mouseClick(pane.viewport(), Qt::LeftButton, Qt::NoModifier,
                      place.center() + QPoint(4, 0));
}

} // namespace

class GraphWindowTest : public TWindowTest {
    Q_OBJECT

    // What the Export dialog showed when it opened: its folder, the name in
    // it, its file types and the one picked, where it stood, and the graph
    // window's status line then. With `name`, the dialog exports to it.
    struct TExportDialog {
        QString Folder, Name, Filter, StatusWhileOpen;
        QStringList Filters;
        QRect Place;
    };
    TExportDialog ExportDialog(TGraphWindow& graph, const QString& name) {
        TExportDialog seen;
        Support.ExpectDialog = true;
        QTimer::singleShot(300, &graph, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr)
                return;
            seen.Folder = dialog->directory().absolutePath();
            const QStringList files = dialog->selectedFiles();
            seen.Name = files.isEmpty() ? QString() : QFileInfo(files.front()).fileName();
            seen.Filters = dialog->nameFilters();
            seen.Filter = dialog->selectedNameFilter();
            seen.Place = dialog->frameGeometry();
            seen.StatusWhileOpen = graph.StatusLine->text();
            if (name.isEmpty()) {
                dialog->reject();
                return;
            }
            // As the user does: the file type, then the name typed.
            for (const QString& filter : dialog->nameFilters())
                if (filter.contains("*." + QFileInfo(name).suffix()))
                    dialog->selectNameFilter(filter);
            auto* typed = dialog->findChild<QLineEdit*>("fileNameEdit");
            QVERIFY(typed != nullptr);
            typed->setText(QFileInfo(name).absoluteFilePath());
            static_cast<QDialog*>(dialog)->accept(); // the dialog's own, which takes the name
        });
        QTest::mouseClick(graph.ExportButton, Qt::LeftButton);
        Support.ExpectDialog = false;
        return seen;
    }

    // Runs the file `path` in a fresh window, with the graph window open or
    // not, until the window and the graph are idle again; gives the growth
    // of the process's resident memory and the longest hold of the window's
    // thread.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    static constexpr int kLargeRunArguments = 100000;
#else
    static constexpr int kLargeRunArguments = 300000;
#endif
    struct TLargeRun {
        std::size_t Grown = 0;
        qint64 LongestHold = 0;
    };
    void RunLarge(const QString& path, bool graph, TLargeRun& large) {
        auto form = OpenWindow(true);
        if (graph)
            OpenGraph(*form);
        malloc_trim(0);
        const std::size_t before = velmora::ResidentBytes();
        TStallWatch watch;
        QVERIFY(form->Files().OpenFile(path));
        QTRY_VERIFY_WITH_TIMEOUT(form->Button1->isEnabled() && !form->StopButton->isVisible() &&
                                     (!graph || !form->Graph()->LayingOut()),
                                 180000);
        QTest::qWait(300); // what follows the end
        large.LongestHold = watch.LongestGap();
        const std::size_t after = velmora::ResidentBytes();
        large.Grown = after > before ? after - before : 0;
        QVERIFY(form->Summary->Text().startsWith("Extensions: 1 preferred"));
        if (graph)
            QCOMPARE(form->Graph()->Choices->count(), 1 + 4 + kLargeRunArguments);
    }

private slots:
    void ctrlGAndTheButtonOpenOneGraphWindow() {
        auto form = OpenWindow();
        RunTheory(*form, "a b, b c");
        QVERIFY(form->Graph() == nullptr);
        QCOMPARE(form->GraphButton->text(), QStringLiteral("Graph"));
        QCOMPARE(form->GraphButton->geometry().topLeft(), TForm1::kFreeButtonPlace.topLeft());
        Press(*form, Qt::Key_G, Qt::ControlModifier);
        TGraphWindow* graph = form->Graph();
        QVERIFY(graph != nullptr);
        QVERIFY(graph->isVisible());
        QCOMPARE(graph->windowTitle(), QStringLiteral("Velmora graph"));
        WaitForGraph(*graph);
        QCOMPARE(graph->View->NodeCount(), std::size_t{3});
        QCOMPARE(graph->View->EdgeCount(), std::size_t{2});
        graph->close();
        QTest::mouseClick(form->GraphButton, Qt::LeftButton);
        QCOMPARE(form->Graph(), graph);
        QVERIFY(graph->isVisible());
        // The main window keeps its size and place.
        QCOMPARE(form->size(), form->size().boundedTo(QSize(1024, 768)));
    }

    // The graph window opens within the screen's free area, its bottom strip
    // in sight: beside the main window where there is room, else over the
    // example list, leaving the panes whose lines pick a colouring in sight.
    void opensWithinTheScreen() {
        auto form = OpenWindow();
        const QRect room = form->screen()->availableGeometry();
        QTRY_VERIFY(room.contains(form->frameGeometry()));
        QTest::qWait(300); // the main window's frame, under a window manager
        TGraphWindow& graph = OpenGraph(*form);
        const qreal ratio = graph.devicePixelRatioF();
        const int slack = ratio == std::floor(ratio) ? 0 : 1;
        const auto where = [&] {
            const QRect frame = graph.frameGeometry();
            return QStringLiteral("graph %1, %2, %3 x %4; main %5 wide; room %6 x %7")
                .arg(frame.x())
                .arg(frame.y())
                .arg(frame.width())
                .arg(frame.height())
                .arg(form->frameGeometry().width())
                .arg(room.width())
                .arg(room.height());
        };
        QTRY_VERIFY2(room.adjusted(-slack, -slack, slack, slack).contains(graph.frameGeometry()),
                     qPrintable(where()));
        QVERIFY2(graph.rect().contains(QRect(graph.ExportButton->mapTo(&graph, QPoint(0, 0)),
                                             graph.ExportButton->size())),
                 qPrintable(where()));
        const QRect main = form->frameGeometry();
        if (room.right() - main.right() >= 880) {
            QVERIFY2(!graph.frameGeometry().intersects(main), qPrintable(where()));
        } else {
            const int panesEnd = form->Memo5->mapToGlobal(QPoint(form->Memo5->width(), 0)).x();
            QVERIFY2(graph.frameGeometry().left() >= panesEnd - slack, qPrintable(where()));
            QVERIFY(graph.width() >= TGraphWindow::kLeastSize.width());
        }
    }

    void everyRunRedrawsIt() {
        auto form = OpenWindow();
        RunTheory(*form, "a b");
        TGraphWindow& graph = OpenGraph(*form);
        QCOMPARE(graph.View->NodeCount(), std::size_t{2});
        // A self-attack and a mutual attack: one arrow each way, and a loop.
        RunTheory(*form, "a b, b a, c c, d");
        WaitForGraph(graph);
        QCOMPARE(graph.View->NodeCount(), std::size_t{4});
        QCOMPARE(graph.View->EdgeCount(), std::size_t{3});
        QVERIFY(RowOf(graph, "Grounded extension", "d") > 0);
        QVERIFY(RowOf(graph, "Preferred extension", "a d (b)") > 0);
        QVERIFY(RowOf(graph, "Refutation option 1 of a", "b (a)") > 0);
        // A run while the window is closed is drawn when it opens again.
        graph.close();
        RunTheory(*form, "x");
        QCOMPARE(graph.View->NodeCount(), std::size_t{4});
        form->OpenGraph();
        WaitForGraph(graph);
        QCOMPARE(graph.View->NodeCount(), std::size_t{1});
    }

    void pickingAChoiceColoursTheGraph() {
        auto form = OpenWindow();
        RunTheory(*form, "a b, b a, c b");
        TGraphWindow& graph = OpenGraph(*form);
        QCOMPARE(Labels(graph, 3), QStringLiteral("---"));
        const struct {
            const char* Kind;
            const char* Labeling;
            const char* Labels;
        } cases[] = {
            {"Grounded extension", "<Empty>", "---"},
            {"Preferred extension", "b (a c)", "OIO"},
            {"Preferred extension", "a c (b)", "IOI"},
            {"Stable extension", "a c (b)", "IOI"},
            {"Proof option 1 of c", "a c (b)", "IOI"},
            {"Refutation option 1 of c", "b (a c)", "OIO"},
            {"No colouring", "", "---"},
        };
        for (const auto& c : cases) {
            const int row = RowOf(graph, c.Kind, c.Labeling);
            QVERIFY2(row >= 0, c.Labeling);
            graph.Choices->setCurrentRow(row);
            QCOMPARE(Labels(graph, 3), QString(c.Labels));
        }
    }

    void clickingAPaneLinePicksIt() {
        auto form = OpenWindow();
        RunTheory(*form, "a b, b a, c b");
        TGraphWindow& graph = OpenGraph(*form);
        ClickPaneLine(*form->Memo5, "  a c (b)");
        QCOMPARE(graph.Choices->currentRow(), RowOf(graph, "Preferred extension", "a c (b)"));
        QCOMPARE(Labels(graph, 3), QStringLiteral("IOI"));
        // In the Options pane the line is found by its argument and place.
        const QStringList options = PaneLines(form->Memo4);
        QVERIFY(options.contains("c :"));
        const int cLine = static_cast<int>(options.indexOf("c :"));
        QCOMPARE(options[cLine + 2], QStringLiteral("  b (a c)"));
        ClickPaneLine(*form->Memo4, options[cLine + 2]);
        QCOMPARE(graph.Choices->currentRow(), RowOf(graph, "Refutation option 1 of c", "b (a c)"));
        QCOMPARE(Labels(graph, 3), QStringLiteral("OIO"));
        // The same text under another argument is that argument's option.
        const int aLine = static_cast<int>(options.indexOf("a :"));
        QCOMPARE(options[aLine + 2], QStringLiteral("  b (a)"));
        ClickPaneLine(*form->Memo4, "  b (a)"); // the first such line, under a
        QCOMPARE(graph.Choices->currentRow(), RowOf(graph, "Refutation option 1 of a", "b (a)"));
        // A line that lists no labeling changes nothing.
        ClickPaneLine(*form->Memo5, "Stable extensions");
        QCOMPARE(graph.Choices->currentRow(), RowOf(graph, "Refutation option 1 of a", "b (a)"));
    }

    void steppingWalksASearchLevelByLevel() {
        auto form = OpenWindow();
        RunTheory(*form, "a b, b c");
        TGraphWindow& graph = OpenGraph(*form);
        graph.ShowSearch(0, TSearchKind::Proof);
        QCOMPARE(graph.Level(), 0);
        QCOMPARE(Labels(graph, 3), QStringLiteral("I--"));
        // Level by level, as the trace lists them, and no further than the
        // last.
        const struct {
            int Level;
            const char* Labels;
        } levels[] = {{1, "IO-"}, {2, "IOI"}, {3, "IOI"}, {3, "IOI"}};
        for (const auto& level : levels) {
            QTest::keyClick(&graph, Qt::Key_Right, Qt::ControlModifier);
            QCOMPARE(graph.Level(), level.Level);
            QCOMPARE(Labels(graph, 3), QString(level.Labels));
        }
        QVERIFY(graph.StepLine->text().contains("as the level before"));
        QTest::keyClick(&graph, Qt::Key_Left, Qt::ControlModifier);
        QCOMPARE(graph.Level(), 2);
        QVERIFY(graph.StepLine->text().contains("defence step"));
        // The refutation search of a ends with no option left.
        graph.ShowSearch(0, TSearchKind::Refutation);
        QCOMPARE(Labels(graph, 3), QStringLiteral("O--"));
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(&graph, Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(graph.Level(), 3);
        QCOMPARE(Labels(graph, 3), QStringLiteral("---"));
        QVERIFY(graph.StepLine->text().contains("no option left"));
    }

    void steppingWalksTheOptionsOfALevel() {
        auto form = OpenWindow();
        RunTheory(*form, "a b1 b2, b1 c1 c2, b2 c3 c4");
        TGraphWindow& graph = OpenGraph(*form);
        // Arguments in theory order: a b1 b2 c1 c2 c3 c4.
        graph.Searches->setCurrentIndex(graph.Searches->findText("Refutation search of a"));
        QTest::keyClick(&graph, Qt::Key_Right, Qt::ControlModifier); // starts it at level 0
        QCOMPARE(graph.Level(), 0);
        QTest::keyClick(&graph, Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(graph.Level(), 1);
        QCOMPARE(Labels(graph, 7), QStringLiteral("OI-----")); // b1 (a)
        QTest::keyClick(&graph, Qt::Key_Down, Qt::ControlModifier);
        QCOMPARE(graph.Option(), std::size_t{1});
        QCOMPARE(Labels(graph, 7), QStringLiteral("O-I----")); // b2 (a)
        QTest::keyClick(&graph, Qt::Key_Down, Qt::ControlModifier);
        QCOMPARE(graph.Option(), std::size_t{1});
        QTest::keyClick(&graph, Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(Labels(graph, 7), QStringLiteral("OI-OO--")); // b1 (a c1 c2)
        QTest::keyClick(&graph, Qt::Key_Up, Qt::ControlModifier);
        QCOMPARE(graph.Option(), std::size_t{0});
    }

    // The level and option keys with no search picked say how to pick one.
    void steppingWithoutASearchSaysHowToPickOne() {
        auto form = OpenWindow();
        RunTheory(*form, "a b, b c");
        TGraphWindow& graph = OpenGraph(*form);
        for (Qt::Key key : {Qt::Key_Right, Qt::Key_Down}) {
            graph.StepLine->clear();
            QTest::keyClick(&graph, key, Qt::ControlModifier);
            QCOMPARE(graph.Level(), -1);
            QVERIFY2(graph.StepLine->text().contains("pick an argument's search"),
                     qPrintable(graph.StepLine->text()));
        }
        // The key that picks the search, and the key that then steps.
        QTest::keyClick(&graph, Qt::Key_S, Qt::AltModifier);
        QCOMPARE(graph.focusWidget(), graph.Searches);
        graph.Searches->setCurrentIndex(graph.Searches->findText("Proof search of b"));
        QTest::keyClick(&graph, Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(graph.Level(), 0);
    }

    // The step line always says what the graph is coloured by: a node
    // clicked after a step shows that node's search, and a labeling clicked
    // in the Extensions pane says that it colours the graph.
    void theStepLineSaysWhatIsColoured() {
        auto form = OpenWindow();
        RunTheory(*form, "a b, b c, c d"); // grounded: b d (a c)
        TGraphWindow& graph = OpenGraph(*form);
        graph.ShowSearch(0, TSearchKind::Proof);
        QTest::keyClick(&graph, Qt::Key_Right, Qt::ControlModifier);
        QTest::keyClick(&graph, Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(graph.Level(), 2);
        QCOMPARE(Labels(graph, 4), QStringLiteral("IOI-"));

        const std::uint32_t d = 3;
        graph.ClickNode(d);
        QCOMPARE(graph.Searches->currentText(), QStringLiteral("Proof search of d"));
        QCOMPARE(graph.Level(), 0);
        QVERIFY2(graph.StepLine->text().startsWith("Proof search of d, level 0"),
                 qPrintable(graph.StepLine->text()));
        QCOMPARE(Labels(graph, 4), QStringLiteral("---I"));

        ClickPaneLine(*form->Memo5, "  b d (a c)");
        QCOMPARE(Labels(graph, 4), QStringLiteral("OIOI"));
        QCOMPARE(graph.Level(), -1);
        QCOMPARE(graph.Searches->currentIndex(), 0);
        QVERIFY2(graph.StepLine->text().startsWith("Coloured by Grounded extension: b d (a c)"),
                 qPrintable(graph.StepLine->text()));
        // And back to no colouring: nothing to say.
        graph.Choices->setCurrentRow(0);
        QCOMPARE(Labels(graph, 4), QStringLiteral("----"));
        QVERIFY(graph.StepLine->text().isEmpty());
    }

    // The legend shows "IN and OUT" only while the graph has such a node,
    // and always explains the dotted ring.
    void theLegendShowsWhatTheGraphNeeds() {
        auto form = OpenWindow();
        form->Edit1->setText("2"); // the depth cut leaves "a b c (a b c)"
        RunTheory(*form, "a b, b c, c a");
        TGraphWindow& graph = OpenGraph(*form);
        auto* both = graph.findChild<QWidget*>("Legend")->findChildren<QLabel*>().at(3);
        QCOMPARE(both->text(), QStringLiteral("IN and OUT"));
        QVERIFY(!both->isVisible());
        QVERIFY(graph.findChild<QLabel*>("RingSample")->isVisible());
        const int row = RowOf(graph, "Preferred extension", "a b c (a b c)");
        QVERIFY(row > 0);
        graph.Choices->setCurrentRow(row);
        QCOMPARE(graph.Shown().at(0), TNodeLabel::InAndOut);
        QVERIFY(both->isVisible());
        graph.Choices->setCurrentRow(0);
        QVERIFY(!both->isVisible());
    }

    // A labeling of thousands of names shows in the list cut to one line
    // with an ellipsis, its row as tall as the others, and colours the graph
    // whole.
    void aLongLabelingIsCutInTheList() {
        QStringList names;
        for (int i = 0; i < 3000; ++i)
            names << QString("n%1").arg(i);
        auto form = OpenWindow();
        RunTheory(*form, names.join(", "));
        TGraphWindow& graph = OpenGraph(*form);
        const int row = RowOf(graph, "Grounded extension");
        QVERIFY(row > 0);
        const QString text = graph.Choices->RowText(row);
        QVERIFY2(text.size() < 300 && text.endsWith("..."), qPrintable(text));
        QCOMPARE(graph.Choices->visualRect(graph.Choices->model()->index(row, 0)).height(),
                 graph.Choices->visualRect(graph.Choices->model()->index(0, 0)).height());
        graph.Choices->setCurrentRow(row);
        QCOMPARE(std::count(graph.Shown().begin(), graph.Shown().end(), TNodeLabel::In), 3000);
    }

    // A name of a megabyte shows cut in the lists and the lines that name it.
    void aHugeNameIsCutWhereverTheGraphWindowNamesIt() {
        ShowHugeName(false);
    }

    // ...and meanwhile no hold of the window's thread passes a tenth of a
    // second (a stress test, alone on the machine, for it times the holds).
    void aHugeNameKeepsTheGraphWindowAnswering() {
        ShowHugeName(true);
    }

    // With the graph window open, a run of 300,000 arguments (100,000 in a
    // sanitizer build, which runs many times slower) holds the window's
    // thread no longer than a tenth of a second at a time, and the graph
    // window holds no second copy of the run: the process grows by at most
    // a fifth more than with the graph window closed.
    void aLargeRunWithTheGraphOpenStaysLight() {
        QStringList names;
        for (int i = 0; i < kLargeRunArguments; ++i)
            names << QString("a%1").arg(i);
        QFile file("line.txt");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(names.join(", ").toUtf8());
        file.close();
        names.clear();
        TLargeRun without, with;
        RunLarge("line.txt", false, without);
        RunLarge("line.txt", true, with);
        qInfo("without the graph window: %zu MB, longest hold %lld ms; with it: %zu MB, %lld ms",
              without.Grown >> 20, without.LongestHold, with.Grown >> 20, with.LongestHold);
        QVERIFY2(with.LongestHold < kAnswerMilliseconds,
                 qPrintable(QString::number(with.LongestHold)));
#if !defined(__SANITIZE_ADDRESS__)
        // (Freed memory stays in the sanitizer's quarantine.)
        QVERIFY(without.Grown > std::size_t{50} << 20);
        QVERIFY2(
            static_cast<double>(with.Grown) < 1.2 * static_cast<double>(without.Grown),
            qPrintable(QString("%1 and %2 MB").arg(with.Grown >> 20).arg(without.Grown >> 20)));
#endif
    }

    void aSearchWithoutTraceSaysSo() {
        auto form = OpenWindow();
        form->CheckBox1->click();
        RunTheory(*form, "a b");
        TGraphWindow& graph = OpenGraph(*form);
        graph.ShowSearch(0, TSearchKind::Proof);
        QCOMPARE(graph.Level(), -1);
        QVERIFY(graph.StepLine->text().contains("Show trace"));
    }

    void clickingANodeShowsItAndScrollsTheTrace() {
        auto form = OpenWindow();
        // Enough arguments that the trace scrolls.
        QString theory = "a b, b c";
        for (int i = 0; i < 40; ++i)
            theory += QString(", x%1 y%1").arg(i);
        theory += ", z b";
        RunTheory(*form, theory);
        TGraphWindow& graph = OpenGraph(*form);
        graph.View->FitAll();
        const std::uint32_t b = 1;
        QTest::mouseClick(graph.View->viewport(), Qt::LeftButton, Qt::NoModifier,
                          graph.View->NodePoint(b));
        const QString about = graph.About->toPlainText();
        QVERIFY2(about.startsWith("b\n"), qPrintable(about));
        QVERIFY(about.contains("Attacked by: c\n"));
        QVERIFY(about.contains("Attacks: a, z\n"));
        QVERIFY(about.contains("Refutation options:\n  c (b)"));
        const QStringList trace = PaneLines(form->Memo3);
        QCOMPARE(form->Memo3->textCursor().blockNumber(),
                 trace.indexOf("Partial proof options of b "));
        QVERIFY(form->Memo3->verticalScrollBar()->value() > 0);
        // The click shows that argument's proof search from its start, and
        // the level keys step on through it.
        QCOMPARE(graph.Level(), 0);
        QVERIFY(graph.StepLine->text().startsWith("Proof search of b"));
        QTest::keyClick(&graph, Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(graph.Level(), 1);
        QVERIFY(graph.StepLine->text().startsWith("Proof search of b"));
    }

    void namesAreDrawnAsTyped() {
        auto form = OpenWindow();
        RunTheory(*form, QString::fromUtf8("<b>x</b> a\x01"
                                           "b"));
        TGraphWindow& graph = OpenGraph(*form);
        graph.View->FitAll();
        const auto nodeAt = [&](std::uint32_t arg) {
            QGraphicsItem* item = graph.View->itemAt(graph.View->NodePoint(arg));
            while (item != nullptr && item->toolTip().isEmpty())
                item = item->parentItem();
            return item;
        };
        QGraphicsItem* markup = nodeAt(0);
        QVERIFY(markup != nullptr);
        QTextDocument tooltip;
        tooltip.setHtml(markup->toolTip());
        QCOMPARE(tooltip.toPlainText(), QString("<b>x</b>"));
        QGraphicsItem* control = nodeAt(1);
        QVERIFY(control != nullptr);
        tooltip.setHtml(control->toolTip());
        QCOMPARE(tooltip.toPlainText(), QString("a\\x01b"));
        QStringList texts;
        for (QGraphicsItem* child : control->childItems())
            if (auto* text = dynamic_cast<QGraphicsSimpleTextItem*>(child))
                texts << text->text();
        QCOMPARE(texts, QStringList{"a\\x01b"});
    }

    void zoomFitAndThePanOfTheView() {
        auto form = OpenWindow();
        RunTheory(*form, "a b, b c, c d, d e");
        TGraphWindow& graph = OpenGraph(*form);
        const double fitted = graph.View->Zoom();
        QTest::keyClick(&graph, Qt::Key_Plus, Qt::ControlModifier);
        QVERIFY(graph.View->Zoom() > fitted);
        QTest::keyClick(&graph, Qt::Key_Minus, Qt::ControlModifier);
        QTest::keyClick(&graph, Qt::Key_Minus, Qt::ControlModifier);
        QVERIFY(graph.View->Zoom() < fitted);
        QTest::mouseClick(graph.FitButton, Qt::LeftButton);
        QCOMPARE(graph.View->Zoom(), fitted);
    }

    void exportWritesAFileThatReadsBack() {
        auto form = OpenWindow();
        RunTheory(*form, "a b, b a, c b");
        TGraphWindow& graph = OpenGraph(*form);
        graph.Choices->setCurrentRow(RowOf(graph, "Preferred extension", "a c (b)"));
        QSignalSpy exported(&graph, &TGraphWindow::Exported);
        const auto write = [&](const QString& name, TDrawFormat format) -> QByteArray {
            graph.ExportTo(name, format);
            if (!exported.wait(30000) || !exported.takeLast().at(0).toBool())
                return {};
            QFile file(name);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        // SVG: one node per argument, each filled as its label says.
        const QByteArray svg = write("graph.svg", TDrawFormat::Svg);
        QXmlStreamReader xml(svg);
        QStringList fills;
        bool inNode = false;
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            if (xml.name() == QLatin1String("g") &&
                xml.attributes().value("class") == QLatin1String("node"))
                inNode = true;
            else if (inNode && (xml.name() == QLatin1String("path") ||
                                xml.name() == QLatin1String("polygon"))) {
                fills << xml.attributes().value("fill").toString();
                inNode = false;
            }
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        const QString in(velmora::kInStyle.Fill.data()), out(velmora::kOutStyle.Fill.data());
        QCOMPARE(fills, (QStringList{in, out, in}));
        QVERIFY(!QImage::fromData(write("graph.png", TDrawFormat::Png)).isNull());
        QVERIFY(write("graph.pdf", TDrawFormat::Pdf).startsWith("%PDF-"));
        const QByteArray dot = write("graph.dot", TDrawFormat::Dot);
        QVERIFY(dot.startsWith("digraph attacks {"));
        QCOMPARE(dot.count("->"), 3);
        // TikZ, for a paper: the same colours, as the styles of its nodes.
        const QByteArray tikz = write("graph.tikz", TDrawFormat::Tikz);
        QVERIFY(tikz.contains("\\begin{tikzpicture}"));
        QCOMPARE(tikz.count("\\node[argument IN] (a"), 2);
        QCOMPARE(tikz.count("\\node[argument OUT] (a"), 1);
        QCOMPARE(tikz.count("\\draw[attack]"), 3);
        // A folder that does not exist: the failure is said, nothing is left.
        graph.ExportTo("no/such/folder/graph.svg", TDrawFormat::Svg);
        QVERIFY(exported.wait(30000));
        QCOMPARE(exported.takeLast().at(0).toBool(), false);
        QVERIFY(graph.StatusLine->text().startsWith("Cannot write"));
    }

    void aLargeTheoryDrawsInTime() {
        // 1,000 unattacked arguments, and 1,000 more attacked by ten of them
        // each: 2,000 arguments and 10,000 attacks that a run is quick over.
        QStringList statements;
        for (int t = 0; t < 1000; ++t) {
            QString statement = QString("t%1").arg(t);
            for (int k = 0; k < 10; ++k)
                statement += QString(" u%1").arg((t * 7 + k * 101) % 1000);
            statements << statement;
        }
        auto form = OpenWindow();
        form->CheckBox1->click(); // no trace
        form->OpenGraph();
        TGraphWindow& graph = *form->Graph();
        QSignalSpy drawn(&graph, &TGraphWindow::Drawn);
        QElapsedTimer clock;
        QObject::connect(form.get(), &TForm1::RunShown, [&clock] { clock.start(); });
        // The best of up to three runs, so that a machine busy with other
        // work for a moment does not decide it.
        qint64 best = -1;
        for (int attempt = 0; attempt < 3 && (best < 0 || best >= kDrawMilliseconds); ++attempt) {
            drawn.clear();
            RunTheory(*form, statements.join('\n'));
            QVERIFY(drawn.wait(60000));
            const qint64 took = clock.elapsed();
            best = best < 0 ? took : std::min(best, took);
            QCOMPARE(graph.View->NodeCount(), std::size_t{2000});
            QCOMPARE(graph.View->EdgeCount(), std::size_t{10000});
        }
        QVERIFY2(best < kDrawMilliseconds, qPrintable(QString("%1 ms").arg(best)));
        qInfo("2,000 arguments and 10,000 attacks drawn %lld ms after the run", best);
    }

    void beyondTheLimitItSaysSoAndStillExportsDot() {
        QStringList statements;
        for (std::size_t i = 0; i <= velmora::kMaxLayoutArgs; ++i)
            statements << QString("x%1").arg(i);
        auto form = OpenWindow();
        RunTheory(*form, statements.join('\n'));
        TGraphWindow& graph = OpenGraph(*form);
        QCOMPARE(graph.View->NodeCount(), std::size_t{0});
        QVERIFY2(graph.StatusLine->text().contains("does not draw it"),
                 qPrintable(graph.StatusLine->text()));
        // The dialog offers DOT alone, and says why before a name is asked for;
        // the counts read as everywhere else.
        QVERIFY(graph.StatusLine->text().contains("5,001 arguments"));
        const TExportDialog dialog = ExportDialog(graph, {});
        QCOMPARE(dialog.Filters, QStringList({"DOT (*.dot)"}));
        QVERIFY2(dialog.StatusWhileOpen.contains("DOT only"), qPrintable(dialog.StatusWhileOpen));
        QVERIFY(dialog.StatusWhileOpen.contains("5,000 arguments"));
        QSignalSpy exported(&graph, &TGraphWindow::Exported);
        graph.ExportTo("big.dot", TDrawFormat::Dot);
        QVERIFY(exported.wait(30000));
        QVERIFY(exported.takeLast().at(0).toBool());
        QFile file("big.dot");
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains("a5000"));
    }

    // The Export dialog starts where the last export went, in its format,
    // and stands beside the graph window, leaving the graph in sight; a PNG
    // has twice a screen's pixels, for a slide.
    void theExportDialogRemembersAndLeavesTheGraphInSight() {
        auto form = OpenWindow();
        RunTheory(*form, "a b, b a, c b, d c");
        TGraphWindow& graph = OpenGraph(*form);
        QVERIFY(QDir().mkdir("slides"));
        const TExportDialog first = ExportDialog(graph, "slides/pic.png");
        QCOMPARE(first.Folder, QDir::currentPath());
        QCOMPARE(first.Name, QStringLiteral("graph.svg"));
        const QRect canvas(graph.View->mapToGlobal(QPoint(0, 0)), graph.View->size());
        QVERIFY2(!first.Place.intersects(canvas), qPrintable(QString("%1,%2 %3x%4")
                                                                 .arg(first.Place.x())
                                                                 .arg(first.Place.y())
                                                                 .arg(first.Place.width())
                                                                 .arg(first.Place.height())));
        QSignalSpy exported(&graph, &TGraphWindow::Exported);
        QVERIFY(exported.count() > 0 || exported.wait(30000));
        QVERIFY2(exported.takeLast().at(0).toBool(), qPrintable(graph.StatusLine->text()));
        QFile file("slides/pic.png");
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QImage twice = QImage::fromData(file.readAll());
        const QImage once = QImage::fromData(QByteArray::fromStdString(
            velmora::DrawingFile(*form->ShownTheory(), {}, TDrawFormat::Png)));
        QVERIFY(!once.isNull());
        QVERIFY2(qAbs(twice.width() - 2 * once.width()) <= 2 &&
                     qAbs(twice.height() - 2 * once.height()) <= 2,
                 qPrintable(QString("%1 x %2 against %3 x %4")
                                .arg(twice.width())
                                .arg(twice.height())
                                .arg(once.width())
                                .arg(once.height())));

        const TExportDialog second = ExportDialog(graph, {});
        QCOMPARE(second.Folder, QDir("slides").absolutePath());
        QCOMPARE(second.Name, QStringLiteral("graph.png"));
        QCOMPARE(second.Filter, QStringLiteral("PNG (*.png)"));
    }

    void aLongListOfChoicesListsEveryChoice() {
        // 5,001 arguments p attacked by one unattacked q each: an option for
        // every argument, 10,002 options and four extensions.
        QStringList statements;
        for (int i = 0; i <= 5000; ++i)
            statements << QString("p%1 q%1").arg(i);
        auto form = OpenWindow();
        form->CheckBox1->click();
        RunTheory(*form, statements.join(", "));
        TGraphWindow& graph = OpenGraph(*form);
        QCOMPARE(graph.Choices->count(), 1 + 4 + 10002);
        const QString last = graph.Choices->RowText(graph.Choices->count() - 1);
        QCOMPARE(last, QStringLiteral("Proof option 1 of q5000: q5000"));
        // The refutation option of the last p, far down the list.
        const std::size_t line = form->Memo4->Count() - 5;
        QCOMPARE(form->Memo4->Line(line), QStringLiteral("  q5000 (p5000)"));
        QVERIFY(graph.PickPaneLine(velmora::TPaneKind::Options, line));
        QCOMPARE(graph.Choices->currentRow(), RowOf(graph, "Refutation option 1 of p5000"));
        const velmora::TColouring& shown = graph.Shown();
        QCOMPARE(shown.size(), std::size_t{10002});
        QCOMPARE(std::count(shown.begin(), shown.end(), TNodeLabel::Undecided), 10000);
        QCOMPARE(shown[10000], TNodeLabel::Out); // p5000
        QCOMPARE(shown[10001], TNodeLabel::In);  // q5000
    }

    void largePanesAnswerClicksToo() {
        // 2,000 arguments p attacked by an unattacked q each, with the
        // trace: the Options and Trace panes are shown in their large views.
        QStringList statements;
        for (int i = 0; i < 2000; ++i)
            statements << QString("p%1 q%1").arg(i);
        auto form = OpenWindow();
        RunTheory(*form, statements.join(", "));
        QVERIFY(form->Memo4->IsLarge());
        QVERIFY(form->Memo3->IsLarge());
        TGraphWindow& graph = OpenGraph(*form);
        // A click on the option line of p1500 in the Options pane.
        velmora::TLineView& options = *form->Memo4->LargeView();
        const QStringList lines = PaneLines(form->Memo4);
        const auto line = static_cast<int>(lines.indexOf("p1500 :")) + 1;
        QCOMPARE(lines[line], QStringLiteral("  q1500 (p1500)"));
        options.verticalScrollBar()->setValue(line);
        QCOMPARE(options.FirstLine(), static_cast<std::size_t>(line));
        QTest::mouseClick(options.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(8, 3));
        QCOMPARE(graph.Choices->currentRow(), RowOf(graph, "Refutation option 1 of p1500"));
        QCOMPARE(graph.Shown()[3000], TNodeLabel::Out);
        QCOMPARE(graph.Shown()[3001], TNodeLabel::In);
        // A click on the node of q1700 scrolls the large trace to its search.
        graph.ClickNode(3401);
        const QStringList trace = PaneLines(form->Memo3);
        const auto heading = trace.indexOf("Partial proof options of q1700 ");
        QVERIFY(heading > 0);
        velmora::TLineView& shown = *form->Memo3->LargeView();
        QVERIFY(shown.FirstLine() <= static_cast<std::size_t>(heading));
        QVERIFY(shown.FirstLine() + 100 > static_cast<std::size_t>(heading));
    }

    void aLayoutCanBeStopped() {
        auto form = OpenWindow();
        RunTheory(*form, "a b");
        TGraphWindow& graph = OpenGraph(*form);
        QSignalSpy drawn(&graph, &TGraphWindow::Drawn);
        graph.Follow();
        QVERIFY(graph.LayingOut());
        QVERIFY(graph.StopButton->isVisible());
        QTest::mouseClick(graph.StopButton, Qt::LeftButton);
        QVERIFY(!graph.LayingOut());
        QVERIFY(graph.StatusLine->text().contains("stopped"));
        // The stopped layout's result, when it comes, is not shown.
        QTest::qWait(300);
        QCOMPARE(graph.View->NodeCount(), std::size_t{0});
    }
};

int main(int argc, char** argv) {
    UseTestScreen();
    QApplication app(argc, argv);
    GraphWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "GraphWindowTest.moc"
