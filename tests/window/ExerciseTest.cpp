// The window's Exercise mode through Qt Test: it hides what would give the
// answer away until the student asks; "New exercise" draws the theory of the
// seed shown; "Check" lists the reasons, each of which rings its arguments
// in the graph window; clicks on the graph's nodes build a set for the
// answer; a picked example is the exercise; and a long check leaves the
// window answering.

#include <algorithm>
#include <memory>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include "base/RunControl.h"
#include "exercises/Generator.h"
#include "formats/TheoryFile.h"
#include "window/ChoiceList.h"
#include "window/ExercisePanel.h"
#include "window/GraphView.h"
#include "window/GraphWindow.h"
#include "window/MainWindow.h"
#include "window/OutputPane.h"
#include "window/SummaryLine.h"

#include "WindowSupport.h"

using velmora::TExercisePanel;
using velmora::TForm1;
using velmora::TGraphWindow;
using velmora::TNodeLabel;
using velmora::TSemantics;
using namespace velmora::windowtest;

namespace {

// The spy is set up before the click, so a run shown during the click itself is counted; only
// otherwise does the helper wait, for up to a minute.
void RunTheory(TForm1& form, const QString& text) {
    form.Memo1->setPlainText(text);
    QSignalSpy shown(&form, &TForm1::RunShown);
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    QVERIFY(shown.count() > 0 || shown.wait(60000));
}

// The row is looked up by the semantics stored as its data, so the tests do not depend on the
// order or wording of the box's entries.
void Choose(TExercisePanel& panel, TSemantics semantics) {
    panel.SemanticsBox->setCurrentIndex(panel.SemanticsBox->findData(static_cast<int>(semantics)));
}

// Presses a button of the panel and waits for its work to be shown.
void PressAndWait(TExercisePanel& panel, QPushButton* button) {
    QSignalSpy done(&panel, &TExercisePanel::Done);
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(done.count() > 0 || done.wait(60000));
}

void Answer(TExercisePanel& panel, const QString& text) {
    panel.AnswerField->setPlainText(text);
}

QStringList FindingTexts(const TExercisePanel& panel) {
    QStringList texts;
    for (int row = 0; row < panel.Findings->count(); ++row)
        texts << panel.Findings->item(row)->text();
    return texts;
}

// Both conditions are needed: a view that is not laying out may just be empty still.
void WaitForGraph(TGraphWindow& graph) {
    QTRY_VERIFY_WITH_TIMEOUT(!graph.LayingOut() && graph.View->NodeCount() > 0, 30000);
}

// The theory must have been run before and have at least one argument, since the wait ends only
// once the view holds a node.
TGraphWindow& OpenGraph(TForm1& form) {
    form.OpenGraph();
    WaitForGraph(*form.Graph());
    return *form.Graph();
}

// The click goes to the view's viewport, so the node's point is used in the viewport's
// coordinates. `arg` is the argument's number in the theory.
void ClickNode(TGraphWindow& graph, std::uint32_t arg) {
    QTest::mouseClick(graph.View->viewport(), Qt::LeftButton, Qt::NoModifier,
                      graph.View->NodePoint(arg));
}

// One character per argument in number order: "I-I" means that 0 and 2 are labelled In and 1 is
// not. Every other label gives '-', so these strings do not tell the others apart.
QString Labels(const TGraphWindow& graph, std::uint32_t count) {
    QString labels;
    for (std::uint32_t arg = 0; arg < count; ++arg)
        labels += graph.View->LabelOf(arg) == TNodeLabel::In ? 'I' : '-';
    return labels;
}

// Takes a copy, so that a comparison does not depend on the order in which the view reports its
// arguments.
std::vector<std::uint32_t> Sorted(std::vector<std::uint32_t> args) {
    std::sort(args.begin(), args.end());
    return args;
}

} // namespace

// QTest::qExec runs each private slot as a test. Each one opens a window of its own, so the mode,
// answer and graph set left by one test do not reach the next.
class ExerciseTest : public TWindowTest {
    Q_OBJECT

private slots:
    void theModeHidesWhatGivesTheAnswerAwayUntilAsked() {
        auto form = OpenWindow();
        RunTheory(*form, "a b, b a");
        // The graph is opened and coloured before the mode is entered, so that there is something
        // for the mode to take away.
        TGraphWindow& graph = OpenGraph(*form);
        graph.Choices->setCurrentRow(1); // coloured by an extension
        QTest::mouseClick(form->ExerciseButton, Qt::LeftButton);
        QVERIFY(form->InExerciseMode());
        QVERIFY(form->ExerciseButton->isChecked());
        for (QWidget* hidden : std::initializer_list<QWidget*>{
                 form->Memo3, form->Memo4, form->Memo5, form->CheckBox1, form->Summary})
            QVERIFY2(!hidden->isVisible(), qPrintable(hidden->objectName()));
        QVERIFY(form->Exercise->isVisible());
        QVERIFY(form->ExerciseCover->isVisible());
        QVERIFY(form->Memo1->isVisible() && form->Memo2->isVisible());
        // The graph window neither colours by extensions nor lists them.
        QVERIFY(!graph.Side->isVisible());
        QVERIFY(graph.ExerciseHint->isVisible());
        // Row 1 had coloured the graph by an extension; with the mode on, neither argument may
        // still be labelled In.
        QCOMPARE(Labels(graph, 2), QStringLiteral("--"));

        // A run in the mode keeps them hidden.
        RunTheory(*form, "a b, b c");
        QVERIFY(!form->Memo5->isVisible() && !form->Summary->isVisible());

        // Asked for, the answer shows in the panel and in the Extensions pane.
        Choose(*form->Exercise, TSemantics::Grounded);
        PressAndWait(*form->Exercise, form->Exercise->AnswerButton);
        QVERIFY(form->Memo5->isVisible());
        QVERIFY(!form->ExerciseCover->isVisible());
        // Nothing attacks c, so it is in; c attacks b, which puts b out and so brings a back in.
        // The argument that is out stands in parentheses.
        QCOMPARE(FindingTexts(*form->Exercise), QStringList({"Grounded extension", "  a c (b)"}));

        QTest::mouseClick(form->ExerciseButton, Qt::LeftButton);
        QVERIFY(!form->InExerciseMode());
        for (QWidget* shown :
             std::initializer_list<QWidget*>{form->Memo3, form->Memo4, form->Memo5, form->Summary})
            QVERIFY(shown->isVisible());
        QVERIFY(!form->Exercise->isVisible());
        QVERIFY(graph.Side->isVisible());
    }

    void newExerciseDrawsTheTheoryOfTheSeedShown() {
        auto form = OpenWindow();
        TExercisePanel& panel = *form->Exercise;
        form->SetExerciseMode(true);
        Choose(panel, TSemantics::Stable);
        panel.ArgsBox->setValue(7);
        // Key clicks add to the text already there, so the old seed has to go first.
        panel.SeedField->clear();
        QTest::keyClicks(panel.SeedField, "2026");
        // A new exercise is also run as a theory. Its RunShown may come before or after the
        // panel's Done, so the spy must exist before the button is pressed.
        QSignalSpy shown(form.get(), &TForm1::RunShown);
        PressAndWait(panel, panel.NewButton);
        QVERIFY(shown.count() > 0 || shown.wait(60000));
        // The command line's exercise of the same seed.
        const velmora::TRunControl control;
        const auto drawn = velmora::GenerateExercise(TSemantics::Stable, 7, 2026, control);
        QVERIFY(drawn.Framework);
        const QString expected = QString::fromStdString(
            velmora::WriteFramework(*drawn.Framework, velmora::TFormat::Notation));
        // WriteFramework ends its last line with a line feed, which the pane's text lacks; it is
        // added back to compare the two exactly.
        QCOMPARE(form->Memo1->toPlainText() + "\n", expected);
        QCOMPARE(panel.SeedField->text(), QStringLiteral("2026"));
        QVERIFY(form->windowTitle().contains("seed 2026"));
        QCOMPARE(panel.Question->text(),
                 QStringLiteral("Find the stable extensions of this theory, one per line."));

        // Pressed again, it draws from a fresh seed, which it shows.
        PressAndWait(panel, panel.NewButton);
        // Done does not promise that the new theory's run is on show already, so this polls for
        // it.
        QTRY_VERIFY(form->ShownTheory() != nullptr);
        QVERIFY(panel.SeedField->text() != QStringLiteral("2026"));
        QVERIFY(form->windowTitle().contains("seed " + panel.SeedField->text()));
        // The exercise before is one undo away.
        form->Memo1->setFocus();
        Press(*form, Qt::Key_Z, Qt::ControlModifier);
        // A single Ctrl+Z restores the whole earlier text, so the new exercise must have replaced
        // it as one undo step.
        QCOMPARE(form->Memo1->toPlainText() + "\n", expected);
    }

    // In this theory e attacks d and d attacks a, so the one preferred extension is a and e, with
    // d out. The answers tried below are measured against it.
    void checkListsTheReasonsAndEachRingsItsArguments() {
        auto form = OpenWindow();
        TExercisePanel& panel = *form->Exercise;
        form->SetExerciseMode(true);
        RunTheory(*form, "a d, d e"); // a: 0, d: 1, e: 2
        TGraphWindow& graph = OpenGraph(*form);
        Choose(panel, TSemantics::Preferred);
        Answer(panel, "a\n");
        PressAndWait(panel, panel.CheckButton);
        // The set of a alone lacks e, the only attacker of d, so a stands undefended. As that line
        // is no preferred extension, the real one is also reported as missing.
        QCOMPARE(FindingTexts(panel),
                 QStringList({"line 1 (a): not admissible: d attacks a, and nothing in the set "
                              "attacks d",
                              "1 preferred extension is missing"}));
        QVERIFY(panel.StatusLine->text().startsWith("The answer is not right"));
        panel.Findings->setCurrentRow(0);
        // The first reason names d and a, numbers 1 and 0.
        QCOMPARE(Sorted(graph.View->Highlighted()), (std::vector<std::uint32_t>{0, 1}));
        panel.Findings->setCurrentRow(1);
        // The reason about a missing extension names no arguments, so selecting it must also clear
        // the rings of the row before.
        QVERIFY(graph.View->Highlighted().empty());

        // The arguments that are out may be given in parentheses, as the program's own output
        // writes them.
        Answer(panel, "a e (d)\n");
        PressAndWait(panel, panel.CheckButton);
        QCOMPARE(panel.Findings->count(), 0);
        QCOMPARE(panel.StatusLine->text(),
                 QStringLiteral("The answer is right: it lists 1 preferred extension."));

        Answer(panel, "a e\nx\n");
        PressAndWait(panel, panel.CheckButton);
        QCOMPARE(FindingTexts(panel),
                 QStringList({"Answer line 2: no argument named \"x\" in the theory"}));

        // A list of many thousand lines would hold up the window: it stops.
        QString many;
        for (int line = 0; line < 1200; ++line)
            many += "a d\n";
        Answer(panel, many);
        PressAndWait(panel, panel.CheckButton);
        QCOMPARE(panel.Findings->count(), 1001);
        QCOMPARE(panel.Findings->item(1)->text(),
                 QStringLiteral("line 2 (a d): listed twice, first on line 1"));
        QVERIFY(panel.Findings->item(1000)->text().startsWith("... and 201 more lines"));

        // Ctrl+Enter in the answer checks, rather than running the theory.
        Answer(panel, "d\n");
        panel.AnswerField->setFocus();
        QSignalSpy done(&panel, &TExercisePanel::Done);
        QSignalSpy ran(form.get(), &TForm1::RunShown);
        Press(*form, Qt::Key_Return, Qt::ControlModifier);
        QVERIFY(done.count() > 0 || done.wait(60000));
        // Looked at only after the check is done, so the key press has been handled by then.
        QCOMPARE(ran.count(), 0);
        QVERIFY(FindingTexts(panel).first().startsWith("line 1 (d): not admissible"));
    }

    void clicksOnTheGraphBuildASetForTheAnswer() {
        auto form = OpenWindow();
        TExercisePanel& panel = *form->Exercise;
        form->SetExerciseMode(true);
        RunTheory(*form, "a d, d e");
        TGraphWindow& graph = OpenGraph(*form);
        ClickNode(graph, 2);
        ClickNode(graph, 0);
        // The set reads a, e although e was clicked first: its order does not follow the clicks.
        QCOMPARE(panel.SetLine->text(), QStringLiteral("Set from the graph: a e"));
        QCOMPARE(Labels(graph, 3), QStringLiteral("I-I"));
        // A second click on a node takes it out of the set again.
        ClickNode(graph, 0);
        QCOMPARE(panel.SetLine->text(), QStringLiteral("Set from the graph: e"));
        QCOMPARE(Labels(graph, 3), QStringLiteral("--I"));
        ClickNode(graph, 0);
        // The answer has no line feed at its end, so adding the set must first end that line;
        // otherwise "a e" would run on from "d".
        Answer(panel, "d");
        QTest::mouseClick(panel.AddButton, Qt::LeftButton);
        QCOMPARE(panel.AnswerField->toPlainText(), QStringLiteral("d\na e\n"));
        // Adding the set to the answer also empties it, ready for the next one.
        QCOMPARE(Labels(graph, 3), QStringLiteral("---"));
        // A game left on show neither plays the clicks nor colours the graph.
        form->SetExerciseMode(false);
        // The last page is chosen outside the mode; entering the mode has to bring the Side page
        // back, or a click would go to the game.
        graph.Pages->setCurrentIndex(graph.Pages->count() - 1);
        form->SetExerciseMode(true);
        QCOMPARE(graph.Pages->currentWidget(), graph.Side);
        ClickNode(graph, 1);
        QCOMPARE(panel.SetLine->text(), QStringLiteral("Set from the graph: d"));
        QCOMPARE(Labels(graph, 3), QStringLiteral("-I-"));
        // Takes d out again, so that the set is empty for the "none yet" check below.
        ClickNode(graph, 1);

        // Outside the mode a click lists the argument, as it always did.
        form->SetExerciseMode(false);
        ClickNode(graph, 1);
        QCOMPARE(panel.SetLine->text().contains("none yet"), true);
        QVERIFY(graph.About->toPlainText().startsWith("d"));
    }

    void aPickedExampleIsTheExercise() {
        auto form = OpenWindow();
        TExercisePanel& panel = *form->Exercise;
        form->SetExerciseMode(true);
        Choose(panel, TSemantics::Grounded);
        // The entry is found by its text, so its place in the list may change; a name that is not
        // found gives -1, which the next line catches.
        const int reinstatement =
            static_cast<int>(EntryTexts(*form).indexOf("Reinstatement (ABC)"));
        QVERIFY(reinstatement >= 0);
        // Picking the entry runs it without a press of the run button, so the test waits for that
        // run before it answers.
        QSignalSpy shown(form.get(), &TForm1::RunShown);
        ClickEntry(*form, reinstatement);
        QVERIFY(shown.count() > 0 || shown.wait(60000));
        QVERIFY(!form->Memo5->isVisible());
        Answer(panel, "a c (b)\n");
        PressAndWait(panel, panel.CheckButton);
        QCOMPARE(panel.StatusLine->text(),
                 QStringLiteral("The answer is right: it lists the grounded extension."));
        // Down in the answer field moves its caret, not the example list.
        panel.AnswerField->setFocus();
        Press(*form, Qt::Key_Down);
        // The selected entry is still the one picked, so the key did not load another theory over
        // the exercise.
        QCOMPARE(Selected(*form), reinstatement);
    }

    void aLongCheckLeavesTheWindowAnsweringAndCanBeStopped() {
        auto form = OpenWindow();
        TExercisePanel& panel = *form->Exercise;
        form->SetExerciseMode(true);
        // 40 pairs of arguments that attack each other, and an answer of
        // many of their 2^40 preferred extensions: a check of some seconds.
        QString theory;
        for (int pair = 0; pair < 40; ++pair)
            theory += QString("x%1 y%1, y%1 x%1\n").arg(pair);
        RunTheory(*form, theory);
        QString answer;
        for (int line = 0; line < 20000; ++line) {
            for (int pair = 0; pair < 40; ++pair)
                answer += QString((line >> (pair % 15)) & 1 ? "x%1 " : "y%1 ").arg(pair);
            answer += '\n';
        }
        Answer(panel, answer);
        Choose(panel, TSemantics::Preferred);
        QElapsedTimer clock;
        clock.start();
        QTest::mouseClick(panel.CheckButton, Qt::LeftButton);
        // The click has to return while the check is still going on; a check made inside the click
        // handler would hold up the window for its whole length.
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(panel.Working());
        QCOMPARE(panel.StatusLine->text(), QStringLiteral("Checking..."));
        QVERIFY(panel.StopButton->isVisible());
        QVERIFY(!panel.CheckButton->isEnabled());
        // The spy is made once the check is under way, and the check is then stopped; a Done must
        // follow within ten seconds.
        QSignalSpy done(&panel, &TExercisePanel::Done);
        QTest::mouseClick(panel.StopButton, Qt::LeftButton);
        QVERIFY(done.count() > 0 || done.wait(10000));
        QVERIFY(!panel.Working());
        // The button has to be usable again, as the same answer is checked once more below.
        QVERIFY(panel.CheckButton->isEnabled());
        QCOMPARE(panel.StatusLine->text(), QStringLiteral("The check was stopped."));

        // Closed during a check, the window goes at once.
        QTest::mouseClick(panel.CheckButton, Qt::LeftButton);
        // Makes sure that the window is closed in the middle of a check and not after it.
        QVERIFY(panel.Working());
        ClosesWithin(form, 1000);
    }
};

// The test screen is set up before the QApplication, which connects to its display platform when
// it is constructed. The exit status is zero only when no test failed.
int main(int argc, char** argv) {
    UseTestScreen();
    QApplication app(argc, argv);
    ExerciseTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ExerciseTest.moc"
