#pragma once
// The graph window's grounded-rounds stepper: round 0, 1, 2, ... of the
// grounded labelling coloured on the graph, IN, OUT and UNDEC, with the
// round's three-valued line; the graph window's step line says which round
// colours it. The line of a round is written off the window's thread: it
// names every argument in order.

#include <cstdint>
#include <memory>

#include <QWidget>

#include "drawing/Colouring.h"
#include "games/GameTheory.h"

class QLabel;
class QPushButton;

namespace velmora {

class TGameWork;
class TGraphWindow;

class TRoundsView : public QWidget {
    Q_OBJECT

public:
    TRoundsView(TGraphWindow& graph, QWidget* parent);
    ~TRoundsView() override;

    // The controls, public for the tests as the windows' are.
    QPushButton* BackButton;
    QPushButton* NextButton;
    QLabel* RoundTitle; // "Round 1 of 2"
    QLabel* RoundText;  // the round's three-valued line

    void SetTheory(std::shared_ptr<const TGameTheory> theory);
    // Shows round `round`, within 0 and the last that changes a label.
    void ShowRound(std::uint32_t round);
    void Step(int by);
    std::uint32_t Round() const { return Shown; }
    // The colouring of the round shown, by argument id.
    TColouring Colouring() const;
    // Colours the graph by the round shown.
    void ColourGraph();

signals:
    // The round's line is written.
    void RoundWritten();

private:
    void CreateControls();

    TGraphWindow& Graph;
    TGameWork* Work;
    std::shared_ptr<const TGameTheory> Theory;
    std::uint32_t Shown = 0;
};

} // namespace velmora
