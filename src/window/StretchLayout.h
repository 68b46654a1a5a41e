#pragma once
// The window's layout: every control has its place in a design of 1024 x 768
// pixels and stands exactly there at that size. A larger window gives its
// extra width to the columns of panes and the example list, in equal shares,
// and its extra height to the panes; the controls above the panes keep their
// places in their columns and the bottom strip moves down. A lower window
// takes height from the panes, down to a floor; below the floor, or below
// the design's width, the window scrolls (see TForm1), so no control is ever
// cut.

#include <memory>
#include <vector>

#include <QLayout>
#include <QRect>

class QWidget;

namespace velmora {

class TStretchLayout final : public QLayout {
public:
    // The design's size, and how many columns share the extra width.
    static constexpr int kDesignWidth = 1024;
    static constexpr int kDesignHeight = 768;
    static constexpr int kColumns = 5;
    // The most height the panes give up in a lower window.
    static constexpr int kMostHeightGiven = 300;

    // Where a control goes as the window grows wider: with the left edge of
    // a column, widening with it (and the `Columns` - 1 columns after it)
    // or not; or with the left edge of the window, widening with the whole
    // window.
    struct TAcross {
        int Column = 0;
        bool Widens = false;
        bool WidensWithWindow = false;
        int Columns = 1;
    };
    // ... and as it grows taller. A column of two panes (Input above
    // Rephrased) shares the extra height: the upper pane takes the first
    // half, the lower one the rest.
    enum class TDown {
        Stays,      // above the panes
        UpperHalf,  // the upper of two panes
        LowerLabel, // the label of the lower pane
        LowerHalf,  // the lower of two panes
        Whole,      // a pane of the full height
        Below,      // the bottom strip
    };

    explicit TStretchLayout(QWidget* parent);
    ~TStretchLayout() override;
    TStretchLayout(const TStretchLayout&) = delete;
    TStretchLayout& operator=(const TStretchLayout&) = delete;

    // Puts `widget` under the layout's widget at `place` of the design.
    void Place(QWidget* widget, QRect place, TAcross across, TDown down);

    // Where the control placed at `place` stands in a layout of `size`.
    static QRect PlaceAt(QRect place, TAcross across, TDown down, QSize size);

    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    struct TPlaced {
        std::unique_ptr<QLayoutItem> Item;
        QRect Place;
        TAcross Across;
        TDown Down;
    };
    std::vector<TPlaced> Controls;
};

} // namespace velmora
