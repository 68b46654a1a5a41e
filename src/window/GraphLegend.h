#pragma once
// The graph window's legend: a sample of each label with its colour and its
// second cue, "IN and OUT" only while the graph shows such a node (only a
// labeling that a depth cut left has one), and the dotted ring around the
// argument clicked or stepped through.

#include <array>

#include <QWidget>

#include "drawing/Colouring.h"

class QLabel;

namespace velmora {

class TGraphLegend final : public QWidget {
    Q_OBJECT

public:
    explicit TGraphLegend(QWidget* parent);

    // Shows the samples that `colouring` needs.
    void Follow(const TColouring& colouring);
    bool ShowsInAndOut() const;

private:
    std::array<QLabel*, 5> Samples{}; // by TNodeLabel
    QLabel* Ring = nullptr;
};

} // namespace velmora
