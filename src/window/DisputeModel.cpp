/*
 * Serves a tree of moves, stored as a flat array with parent numbers, through Qt's item model
 * calls. Show turns the parent numbers into child lists and sibling rows, which the calls then
 * look up without searching. An index carries its move's number as its internal id, and that
 * number leads from a view's row back to the move.
 */
#include "window/DisputeModel.h"

#include "games/GameText.h"

namespace velmora {

TDisputeModel::TDisputeModel(QObject* parent) : QAbstractItemModel(parent) {}

void TDisputeModel::Show(TDisputeTree tree, std::shared_ptr<const TGameTheory> theory) {
    beginResetModel();
    Moves = std::move(tree);
    Theory = std::move(theory);
    Children.assign(Moves.Size(), {});
    Row.assign(Moves.Size(), 0);
    // Move 0 is the root and has no parent; each later move must name one within the tree. The
    // size before the push is the move's row, so siblings keep the order of their numbers.
    for (std::size_t move = 1; move < Moves.Size(); ++move) {
        auto& siblings = Children[static_cast<std::size_t>(Moves.Moves[move].Parent)];
        Row[move] = static_cast<int>(siblings.size());
        siblings.push_back(move);
    }
    endResetModel();
}

void TDisputeModel::Clear() {
    Show(TDisputeTree{}, nullptr);
}

std::optional<std::size_t> TDisputeModel::MoveAt(const QModelIndex& index) const {
    if (!index.isValid() || index.internalId() >= Moves.Size())
        return std::nullopt;
    return static_cast<std::size_t>(index.internalId());
}

QModelIndex TDisputeModel::IndexOf(std::size_t move) const {
    if (move >= Moves.Size())
        return {};
    return createIndex(Row[move], 0, static_cast<quintptr>(move));
}

QModelIndex TDisputeModel::index(int row, int column, const QModelIndex& parent) const {
    if (column != 0 || row < 0)
        return {};
    // The top level holds one row at most, the root move.
    if (!parent.isValid())
        return row == 0 && !Moves.Moves.empty() ? createIndex(0, 0, quintptr{0}) : QModelIndex();
    // The parent's id is used as a place in Children unchecked, so the parent must be an index of
    // the tree now shown.
    const auto& children = Children[static_cast<std::size_t>(parent.internalId())];
    if (static_cast<std::size_t>(row) >= children.size())
        return {};
    return createIndex(row, 0, static_cast<quintptr>(children[static_cast<std::size_t>(row)]));
}

QModelIndex TDisputeModel::parent(const QModelIndex& child) const {
    const std::optional<std::size_t> move = MoveAt(child);
    if (!move || Moves.Moves[*move].Parent == kNoMove)
        return {};
    return IndexOf(static_cast<std::size_t>(Moves.Moves[*move].Parent));
}

int TDisputeModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid())
        return Moves.Moves.empty() ? 0 : 1;
    const std::optional<std::size_t> move = MoveAt(parent);
    return move ? static_cast<int>(Children[*move].size()) : 0;
}

int TDisputeModel::columnCount(const QModelIndex&) const {
    return 1;
}

QVariant TDisputeModel::data(const QModelIndex& index, int role) const {
    const std::optional<std::size_t> move = MoveAt(index);
    if (!move || !Theory || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    return QString::fromStdString(MoveText(Moves, *move, Theory->Names));
}

} // namespace velmora
