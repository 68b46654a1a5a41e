#pragma once
// The graph window's "Why?" view: pick an argument (click its node, or type
// its name) and a game, and the winner's strategy shows as an indented,
// foldable list of moves beside the graph. Selecting a move rings its
// argument and draws its attack thick on the graph, and says what the move
// does. The strategy is computed off the window's thread; Stop ends it.

#include <cstdint>
#include <memory>
#include <optional>

#include <QWidget>

#include "games/Explanation.h"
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

class TWhyView : public QWidget {
    Q_OBJECT

public:
    TWhyView(TGraphView& graph, QWidget* parent);
    ~TWhyView() override;

    // The controls, public for the tests as the windows' are.
    QComboBox* GameBox; // the grounded game, then the preferred game
    QLineEdit* ArgField;
    QPushButton* ExplainButton;
    QPushButton* StopButton;
    QLabel* Verdict;
    QTreeView* Tree;
    QLabel* MoveLine; // what the selected move does
    QLabel* StatusLine;

    // The theory to explain its arguments of; none before the first.
    void SetTheory(std::shared_ptr<const TGameTheory> theory);
    // Explains the argument `arg` of the theory in the game picked.
    void Explain(std::uint32_t arg);
    // Explains the argument named in ArgField.
    void ExplainNamed();
    void StopExplaining();
    // The explanation shown, when one is.
    const TExplanation* Shown() const { return Explanation.get(); }
    // Selects the move at `move` of the shown tree, as a click on its row does.
    void SelectMove(std::size_t move);
    // Takes the rings and the thick attack off the graph.
    void LeaveGraph();

signals:
    // An explanation is shown, or the view says why none is.
    void Explained();

private:
    void CreateControls();
    void ShowExplanation(const std::shared_ptr<TExplanation>& explanation, bool overBound);
    void MovePicked(const QModelIndex& index);

    TGraphView& Graph;
    TGameWork* Work;
    TDisputeModel* Model;
    std::shared_ptr<const TGameTheory> Theory;
    std::shared_ptr<const TExplanation> Explanation;
};

} // namespace velmora
