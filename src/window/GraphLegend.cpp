/*
 * Shows one coloured sample per node label, styled from StyleOf, and a sample of the ring. The
 * constructor builds them all in a two-row grid; Follow then only shows or hides those that depend
 * on the colouring, and the constructor's own call of it sets the state for an empty one.
 */
#include "window/GraphLegend.h"

#include <algorithm>
#include <string>

#include <QGridLayout>
#include <QLabel>

#include "drawing/LabelStyle.h"

namespace velmora {

namespace {

QString Text(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

} // namespace

TGraphLegend::TGraphLegend(QWidget* parent) : QWidget(parent) {
    setObjectName("Legend");
    // Two rows, so that a narrow graph window has room for the graph.
    auto* rows = new QGridLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setHorizontalSpacing(6);
    rows->setVerticalSpacing(3);
    int column = 0;
    // In, Out and Undecided take columns 0 to 2 of the top row and leave column at 3, so Undec
    // lands on 3 - 1 = 2, the cell of Undecided. Undecided must therefore come before Undec here.
    for (TNodeLabel label : {TNodeLabel::In, TNodeLabel::Out, TNodeLabel::Undecided,
                             TNodeLabel::InAndOut, TNodeLabel::Undec}) {
        const TLabelStyle& style = StyleOf(label);
        auto* sample = new QLabel(Text(style.Legend), this);
        // Each arg call fills the lowest numbers left: %1 and %2, then %3, then %4 and %5. Borders
        // are 1 or 2 pixels wide, so a width of 3 becomes 2.
        sample->setStyleSheet(QString("QLabel { background: %1; color: %2; border: %3px %4 %5; "
                                      "border-radius: 5px; padding: 2px 8px; }")
                                  .arg(Text(style.Fill), Text(style.Text))
                                  .arg(style.BorderWidth >= 2 ? 2 : 1)
                                  .arg(style.Dashed ? "dashed" : "solid", Text(style.Border)));
        if (label == TNodeLabel::InAndOut)
            rows->addWidget(sample, 1, 0, 1, 2);
        else if (label == TNodeLabel::Undec)
            rows->addWidget(sample, 0, column - 1); // in the place of "neither"
        else
            rows->addWidget(sample, 0, column++);
        Samples[static_cast<std::size_t>(label)] = sample;
    }
    Ring = new QLabel("clicked", this);
    Ring->setObjectName("RingSample");
    Ring->setToolTip("The dotted ring marks the argument clicked, or the one whose search "
                     "is stepped through");
    Ring->setStyleSheet("QLabel { border: 2px dotted #000000; border-radius: 9px; "
                        "padding: 2px 8px; }");
    rows->addWidget(Ring, 1, 2);
    // The empty column 4 takes the spare width, which keeps the samples at the left.
    rows->setColumnStretch(4, 1);
    Follow({});
}

void TGraphLegend::Follow(const TColouring& colouring) {
    const bool both = std::ranges::find(colouring, TNodeLabel::InAndOut) != colouring.end();
    Samples[static_cast<std::size_t>(TNodeLabel::InAndOut)]->setVisible(both);
    // A three-valued labelling labels no argument "neither": UNDEC stands
    // in its place.
    const bool undec = std::ranges::find(colouring, TNodeLabel::Undec) != colouring.end();
    Samples[static_cast<std::size_t>(TNodeLabel::Undec)]->setVisible(undec);
    Samples[static_cast<std::size_t>(TNodeLabel::Undecided)]->setVisible(!undec);
}

// isHidden tells what Follow set even before the window is shown, when isVisible would be false.
bool TGraphLegend::ShowsInAndOut() const {
    return !Samples[static_cast<std::size_t>(TNodeLabel::InAndOut)]->isHidden();
}

} // namespace velmora
