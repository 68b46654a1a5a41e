#pragma once
// A tree of moves as a list the view folds: one move a row, under the move
// before it in the tree, "P a" or "O b". The rows are made as the view asks
// for them, so a strategy of 10,000 moves costs nothing before it shows.

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include <QAbstractItemModel>

#include "games/Game.h"
#include "games/GameTheory.h"

namespace velmora {

class TDisputeModel : public QAbstractItemModel {
    Q_OBJECT

public:
    explicit TDisputeModel(QObject* parent = nullptr);

    // Shows `tree`, whose moves are arguments of `theory`.
    void Show(TDisputeTree tree, std::shared_ptr<const TGameTheory> theory);
    void Clear();
    const TDisputeTree& Tree() const { return Moves; }

    // The move of a row, and the row of a move.
    std::optional<std::size_t> MoveAt(const QModelIndex& index) const;
    QModelIndex IndexOf(std::size_t move) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    TDisputeTree Moves;
    std::shared_ptr<const TGameTheory> Theory;
    std::vector<std::vector<std::size_t>> Children; // by move
    std::vector<int> Row;                           // each move's place among its siblings
};

} // namespace velmora
