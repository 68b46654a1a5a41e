#include "window/GamesPanel.h"

#include <QTabWidget>

#include "base/RunControl.h"
#include "drawing/NodeText.h"
#include "window/GameWork.h"
#include "window/GraphView.h"
#include "window/GraphWindow.h"
#include "window/PlayView.h"
#include "window/RoundsView.h"
#include "window/WhyView.h"

namespace velmora {

TGamesPanel::TGamesPanel(TGraphWindow& graph, QTabWidget& pages)
    : QObject(&graph), Graph(graph), Pages(pages), Work(new TGameWork(this)) {
    Why = new TWhyView(*graph.View, &pages);
    Play = new TPlayView(*graph.View, &pages);
    Rounds = new TRoundsView(graph, &pages);
    pages.addTab(Why, "&Why?");
    pages.addTab(Play, "&Play");
    pages.addTab(Rounds, "&Rounds");
    Left = pages.currentIndex();
    connect(&graph.Panes(), &TMainPanes::RunChanged, this, [this] { Follow(); });
    connect(&pages, &QTabWidget::currentChanged, this, [this](int page) { PageShown(page); });
    connect(graph.View, &TGraphView::NodeClicked, this,
            [this](std::uint32_t arg) { NodeClicked(arg); });
    Follow(); // the run shown when the graph window opens
}

// The pages let go of the run before at once, and stop their work on it: a
// run that starts frees the one shown, and the ids of another are not those
// of the graph.
void TGamesPanel::Follow() {
    const std::shared_ptr<const TShownRun>& run = Graph.Panes().Run();
    Following = run ? std::shared_ptr<const TTheory>(run, run->Theory.get()) : nullptr;
    if (Shown && Shown->Theory != Following) {
        Shown.reset();
        Why->SetTheory(nullptr);
        Play->SetTheory(nullptr);
        Rounds->SetTheory(nullptr);
    }
    if (Pending && Pending != Following) {
        Work->Stop();
        Pending.reset();
    }
    if (OnGamesPage())
        WorkOut();
}

bool TGamesPanel::OnGamesPage() const {
    QWidget* page = Pages.currentWidget();
    return page == Why || page == Play || page == Rounds;
}

// Only once a page of the games shows: the attack graph and the names of a
// large theory take memory that the window would otherwise not spend.
void TGamesPanel::WorkOut() {
    if (!Following || (Shown && Shown->Theory == Following) || Pending == Following)
        return;
    Pending = Following;
    std::shared_ptr<const TTheory> theory = Following;
    auto worked = std::make_shared<std::optional<TGameTheory>>();
    Work->Start(
        [theory, worked](const TRunControl& control) { *worked = GameTheoryOf(theory, control); },
        [this, worked](bool) {
            Pending.reset();
            if (!*worked)
                return;
            Shown = std::make_shared<const TGameTheory>(std::move(**worked));
            Why->SetTheory(Shown);
            Play->SetTheory(Shown);
            Rounds->SetTheory(Shown);
            emit TheoryShown();
        });
}

void TGamesPanel::PageShown(int page) {
    QWidget* left = Pages.widget(Left);
    if (left == Why)
        Why->LeaveGraph();
    else if (left == Play)
        Play->LeaveGraph();
    Left = page;
    if (OnGamesPage())
        WorkOut();
    if (Pages.widget(page) == Rounds)
        Rounds->ColourGraph();
}

void TGamesPanel::NodeClicked(std::uint32_t arg) {
    if (!Shown || arg >= Shown->Names.size())
        return;
    if (Pages.currentWidget() == Why)
        Why->Explain(arg);
    else if (Pages.currentWidget() == Play)
        Play->ClickArg(arg);
}

} // namespace velmora
