// The Semantics window: the ticked semantics' extensions from the shown run
// as three-valued labellings, the ticks kept across runs and in the
// settings for the next start.
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>

#include "drawing/Colouring.h"
#include "window/ChoiceList.h"
#include "window/GraphView.h"
#include "window/GraphWindow.h"
#include "window/MainWindow.h"
#include "window/SemanticsWindow.h"

#include "WindowSupport.h"

using velmora::TForm1;
using velmora::TGraphWindow;
using velmora::TNodeLabel;
using velmora::TSemantics;
using velmora::TSemanticsWindow;
using namespace velmora::windowtest;

class SemanticsWindowTest : public TWindowTest {
    Q_OBJECT

    static TSemanticsWindow* SemanticsOf(TForm1& form) {
        form.SemanticsButton->click();
        return form.findChild<TSemanticsWindow*>(QStringLiteral("SemanticsWindow"));
    }

    static QStringList Shown(TSemanticsWindow& window) {
        QStringList lines;
        for (const QString& line :
             PaneLines(window.findChild<velmora::TOutputPane*>(QStringLiteral("SemanticsLines"))))
            lines << Untimed(line);
        return lines;
    }

    static void Tick(TSemanticsWindow& window, const char* code) {
        window.findChild<QCheckBox*>(QStringLiteral("Tick") + code)->setChecked(true);
    }

    // Settings of the test's own, in its working folder (tests run side by
    // side), with nothing ticked.
    static void FreshSettings() {
        qputenv("XDG_CONFIG_HOME", QDir::currentPath().toUtf8());
        TSemanticsWindow::SaveTicks({});
    }

private slots:
    void tickedSemanticsShowTheirLabellings() {
        FreshSettings();
        auto form = OpenWindow();
        form->Memo1->setPlainText(QStringLiteral("a b\nb c\nc a"));
        TSemanticsWindow* window = SemanticsOf(*form);
        QVERIFY(window != nullptr && window->isVisible());
        QVERIFY(Shown(*window).join(QString()).isEmpty()); // nothing ticked, no run yet
        Tick(*window, "CF2");
        Tick(*window, "STG");
        // Each tick runs again; the lists stand in the order of the ticks'
        // list, not of the clicks.
        const QStringList expected = {
            "Stage extensions", "  a (c) [b]", "  b (a) [c]", "  c (b) [a]", "", "# ms elapsed", "",
            "CF2 extensions",   "  a (c) [b]", "  b (a) [c]", "  c (b) [a]", "", "# ms elapsed"};
        QTRY_COMPARE(Shown(*window), expected);
        // The four panes are those of any run.
        QVERIFY(PaneLines(form->Memo5).contains(QStringLiteral("Grounded extension")));

        // The next run of another theory follows.
        form->Memo1->setPlainText(QStringLiteral("a b\nb a"));
        form->Button1->click();
        QTRY_COMPARE(Shown(*window),
                     (QStringList{"Stage extensions", "  a (b)", "  b (a)", "", "# ms elapsed", "",
                                  "CF2 extensions", "  a (b)", "  b (a)", "", "# ms elapsed"}));
    }

    // The graph window's Colour by lists the ticked semantics' extensions
    // with their three-valued lines, and colours what one neither holds nor
    // attacks UNDEC, with its own sample in the legend.
    void theGraphColoursByALabellingWithUndec() {
        FreshSettings();
        auto form = OpenWindow();
        form->Memo1->setPlainText(QStringLiteral("a b\nb c\nc a"));
        TSemanticsWindow& window = *SemanticsOf(*form);
        Tick(window, "CF2");
        QTRY_VERIFY(Shown(window).contains(QStringLiteral("CF2 extensions")));
        form->OpenGraph();
        TGraphWindow& graph = *form->Graph();
        QTRY_VERIFY_WITH_TIMEOUT(!graph.LayingOut(), 30000);
        int row = -1;
        for (int at = 0; at < graph.Choices->count(); ++at)
            if (graph.Choices->RowText(at) == QStringLiteral("CF2 extension 1: a (c) [b]"))
                row = at;
        QVERIFY2(row > 0, "no row for the first CF2 extension");
        graph.Choices->setCurrentRow(row);
        QCOMPARE(graph.Shown(),
                 (velmora::TColouring{TNodeLabel::In, TNodeLabel::Undec, TNodeLabel::Out}));
        QCOMPARE(graph.View->LabelOf(1), TNodeLabel::Undec);
        auto samples = graph.findChild<QWidget*>(QStringLiteral("Legend"))->findChildren<QLabel*>();
        auto sample = [&](const QString& text) {
            for (QLabel* label : samples)
                if (label->text() == text)
                    return label;
            return static_cast<QLabel*>(nullptr);
        };
        QVERIFY(sample("UNDEC")->isVisible());
        QVERIFY(!sample("neither")->isVisible());
        // A two-valued extension of the Extensions pane shows "neither".
        graph.Choices->setCurrentRow(1);
        QVERIFY(!sample("UNDEC")->isVisible());
        QVERIFY(sample("neither")->isVisible());
    }

    void ticksAreKeptForTheNextStart() {
        FreshSettings();
        {
            auto form = OpenWindow();
            TSemanticsWindow* window = SemanticsOf(*form);
            Tick(*window, "EA");
            Tick(*window, "NA");
            QCOMPARE(TSemanticsWindow::SavedTicks(),
                     (std::vector<TSemantics>{TSemantics::Naive, TSemantics::Eager}));
        }
        auto form = OpenWindow();
        form->Memo1->setPlainText(QStringLiteral("a b\nb c\nc a"));
        form->Button1->click();
        // The first run lists them before the window is opened.
        TSemanticsWindow* window = SemanticsOf(*form);
        QVERIFY(window->findChild<QCheckBox*>(QStringLiteral("TickNA"))->isChecked());
        QVERIFY(!window->findChild<QCheckBox*>(QStringLiteral("TickCO"))->isChecked());
        QTRY_COMPARE(Shown(*window),
                     (QStringList{"Naive sets", "  a (c) [b]", "  b (a) [c]", "  c (b) [a]", "",
                                  "# ms elapsed", "", "Eager extension", "  <Empty> [a b c]", "",
                                  "# ms elapsed"}));
    }
};

QTEST_MAIN(SemanticsWindowTest)
#include "SemanticsWindowTest.moc"
