/*
 * Turns a finished layout into items of a graphics scene and restyles them in place, so that a new
 * colouring, mark or highlight needs no new layout. ShowDrawing fills the vectors that the other
 * methods look things up in: Nodes by argument Id, and Edges in step with EdgeEnds. Clear empties
 * the scene and these vectors together, since they hold plain pointers to the scene's items.
 * Clicks go the other way: the item under the mouse leads to the Id stored on it, which
 * NodeClicked reports.
 */
#include "window/GraphView.h"

#include <algorithm>
#include <cmath>

#include <QGraphicsPathItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QMouseEvent>
#include <QPainterPath>
#include <QTextDocument>
#include <QWheelEvent>

#include "drawing/LabelStyle.h"
#include "drawing/NodeText.h"
#include "model/Theory.h"

namespace velmora {

namespace {

// Nodes are drawn over the arrows, and the mark over both.
constexpr qreal kEdgeLayer = 0;
constexpr qreal kNodeLayer = 1;
constexpr qreal kMarkLayer = 2;
// The ring of a highlighted node: solid and thick, unlike the dotted mark.
const QColor kRingColour(176, 0, 96);
constexpr qreal kRingWidth = 3;
// The corner radius of a node and the length of an arrow head, in points.
constexpr qreal kCorner = 6;
constexpr qreal kHeadWidth = 3.5;
// A press and release closer than this many pixels is a click, not a pan.
constexpr int kClickSlack = 4;
// A node's tooltip: its whole name up to this many characters.
constexpr std::size_t kTipChars = 1000;
// One wheel notch zooms by this factor; the zoom stays within these bounds.
constexpr double kWheelFactor = 1.15;
constexpr double kMinZoom = 0.02;
constexpr double kMaxZoom = 20;

QColor ColourOfHex(std::string_view hex) {
    // The length goes along because a string_view need not end in a null byte.
    return QColor(QLatin1StringView(hex.data(), static_cast<qsizetype>(hex.size())));
}

QPointF Point(const TPoint& point) {
    return {point.X, point.Y};
}

// The arrow of an attack: the curve, then the head as a triangle from the
// curve's end to the tip.
QPainterPath ArrowPath(const TDrawnEdge& edge, QPainterPath& head) {
    QPainterPath path;
    // Without a curve both paths stay empty, and ShowDrawing still adds an arrow for the edge.
    if (edge.Curve.empty())
        return path;
    path.moveTo(Point(edge.Curve.front()));
    // The first point is the start, and each further three are two control points and an end.
    // Seven points give two pieces, from i = 1 and i = 4; an incomplete last triple is not drawn.
    for (std::size_t i = 1; i + 2 < edge.Curve.size(); i += 3)
        path.cubicTo(Point(edge.Curve[i]), Point(edge.Curve[i + 1]), Point(edge.Curve[i + 2]));
    if (edge.Head) {
        const QPointF base = Point(edge.Curve.back());
        const QPointF tip = Point(*edge.Head);
        const QPointF along = tip - base;
        const qreal length = std::hypot(along.x(), along.y());
        // With the tip on the curve's end there is no direction, and the division below would be
        // by zero.
        if (length > 0) {
            // The direction turned by a right angle and cut to kHeadWidth: from (10, 0) comes (0,
            // 3.5), so the head's base is 7 wide, half on each side of the curve.
            const QPointF across(-along.y() / length * kHeadWidth, along.x() / length * kHeadWidth);
            head.moveTo(tip);
            head.lineTo(base + across);
            head.lineTo(base - across);
            head.closeSubpath();
        }
    }
    return path;
}

} // namespace

TGraphView::TGraphView(QWidget* parent) : QGraphicsView(parent) {
    setObjectName("GraphView");
    // A view does not own the scene it is given, so the scene gets the view as its parent to be
    // freed with it.
    setScene(new QGraphicsScene(this));
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    setDragMode(QGraphicsView::ScrollHandDrag);
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    setBackgroundBrush(Qt::white);
    setFocusPolicy(Qt::StrongFocus);
}

void TGraphView::Clear() {
    // This deletes the items, children included, so every pointer kept to one has to go in the
    // same call.
    scene()->clear();
    Nodes.clear();
    Edges.clear();
    EdgeEnds.clear();
    ThickEdge.reset();
    Marker = nullptr;
    Rings.clear();
    HighlightedArgs.clear();
}

void TGraphView::ShowDrawing(const TDrawing& drawing, const TTheory& theory) {
    Clear();
    QGraphicsScene& canvas = *scene();
    std::uint32_t last = 0;
    for (const TDrawnNode& node : drawing.Nodes)
        last = std::max(last, node.Arg + 1);
    // Sized by the highest Id and not by the number of nodes: nodes 0 and 2 give three entries,
    // and entry 1 keeps a null Shape. This is why the other methods test Shape as well as the
    // range.
    Nodes.resize(last);
    QFont font(QStringLiteral("sans-serif"));
    font.setPixelSize(12); // a point of the layout is a unit of the scene
    for (const TDrawnNode& drawn : drawing.Nodes) {
        TNode& node = Nodes[drawn.Arg];
        const QRectF box(drawn.Centre.X - drawn.Width / 2, drawn.Centre.Y - drawn.Height / 2,
                         drawn.Width, drawn.Height);
        QPainterPath outline;
        outline.addRoundedRect(box, kCorner, kCorner);
        node.Shape = canvas.addPath(outline);
        node.Shape->setZValue(kNodeLayer);
        // mouseReleaseEvent reads the Id back from this slot. Arrows and rings leave it unset and
        // so are passed over by a click.
        node.Shape->setData(0, drawn.Arg);
        // As plain text: a tooltip that looks like markup would be shown as
        // rich text, and a name such as "<b>x</b>" drawn other than typed.
        if (drawn.Arg < theory.Args.Count())
            node.Shape->setToolTip(Qt::convertFromPlainText(
                QString::fromStdString(ShownName(theory.Args[drawn.Arg]->Name, kTipChars))));
        // As a child of the shape the text is deleted with it, and a click on the text finds the
        // node through its parent.
        node.Text = new QGraphicsSimpleTextItem(QString::fromStdString(drawn.Text), node.Shape);
        node.Text->setFont(font);
        const QRectF text = node.Text->boundingRect();
        // A text's position is its origin, not its centre: for a box centred at (100, 50) and a
        // text whose own centre is (20, 8), it goes to (80, 42).
        node.Text->setPos(box.center() - text.center());
        StyleNode(node, TNodeLabel::Undecided);
    }
    const QPen line(QColor(0, 0, 0), 1);
    for (const TDrawnEdge& edge : drawing.Edges) {
        QPainterPath head;
        QPainterPath path = ArrowPath(edge, head);
        auto* arrow = canvas.addPath(path, line);
        arrow->setZValue(kEdgeLayer);
        if (!head.isEmpty()) {
            // The head is a child of the arrow, so it follows the arrow's layer, and the
            // highlighting finds it among the children.
            auto* tip = new QGraphicsPathItem(head, arrow);
            tip->setPen(Qt::NoPen);
            tip->setBrush(QColor(0, 0, 0));
        }
        // Both vectors grow for each edge, even one without a curve, so that a position found in
        // EdgeEnds is valid in Edges.
        Edges.push_back(arrow);
        EdgeEnds.emplace_back(edge.Attacker, edge.Target);
    }
    // One marker serves the whole drawing; Mark gives it a path and shows it.
    Marker = canvas.addPath(QPainterPath(), QPen(QColor(0, 0, 0), 1.5, Qt::DotLine));
    Marker->setZValue(kMarkLayer);
    Marker->hide();
    canvas.setSceneRect(QRectF(0, 0, drawing.Width, drawing.Height).adjusted(-8, -8, 8, 8));
    FitAll();
}

void TGraphView::StyleNode(TNode& node, TNodeLabel label) {
    node.Label = label;
    const TLabelStyle& style = StyleOf(label);
    QPen border(ColourOfHex(style.Border), style.BorderWidth);
    if (style.Dashed)
        border.setStyle(Qt::DashLine);
    node.Shape->setPen(border);
    node.Shape->setBrush(ColourOfHex(style.Fill));
    node.Text->setBrush(ColourOfHex(style.Text));
}

void TGraphView::Colour(const TColouring& colouring) {
    for (std::size_t arg = 0; arg < Nodes.size(); ++arg) {
        TNode& node = Nodes[arg];
        if (node.Shape == nullptr)
            continue;
        // Arguments past the colouring's end count as Undecided, so an empty colouring takes all
        // nodes back to that style.
        StyleNode(node, arg < colouring.size() ? colouring[arg] : TNodeLabel::Undecided);
    }
}

void TGraphView::Mark(std::uint32_t arg) {
    if (Marker == nullptr)
        return;
    if (arg >= Nodes.size() || Nodes[arg].Shape == nullptr) {
        Marker->hide();
        return;
    }
    // The ring lies 4 units outside the node's bounds, and its corner radius grows by the same 4
    // to follow the node's shape.
    const QRectF box = Nodes[arg].Shape->boundingRect().adjusted(-4, -4, 4, 4);
    QPainterPath ring;
    ring.addRoundedRect(box, kCorner + 4, kCorner + 4);
    Marker->setPath(ring);
    Marker->show();
    ensureVisible(Nodes[arg].Shape);
}

void TGraphView::Highlight(const std::vector<std::uint32_t>& args) {
    // Deleting an item also takes it out of the scene. After Clear the vector is empty, so no ring
    // is deleted twice.
    for (QGraphicsPathItem* ring : Rings)
        delete ring; // NOLINT(cppcoreguidelines-owning-memory): the scene's item, taken back
    Rings.clear();
    HighlightedArgs.clear();
    for (std::uint32_t arg : args) {
        // Arguments without a node are skipped, so Highlighted can return fewer than were asked
        // for.
        if (arg >= Nodes.size() || Nodes[arg].Shape == nullptr)
            continue;
        const QRectF box = Nodes[arg].Shape->boundingRect().adjusted(-3, -3, 3, 3);
        QPainterPath ring;
        ring.addRoundedRect(box, kCorner + 3, kCorner + 3);
        QGraphicsPathItem* item = scene()->addPath(ring, QPen(kRingColour, kRingWidth));
        item->setZValue(kMarkLayer);
        Rings.push_back(item);
        HighlightedArgs.push_back(arg);
    }
    if (!Rings.empty())
        ensureVisible(Rings.front());
}

// An arrow's head is its one child, filled in the arrow's colour.
void TGraphView::HighlightAttack(std::uint32_t attacker, std::uint32_t target) {
    // The old arrow is put back first, so at most one is thick, and none is when the new attack is
    // not found.
    ClearAttack();
    const auto at = std::find(EdgeEnds.begin(), EdgeEnds.end(), std::make_pair(attacker, target));
    if (at == EdgeEnds.end())
        return;
    ThickEdge = static_cast<std::size_t>(at - EdgeEnds.begin());
    QGraphicsPathItem* arrow = Edges[*ThickEdge];
    arrow->setPen(QPen(kRingColour, kRingWidth));
    arrow->setZValue(kMarkLayer);
    // The cast holds because ShowDrawing gives an arrow no child but its head, a path item.
    for (QGraphicsItem* child : arrow->childItems())
        static_cast<QGraphicsPathItem*>(child)->setBrush(kRingColour);
    ensureVisible(arrow);
}

void TGraphView::ClearAttack() {
    if (!ThickEdge)
        return;
    QGraphicsPathItem* arrow = Edges[*ThickEdge];
    // Pen, layer and fill must be the ones ShowDrawing uses, or the arrow would differ from its
    // neighbours afterwards.
    arrow->setPen(QPen(QColor(0, 0, 0), 1));
    arrow->setZValue(kEdgeLayer);
    for (QGraphicsItem* child : arrow->childItems())
        static_cast<QGraphicsPathItem*>(child)->setBrush(QColor(0, 0, 0));
    ThickEdge.reset();
}

std::optional<std::pair<std::uint32_t, std::uint32_t>> TGraphView::HighlightedAttack() const {
    if (!ThickEdge)
        return std::nullopt;
    return EdgeEnds[*ThickEdge];
}

double TGraphView::Zoom() const {
    // The view is only scaled evenly here, so the horizontal factor is the whole zoom.
    return transform().m11();
}

void TGraphView::ZoomBy(double factor) {
    const double wanted = std::clamp(Zoom() * factor, kMinZoom, kMaxZoom);
    // scale multiplies the present transform, so the clamped target is turned back into a factor:
    // at zoom 16 a factor of 1.5 wants 24, is held at 20, and scales by 1.25.
    const double by = wanted / Zoom();
    scale(by, by);
}

void TGraphView::FitAll() {
    if (scene()->sceneRect().isEmpty())
        return;
    fitInView(scene()->sceneRect(), Qt::KeepAspectRatio);
    // A small theory is not blown up past its natural size and a half.
    if (Zoom() > 1.5) {
        // A fit that gave zoom 6 is scaled by 0.25 and ends at 1.5.
        const double by = 1.5 / Zoom();
        scale(by, by);
    }
}

std::size_t TGraphView::NodeCount() const {
    // Gaps in the Ids are entries without a shape and are not counted.
    return static_cast<std::size_t>(std::count_if(
        Nodes.begin(), Nodes.end(), [](const TNode& node) { return node.Shape != nullptr; }));
}

TNodeLabel TGraphView::LabelOf(std::uint32_t arg) const {
    return arg < Nodes.size() ? Nodes[arg].Label : TNodeLabel::Undecided;
}

QPoint TGraphView::NodePoint(std::uint32_t arg) const {
    if (arg >= Nodes.size() || Nodes[arg].Shape == nullptr)
        return {};
    return mapFromScene(Nodes[arg].Shape->sceneBoundingRect().center());
}

void TGraphView::wheelEvent(QWheelEvent* event) {
    const int notches = event->angleDelta().y();
    // A purely sideways scroll has no vertical part and is left to the base class.
    if (notches == 0) {
        QGraphicsView::wheelEvent(event);
        return;
    }
    // A notch is 120 units, and the power lets finer wheels zoom in parts: 60 units give the
    // square root of 1.15, about 1.07.
    ZoomBy(std::pow(kWheelFactor, notches / 120.0));
    event->accept();
}

void TGraphView::mousePressEvent(QMouseEvent* event) {
    PressedAt = event->position().toPoint();
    QGraphicsView::mousePressEvent(event);
}

void TGraphView::mouseReleaseEvent(QMouseEvent* event) {
    // The base class goes first, so that its hand drag ends even when the release turns out to be
    // no click.
    QGraphicsView::mouseReleaseEvent(event);
    const QPoint at = event->position().toPoint();
    // The distance is the sum of both offsets: a move by (2, 2) is still a click, one by (3, 2) is
    // a pan.
    if (event->button() != Qt::LeftButton || (at - PressedAt).manhattanLength() > kClickSlack)
        return;
    // The items come topmost first, and each is followed up to its outermost parent. One without
    // an Id, such as a ring over a node, lets the search go on to what lies beneath.
    for (QGraphicsItem* item : items(at)) {
        while (item->parentItem() != nullptr)
            item = item->parentItem();
        const QVariant arg = item->data(0);
        if (arg.isValid()) {
            emit NodeClicked(arg.toUInt());
            return;
        }
    }
}

} // namespace velmora
