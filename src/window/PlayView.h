#pragma once
// The graph window's "Play" mode: the student plays the proponent or the
// opponent of a game against Velmora, which plays the other side with a
// winning strategy whenever it has one. A move is a click on a node: the
// proponent's answers the opponent's latest move; the opponent's attacks
// the proponent's move selected in the dispute, or its latest. An illegal
// move is refused with the rule that forbids it, and the end says who won
// and why. Velmora's moves, and the set its proponent plays from, are
// worked out off the window's thread.

#include <cstdint>
#include <memory>
#include <optional>

#include <QWidget>

#include "games/GameTheory.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;

namespace velmora {

class TDisputeModel;
class TGameWork;
class TGraphView;
class TPlay;

class TPlayView : public QWidget {
    Q_OBJECT

public:
    TPlayView(TGraphView& graph, QWidget* parent);
    ~TPlayView() override;

    // The controls, public for the tests as the windows' are.
    QComboBox* GameBox; // the grounded game, then the preferred game
    QComboBox* SideBox; // the student's side: the proponent, then the opponent
    QLineEdit* ArgField;
    QPushButton* NewButton;
    QLabel* TurnLine;
    QTreeView* DisputeView;
    QLabel* MessageLine; // the refusal, Velmora's move, or the end

    void SetTheory(std::shared_ptr<const TGameTheory> theory);
    // A new game about the argument `arg`, or the one named in ArgField.
    void NewGame(std::uint32_t arg);
    void NewNamedGame();
    // A click on the node of `arg`: the student's move when it is the
    // student's turn; without a game, a new game about it.
    void ClickArg(std::uint32_t arg);
    // The game under way, when there is one and Velmora is not moving.
    const TPlay* Play() const;
    bool Thinking() const;
    void LeaveGraph();

signals:
    // The game has started, or a move has been made or refused.
    void Moved();

private:
    struct TState;
    void CreateControls();
    void Step(std::function<void(TState&)> move);
    void ShowState();
    std::size_t TargetOfClick() const;

    TGraphView& Graph;
    TGameWork* Work;
    TDisputeModel* Model;
    std::shared_ptr<const TGameTheory> Theory;
    std::shared_ptr<TState> State; // null while Velmora moves
};

} // namespace velmora
