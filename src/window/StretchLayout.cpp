#include "window/StretchLayout.h"

#include <algorithm>

#include <QWidget>

namespace velmora {

namespace {

// The share of `extra` pixels that the first `columns` columns take
// together; the shares differ by at most one pixel.
int Share(int extra, int columns) {
    return extra * columns / TStretchLayout::kColumns;
}

// The right and bottom margin that the design leaves past its controls,
// kept in the smallest window.
constexpr int kMargin = 4;

} // namespace

TStretchLayout::TStretchLayout(QWidget* parent) : QLayout(parent) {
    setContentsMargins(0, 0, 0, 0);
}

TStretchLayout::~TStretchLayout() = default;

void TStretchLayout::Place(QWidget* widget, QRect place, TAcross across, TDown down) {
    addChildWidget(widget);
    Controls.push_back({std::make_unique<QWidgetItem>(widget), place, across, down});
    invalidate();
}

QRect TStretchLayout::PlaceAt(QRect place, TAcross across, TDown down, QSize size) {
    // A window narrower than the design scrolls rather than squeezes.
    const int wider = std::max(0, size.width() - kDesignWidth);
    const int taller = std::max(-kMostHeightGiven, size.height() - kDesignHeight);
    if (across.WidensWithWindow) {
        place.setWidth(place.width() + wider);
    } else {
        place.translate(Share(wider, across.Column), 0);
        if (across.Widens)
            place.setWidth(place.width() + Share(wider, across.Column + across.Columns) -
                           Share(wider, across.Column));
    }
    const int upper = taller / 2;
    switch (down) {
    case TDown::Stays:
        break;
    case TDown::UpperHalf:
        place.setHeight(place.height() + upper);
        break;
    case TDown::LowerLabel:
        place.translate(0, upper);
        break;
    case TDown::LowerHalf:
        place.translate(0, upper);
        place.setHeight(place.height() + taller - upper);
        break;
    case TDown::Whole:
        place.setHeight(place.height() + taller);
        break;
    case TDown::Below:
        place.translate(0, taller);
        break;
    }
    return place;
}

void TStretchLayout::addItem(QLayoutItem* item) {
    // An item added the generic way keeps the place it has.
    const QRect place = item->widget() != nullptr ? item->widget()->geometry() : item->geometry();
    Controls.push_back({std::unique_ptr<QLayoutItem>(item), place, {}, TDown::Stays});
    invalidate();
}

QLayoutItem* TStretchLayout::itemAt(int index) const {
    if (index < 0 || index >= count())
        return nullptr;
    return Controls[static_cast<std::size_t>(index)].Item.get();
}

QLayoutItem* TStretchLayout::takeAt(int index) {
    if (index < 0 || index >= count())
        return nullptr;
    const auto at = Controls.begin() + index;
    QLayoutItem* item = at->Item.release();
    Controls.erase(at);
    invalidate();
    return item;
}

int TStretchLayout::count() const {
    return static_cast<int>(Controls.size());
}

QSize TStretchLayout::sizeHint() const {
    return {kDesignWidth, kDesignHeight};
}

// The smallest size at which every control stands whole: the extent of the
// controls at the design's width and at its height less what the panes may
// give up, with a margin right and below.
QSize TStretchLayout::minimumSize() const {
    const QSize smallest(kDesignWidth, kDesignHeight - kMostHeightGiven);
    QRect extent;
    for (const TPlaced& control : Controls)
        extent |= PlaceAt(control.Place, control.Across, control.Down, smallest);
    return {std::min(kDesignWidth, extent.right() + 1 + kMargin), extent.bottom() + 1 + kMargin};
}

void TStretchLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    for (const TPlaced& control : Controls) {
        const QRect place = PlaceAt(control.Place, control.Across, control.Down, rect.size())
                                .translated(rect.topLeft());
        // Straight to the widget, hidden ones too, at exactly its place.
        if (QWidget* widget = control.Item->widget())
            widget->setGeometry(place);
        else
            control.Item->setGeometry(place);
    }
}

} // namespace velmora
