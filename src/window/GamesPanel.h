#pragma once
// The argument games in the graph window: the "Why?", "Play" and "Rounds"
// pages beside its "Colour" page. They follow the run the main window
// shows (the graph window's Panes()): its theory's attack graph and
// grounded rounds are worked out off the window's thread once one of the
// pages shows, and a run that starts makes them let go of the one before.
// A click on a node goes to the page shown: "Why?" explains its argument,
// "Play" plays it. Leaving a page takes its marks off the graph.

#include <cstdint>
#include <memory>

#include <QObject>

#include "games/GameTheory.h"

class QTabWidget;

namespace velmora {

class TGameWork;
class TGraphWindow;
class TPlayView;
class TRoundsView;
class TTheory;
class TWhyView;

class TGamesPanel : public QObject {
    Q_OBJECT

public:
    // Adds the pages to `pages`, which the graph window shows beside the graph.
    TGamesPanel(TGraphWindow& graph, QTabWidget& pages);

    TWhyView* Why;
    TPlayView* Play;
    TRoundsView* Rounds;

    // The theory the pages work on, once worked out; none before.
    std::shared_ptr<const TGameTheory> Theory() const { return Shown; }

signals:
    // The pages work on the theory of the graph window's latest drawing.
    void TheoryShown();

private:
    void Follow();
    bool OnGamesPage() const;
    void WorkOut();
    void PageShown(int page);
    void NodeClicked(std::uint32_t arg);

    TGraphWindow& Graph;
    QTabWidget& Pages;
    TGameWork* Work;
    std::shared_ptr<const TTheory> Following; // the shown run's theory
    std::shared_ptr<const TTheory> Pending;   // being worked out
    std::shared_ptr<const TGameTheory> Shown;
    int Left = 0; // the page shown before the current one
};

} // namespace velmora
