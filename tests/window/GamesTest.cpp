// The argument games in the graph window through Qt Test: the "Why?" page
// explains the argument of a clicked node and marks a selected move on the
// graph; the "Play" page takes the student's moves as clicks, refuses an
// illegal one with its rule and ends the game either way; the "Rounds" page
// colours the graph round by round; and a strategy of a 10,000-argument
// theory is worked out while the window goes on.

#include <algorithm>
#include <memory>
#include <random>

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include "base/RunControl.h"
#include "games/GameTheory.h"
#include "model/Parser.h"
#include "model/Theory.h"
#include "window/GamesPanel.h"
#include "window/GraphView.h"
#include "window/GraphWindow.h"
#include "window/MainWindow.h"
#include "window/PlayView.h"
#include "window/RoundsView.h"
#include "window/WhyView.h"

#include "WindowSupport.h"

using velmora::TForm1;
using velmora::TGamesPanel;
using velmora::TGraphWindow;
using velmora::TNodeLabel;
using velmora::TPlayView;
using velmora::TWhyView;
using namespace velmora::windowtest;

namespace {

// A chain whose run takes a second or more: 20,000 arguments, or 5,000 in a
// sanitizer build, which runs many times slower.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr int kLongChain = 5000;
#else
constexpr int kLongChain = 20000;
#endif

void RunTheory(TForm1& form, const QString& text) {
    form.Memo1->setPlainText(text);
    QSignalSpy shown(&form, &TForm1::RunShown);
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    QVERIFY(shown.count() > 0 || shown.wait(60000));
}

// Waits until the games' pages work on the theory the graph window drew.
void WaitForGames(TGraphWindow& graph) {
    QTRY_VERIFY_WITH_TIMEOUT(!graph.LayingOut() && graph.View->NodeCount() > 0, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(
        graph.Games->Theory() && graph.Games->Theory()->Theory == graph.DrawnTheory(), 30000);
}

// Runs the theory, opens the graph window on its "Why?" page, and waits
// for the games' pages.
TGamesPanel& GamesOf(TForm1& form, const QString& text) {
    RunTheory(form, text);
    form.OpenGraph();
    TGraphWindow& graph = *form.Graph();
    graph.Pages->setCurrentWidget(graph.Games->Why);
    WaitForGames(graph);
    return *graph.Games;
}

void ShowPage(TGraphWindow& graph, QWidget* page) {
    graph.Pages->setCurrentWidget(page);
}

void ClickNode(TGraphWindow& graph, std::uint32_t arg) {
    QTest::mouseClick(graph.View->viewport(), Qt::LeftButton, Qt::NoModifier,
                      graph.View->NodePoint(arg));
}

// The rows of a tree view, depth first, each indented by two blanks a level.
QStringList Rows(const QAbstractItemModel& model, const QModelIndex& parent = {}, int level = 0) {
    QStringList rows;
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        rows << QString(2 * level, ' ') + index.data().toString();
        rows << Rows(model, index, level + 1);
    }
    return rows;
}

// Clicks the node of `arg` as the student's move and waits for Velmora.
void Move(TGraphWindow& graph, TPlayView& play, std::uint32_t arg) {
    QSignalSpy moved(&play, &TPlayView::Moved);
    ClickNode(graph, arg);
    QVERIFY(moved.count() > 0 || moved.wait(30000));
}

QString Labels(const TGraphWindow& graph, std::uint32_t count) {
    QString labels;
    for (std::uint32_t arg = 0; arg < count; ++arg) {
        const TNodeLabel label = graph.View->LabelOf(arg);
        labels += label == TNodeLabel::In      ? 'I'
                  : label == TNodeLabel::Out   ? 'O'
                  : label == TNodeLabel::Undec ? 'U'
                                               : '-';
    }
    return labels;
}

// A theory of 10,000 arguments, each attacked by two others drawn at random.
std::shared_ptr<const velmora::TGameTheory> LargeTheory() {
    std::mt19937 random(25);
    QString text;
    std::vector<std::string> lines;
    for (int arg = 0; arg < 10000; ++arg)
        lines.push_back("a" + std::to_string(arg) + " a" + std::to_string(random() % 10000) + " a" +
                        std::to_string(random() % 10000));
    auto theory = std::make_shared<velmora::TTheory>();
    velmora::ReadInput(lines, *theory);
    auto game = velmora::GameTheoryOf(theory, velmora::TRunControl());
    return std::make_shared<const velmora::TGameTheory>(std::move(*game));
}

} // namespace

class GamesTest : public TWindowTest {
    Q_OBJECT

private slots:
    void whyExplainsAClickedNodeAndMarksAMove() {
        auto form = OpenWindow();
        TGamesPanel& games = GamesOf(*form, "a b, b c");
        TGraphWindow& graph = *form->Graph();
        TWhyView& why = *games.Why;
        ShowPage(graph, &why);
        QSignalSpy explained(&why, &TWhyView::Explained);
        ClickNode(graph, 0);
        QVERIFY(explained.count() > 0 || explained.wait(30000));
        QCOMPARE(why.Verdict->text(),
                 QStringLiteral("a is in the grounded extension: the proponent wins the "
                                "grounded game."));
        QCOMPARE(Rows(*why.Tree->model()), (QStringList{"P a", "  O b", "    P c"}));
        QCOMPARE(why.ArgField->text(), QStringLiteral("a"));
        // The click is the page's: the graph keeps its colouring (none).
        QCOMPARE(Labels(graph, 3), QStringLiteral("---"));

        // The answer c rings c and draws its attack on b thick.
        why.SelectMove(2);
        QCOMPARE(graph.View->Highlighted(), std::vector<std::uint32_t>{2});
        QCOMPARE(graph.View->HighlightedAttack(), std::make_optional(std::make_pair(2u, 1u)));
        QVERIFY(why.MoveLine->text().startsWith("P c answers O b: c attacks b."));

        // The other game, by name: in the even cycle only the preferred
        // game is won, by repeating a.
        RunTheory(*form, "a b, b a");
        WaitForGames(graph);
        why.GameBox->setCurrentIndex(1);
        why.ArgField->setText("a");
        explained.clear();
        QTest::mouseClick(why.ExplainButton, Qt::LeftButton);
        QVERIFY(explained.count() > 0 || explained.wait(30000));
        QCOMPARE(Rows(*why.Tree->model()), (QStringList{"P a", "  O b", "    P a"}));
        why.ArgField->setText("x");
        explained.clear();
        QTest::mouseClick(why.ExplainButton, Qt::LeftButton);
        QCOMPARE(why.Verdict->text(), QStringLiteral("The theory has no argument named \"x\"."));

        // Leaving the page takes the marks off the graph.
        ShowPage(graph, graph.Side);
        QVERIFY(graph.View->Highlighted().empty());
        QVERIFY(!graph.View->HighlightedAttack());
    }

    void playTheProponentToAWin() {
        auto form = OpenWindow();
        TGamesPanel& games = GamesOf(*form, "a b, b c");
        TGraphWindow& graph = *form->Graph();
        TPlayView& play = *games.Play;
        ShowPage(graph, &play);
        Move(graph, play, 0); // a new game about a; Velmora attacks it with b
        QCOMPARE(Rows(*play.DisputeView->model()), (QStringList{"P a", "  O b"}));
        QCOMPARE(play.MessageLine->text(), QStringLiteral("Velmora plays O b, which attacks P a."));
        QCOMPARE(play.TurnLine->text(),
                 QStringLiteral("Your move: click an argument that attacks b."));

        // An illegal move is refused with its rule, and changes nothing.
        Move(graph, play, 0);
        QCOMPARE(play.MessageLine->text(), QStringLiteral("Refused: a does not attack b."));
        QCOMPARE(Rows(*play.DisputeView->model()), (QStringList{"P a", "  O b"}));

        // The legal one ends the game: nothing attacks c.
        Move(graph, play, 2);
        QCOMPARE(Rows(*play.DisputeView->model()), (QStringList{"P a", "  O b", "    P c"}));
        QCOMPARE(play.TurnLine->text(), QStringLiteral("You won."));
        QCOMPARE(play.MessageLine->text(),
                 QStringLiteral("The proponent wins: the opponent has no legal move left.\n"
                                "Every attack on the proponent's moves has been answered."));
        QCOMPARE(graph.View->HighlightedAttack(), std::make_optional(std::make_pair(2u, 1u)));
    }

    void playTheProponentToALoss() {
        auto form = OpenWindow();
        TGamesPanel& games = GamesOf(*form, "a b, b a");
        TGraphWindow& graph = *form->Graph();
        TPlayView& play = *games.Play;
        ShowPage(graph, &play);
        Move(graph, play, 0);
        // Velmora attacks with b, and a, the only answer, would repeat.
        QCOMPARE(play.TurnLine->text(), QStringLiteral("Velmora won."));
        QCOMPARE(play.MessageLine->text(),
                 QStringLiteral("Velmora plays O b, which attacks P a.\n"
                                "The opponent wins: the proponent cannot answer b.\n"
                                "  the proponent may not repeat a"));
        Move(graph, play, 1);
        QCOMPARE(play.MessageLine->text(),
                 QStringLiteral("The game is over: New game starts one about the argument "
                                "named."));
    }

    void playTheOpponentBackToAnEarlierMove() {
        // a's attackers b and c need d and e, which attack each other.
        auto form = OpenWindow();
        TGamesPanel& games = GamesOf(*form, "a b c, b d, c e, d e, e d");
        TGraphWindow& graph = *form->Graph();
        TPlayView& play = *games.Play;
        ShowPage(graph, &play);
        play.GameBox->setCurrentIndex(1);
        play.SideBox->setCurrentIndex(1);
        play.ArgField->setText("a");
        QSignalSpy moved(&play, &TPlayView::Moved);
        QTest::mouseClick(play.NewButton, Qt::LeftButton);
        QVERIFY(moved.count() > 0 || moved.wait(30000));
        QCOMPARE(Rows(*play.DisputeView->model()), (QStringList{"P a"}));

        Move(graph, play, 1); // b attacks a; Velmora answers with d
        QCOMPARE(Rows(*play.DisputeView->model()), (QStringList{"P a", "  O b", "    P d"}));
        Move(graph, play, 0); // a attacks nothing
        QCOMPARE(play.MessageLine->text(), QStringLiteral("Refused: a does not attack d."));
        // With P a selected, c attacks it, and e would conflict with d.
        play.DisputeView->setCurrentIndex(play.DisputeView->model()->index(0, 0));
        Move(graph, play, 2);
        QCOMPARE(Rows(*play.DisputeView->model()),
                 (QStringList{"P a", "  O b", "    P d", "  O c"}));
        QCOMPARE(play.TurnLine->text(), QStringLiteral("You won."));
        QCOMPARE(play.MessageLine->text(),
                 QStringLiteral("The opponent wins: the proponent cannot answer c.\n"
                                "  e conflicts with the proponent's move d"));
    }

    void roundsColourTheGraphRoundByRound() {
        auto form = OpenWindow();
        TGamesPanel& games = GamesOf(*form, "a b, b c");
        TGraphWindow& graph = *form->Graph();
        velmora::TRoundsView& rounds = *games.Rounds;
        ShowPage(graph, &rounds);
        QCOMPARE(Labels(graph, 3), QStringLiteral("UUU"));
        QCOMPARE(rounds.RoundTitle->text(), QStringLiteral("Round 0 of 2"));
        QVERIFY(!rounds.BackButton->isEnabled());
        QSignalSpy written(&rounds, &velmora::TRoundsView::RoundWritten);
        QTest::mouseClick(rounds.NextButton, Qt::LeftButton);
        QCOMPARE(Labels(graph, 3), QStringLiteral("UOI"));
        QVERIFY(written.count() > 0 || written.wait(30000));
        QCOMPARE(rounds.RoundText->text(), QStringLiteral("Round 1: c (b) [a]"));
        QTest::mouseClick(rounds.NextButton, Qt::LeftButton);
        QCOMPARE(Labels(graph, 3), QStringLiteral("IOI"));
        QVERIFY(!rounds.NextButton->isEnabled());
        QTest::mouseClick(rounds.BackButton, Qt::LeftButton);
        QCOMPARE(rounds.Round(), 1u);

        // The step line says what colours the graph, also once the page is
        // left, until something else colours it.
        QCOMPARE(graph.StepLine->text(),
                 QStringLiteral("Coloured by round 1 of 2 of the grounded labelling"));
        ShowPage(graph, graph.Side);
        QCOMPARE(Labels(graph, 3), QStringLiteral("UOI"));
        graph.Pick(1); // the grounded extension
        QCOMPARE(Labels(graph, 3), QStringLiteral("IOI"));
        ShowPage(graph, &rounds);
        QCOMPARE(Labels(graph, 3), QStringLiteral("UOI"));
    }

    void theGamesWaitForTheirPagesAndHideInTheExerciseMode() {
        // Until one of their pages shows, the games work nothing out.
        auto form = OpenWindow();
        RunTheory(*form, "a b, b c");
        form->OpenGraph();
        TGraphWindow& graph = *form->Graph();
        QTRY_VERIFY_WITH_TIMEOUT(!graph.LayingOut() && graph.View->NodeCount() > 0, 30000);
        QTest::qWait(100);
        QVERIFY(!graph.Games->Theory());
        graph.Pages->setCurrentWidget(graph.Games->Rounds);
        WaitForGames(graph);
        QCOMPARE(graph.Games->Rounds->RoundTitle->text(), QStringLiteral("Round 0 of 2"));
        // A new drawing takes the old theory away at once, shown or not.
        graph.Pages->setCurrentWidget(graph.Side);
        QSignalSpy drawn(&graph, &TGraphWindow::Drawn);
        RunTheory(*form, "a");
        QVERIFY(drawn.count() > 0 || drawn.wait(30000));
        QVERIFY(!graph.Games->Theory());
        QVERIFY(graph.Games->Rounds->RoundTitle->text().isEmpty());
        graph.Pages->setCurrentWidget(graph.Games->Rounds);
        WaitForGames(graph);
        QCOMPARE(graph.Games->Rounds->RoundTitle->text(), QStringLiteral("Round 0 of 1"));
        // Shown or not, the pages hold nothing of a run once another starts,
        // so the main window frees it while the next run goes on (the chain
        // runs for a second or more).
        const std::weak_ptr<const velmora::TTheory> before = graph.Games->Theory()->Theory;
        graph.Games->Why->Explain(0);
        QString chain;
        for (int i = 0; i < kLongChain; ++i)
            chain += QString("a%1 a%2\n").arg(i).arg(i + 1);
        form->Memo1->setPlainText(chain);
        QSignalSpy shown(form.get(), &TForm1::RunShown);
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(before.expired(), 1000);
        QCOMPARE(shown.count(), 0);
        QVERIFY(shown.wait(60000));

        graph.SetExercise(true);
        QVERIFY(!graph.Pages->isVisible());
        graph.SetExercise(false);
        QVERIFY(graph.Pages->isVisible());
    }

    void aLargeTheorysStrategyIsWorkedOutOffTheWindowsThread() {
        velmora::TGraphView graph;
        TWhyView why(graph, nullptr);
        why.show();
        why.SetTheory(LargeTheory());
        QSignalSpy explained(&why, &TWhyView::Explained);
        QElapsedTimer clock;
        clock.start();
        why.Explain(0);
        const qint64 held = clock.elapsed();
        qInfo("the window's thread held %lld ms to start the explanation", held);
        QVERIFY2(held < 100, qPrintable(QString::number(held)));
        QCOMPARE(why.Verdict->text(), QStringLiteral("Explaining a0..."));
        QVERIFY(why.StopButton->isVisibleTo(&why));
        // While it works, and while its 10,000 moves are shown, the window's
        // thread answers a timer every few milliseconds.
        QElapsedTimer sinceTick;
        qint64 longest = 0;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout,
                         [&] { longest = std::max(longest, sinceTick.restart()); });
        sinceTick.start();
        tick.start(5);
        QVERIFY(explained.count() > 0 || explained.wait(60000));
        QTest::qWait(50);
        tick.stop();
        qInfo("the window's thread answered within %lld ms at worst", longest);
        QVERIFY2(longest < 100, qPrintable(QString::number(longest)));
        QVERIFY(why.Verdict->text().startsWith("a0 is"));
        QCOMPARE(why.StatusLine->text(),
                 QStringLiteral("The tree is cut here: the strategy has more than 10,000 moves."));
        QCOMPARE(why.Shown()->Tree.Size(), std::size_t{10000});
        QVERIFY(!why.StopButton->isVisibleTo(&why));

        // Stopped, the explanation says so; a new one takes its place.
        why.Explain(1);
        why.StopExplaining();
        QCOMPARE(why.Verdict->text(), QStringLiteral("The explanation was stopped."));
        QVERIFY(!why.Shown());
    }

    void aViewGoesAtOnceWhileItsWorkGoesOn() {
        // The preferred game of a random theory of 10,000 arguments waits for
        // the SAT engine far longer than anyone waits for a window to close.
        velmora::TGraphView graph;
        auto why = std::make_unique<TWhyView>(graph, nullptr);
        why->SetTheory(LargeTheory());
        why->GameBox->setCurrentIndex(1);
        why->Explain(0);
        QTest::qWait(100);
        QVERIFY(why->StopButton->isVisibleTo(why.get())); // still under way
        QElapsedTimer clock;
        clock.start();
        why.reset();
        const qint64 gone = clock.elapsed();
        qInfo("from going to gone: %lld ms", gone);
        QVERIFY2(gone < 1000, qPrintable(QString::number(gone)));
    }
};

int main(int argc, char** argv) {
    UseTestScreen();
    QApplication app(argc, argv);
    GamesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "GamesTest.moc"
