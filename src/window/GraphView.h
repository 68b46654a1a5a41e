#pragma once
// The attack graph on screen: the nodes and arrows at the positions and on
// the curves that the drawing layer's layout gives, styled by a colouring as
// the drawings Graphviz renders are. The wheel zooms, dragging pans, and a
// click on a node is reported.

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include <QGraphicsView>

#include "drawing/AttackGraph.h"
#include "drawing/Colouring.h"

class QGraphicsPathItem;
class QGraphicsSimpleTextItem;

namespace velmora {

class TTheory;

class TGraphView : public QGraphicsView {
    Q_OBJECT

public:
    explicit TGraphView(QWidget* parent = nullptr);

    // Replaces what the view shows by the drawing of `theory`, uncoloured.
    void ShowDrawing(const TDrawing& drawing, const TTheory& theory);
    void Clear();
    // Styles every node by its label; an empty colouring styles none.
    void Colour(const TColouring& colouring);
    // Marks one node (the argument a step-through or a click is about), or
    // none when `arg` is past the last node.
    void Mark(std::uint32_t arg);
    // Rings the nodes of `args` (the arguments a reason of an exercise's
    // check names), none for none.
    void Highlight(const std::vector<std::uint32_t>& args);
    // The nodes ringed now.
    std::vector<std::uint32_t> Highlighted() const { return HighlightedArgs; }
    // Draws the arrow of the attack of `attacker` on `target` thick, in the
    // rings' colour (a move of a game and the move it answers); none when
    // the graph has no such arrow. Clear takes it back too.
    void HighlightAttack(std::uint32_t attacker, std::uint32_t target);
    void ClearAttack();
    // The attack drawn so, as attacker and target; none for none.
    std::optional<std::pair<std::uint32_t, std::uint32_t>> HighlightedAttack() const;

    void ZoomBy(double factor);
    void FitAll();
    double Zoom() const;

    std::size_t NodeCount() const;
    std::size_t EdgeCount() const { return Edges.size(); }
    // The label a node is drawn with, and where it is in the view's
    // coordinates (for a click).
    TNodeLabel LabelOf(std::uint32_t arg) const;
    QPoint NodePoint(std::uint32_t arg) const;

signals:
    void NodeClicked(std::uint32_t arg);

protected:
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct TNode {
        QGraphicsPathItem* Shape = nullptr;
        QGraphicsSimpleTextItem* Text = nullptr;
        TNodeLabel Label = TNodeLabel::Undecided;
    };
    void StyleNode(TNode& node, TNodeLabel label);

    std::vector<TNode> Nodes; // by argument Id; Shape null for no node
    std::vector<QGraphicsPathItem*> Edges;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> EdgeEnds; // attacker, target
    std::optional<std::size_t> ThickEdge; // the attack highlighted, by position in Edges
    QGraphicsPathItem* Marker = nullptr;
    std::vector<QGraphicsPathItem*> Rings;
    std::vector<std::uint32_t> HighlightedArgs;
    QPoint PressedAt;
};

} // namespace velmora
